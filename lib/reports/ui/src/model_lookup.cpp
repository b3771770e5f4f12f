// The look-up of page-header models.
#include "reports_ui/model_lookup.h"

#include <windows.h>

#include "base/named_fields.h"
#include "controls/browse_range.h"
#include "controls/tmeter.h"
#include "controls/tsay.h"
#include "controls/twbrowse.h"
#include "report_dialog_run.h"
#include "stock/tradmenu.h"
#include "window/tget.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// Lets the user find a page-header model by code or by description and returns its code. The list,
// the search field and the order buttons all work on the same table and its current record: typing
// moves the record, the buttons switch the order, and accepting reads the code from wherever the
// record stands. UFINDCABEZA is the key handler that opens this look-up from an edit field and
// writes the result back. Order 1 is treated as the code order and order 2 as the description
// order.
constexpr int kModelDialog = 20008;
constexpr int kModelLabel = 101, kModelSearch = 102, kModelByCode = 103, kModelByDescription = 104;
constexpr int kModelList = 105;
constexpr int kModelPlusKey = 43;
constexpr size_t kModelCodeWidth = 3, kModelDescriptionWidth = 100;
constexpr const char* kModelNoCode = "   ";

// A cell of the list; "" for a field the table lacks.
xb::Value ModelField(xb::WorkArea& area, std::string_view field) {
  return base::FieldValueOr(area, field, xb::Value(""));
}

}  // namespace

// Returns the chosen code, or three blanks when the table is not open, the dialog is cancelled or
// no record is current. Callers therefore trim the result before testing it.
std::string UFIND(std::string_view cabeh_alias) {
  xb::WorkArea* area = xb::AreaOf(cabeh_alias);
  if (area == nullptr) return kModelNoCode;
  const int kept_order = xb::OrderNumber(*area);
  // The dialog knows only two orders, so any other one is replaced by the first while it is open.
  if (kept_order != 1 && kept_order != 2) xb::OrderSetFocus(*area, 1);
  const int first_order = xb::OrderNumber(*area);
  auto dialog = NewReportDialog(kModelDialog, std::string(" Localización de modelo de cabecera"));
  window::TDialog* raw = dialog.get();

  controls::BrowseArgs args;
  args.oWnd = raw;
  args.cAlias = std::string(cabeh_alias);
  args.aHeaders = {"Código", "Descripción"};
  args.aColSizes = {90, 350};
  // Reads the current record each time it is called, so it needs no copy of the rows.
  args.bLine = [area] {
    return controls::Cells{ModelField(*area, "COD"), ModelField(*area, "DESCRIP")};
  };
  args.bLDblClick = [raw](int, int, WPARAM) { raw->End(IDOK); };
  auto list = controls::TWBrowse::ReDefine(kModelList, raw, args);
  controls::TWBrowse* brw = list.get();

  auto label = controls::TSay::ReDefine(kModelLabel, raw);
  const window::SetGetBlock text =
      controls::HeldValue(xb::Value(std::string(kModelDescriptionWidth, ' ')));
  // Each typed character seeks the prefix it makes; one that finds nothing is refused.
  const window::ChangeBlock typed = [area, brw](std::optional<int> key, std::optional<LPARAM>,
                                                window::TControl* control) -> kit::Answer {
    // Control keys such as Backspace (8) pass without a search; only character codes from 32 to
    // 255 extend the prefix.
    if (!key || *key < ' ' || *key > 255 || control == nullptr) return kit::Answer::Pass();
    // The field's text is padded with blanks, which must go before the new character is added:
    // "AB" plus "c" gives "ABc", sought as "ABC".
    const std::string prefix =
        std::string(xb::RTrimView(control->GetText())) + static_cast<char>(*key);
    // In code order a fourth character is refused, since codes have three.
    const size_t width = xb::OrderNumber(*area) == 1 ? kModelCodeWidth : kModelDescriptionWidth;
    if (prefix.size() > width) return kit::Answer::Logical(false);
    const uint32_t recno = area->RecNo();
    if (!area->Seek(xb::Value(xb::Upper(prefix)))) {
      // A failed seek moves the record, so the earlier one is put back before the key is refused.
      area->GoTo(recno);
      return kit::Answer::Logical(false);
    }
    if (brw != nullptr) {
      brw->UpStable();
      brw->Refresh();
    }
    return kit::Answer::Pass();
  };
  auto search =
      window::TGet::ReDefine(kModelSearch, {.bSetGet = text, .oWnd = raw, .bChange = typed});
  window::TGet* search_raw = search.get();
  // Shared by the radio buttons, which write the choice, and their change block, which reads it by
  // calling it with nullopt.
  const window::SetGetBlock order = controls::HeldValue(xb::Value(first_order));
  controls::TSay* label_raw = label.get();
  auto show_order = [label_raw, area] {
    if (label_raw != nullptr)
      label_raw->SetText(xb::Value(xb::OrderNumber(*area) == 1 ? "Código" : "Descripción"));
  };
  auto radio = stock::TRadMenu::ReDefine(
      order, raw, {kModelByCode, kModelByDescription},
      [area, brw, search_raw, order, show_order](std::optional<int>, std::optional<LPARAM>,
                                                 window::TControl*) {
        const int chosen = static_cast<int>(order(std::nullopt).NumberOr(1));
        xb::OrderSetFocus(*area, chosen == 2 ? 2 : 1);
        show_order();
        // The typed prefix belonged to the previous order, so the search starts again from blanks.
        if (search_raw != nullptr)
          search_raw->VarPut(xb::Value(std::string(kModelDescriptionWidth, ' ')));
        if (brw != nullptr) {
          brw->UpStable();
          brw->Refresh();
        }
      });
  // The label shows the starting order only once the dialog is being initialised; later changes
  // come from the radio buttons.
  const bool accepted = RunReportDialog(*dialog, [show_order](window::TDialog&) {
    show_order();
    return true;
  });
  // Must be read before the order is restored and before anything else moves the record, which is
  // the user's choice.
  const std::string code =
      accepted && !area->Eof() ? std::string(ModelField(*area, "COD").TextOr()) : kModelNoCode;
  // Puts back the order found on entry, even one outside 1 and 2.
  if (area->Used()) xb::OrderSetFocus(*area, kept_order);
  return code.empty() ? kModelNoCode : code;
}

bool UFINDCABEZA(int key, window::TGet* edit, controls::TSay* label, std::string_view cabeh_alias) {
  // Other keys return true, leaving them to the edit field; the plus key returns false on every
  // path, so it is never typed into the code.
  if (key != kModelPlusKey) return true;
  xb::WorkArea* area = xb::AreaOf(cabeh_alias);
  if (area == nullptr) return false;
  xb::OrderSetFocus(*area, 1);
  const std::string typed = edit != nullptr ? xb::AllTrim(edit->GetText()) : std::string();
  // The look-up opens on the table's current record, so this places it on the typed code, or on
  // the first model if the code is empty or unknown.
  if (typed.empty() || !area->Seek(xb::Value(typed))) area->GoTop();
  const std::string code = UFIND(cabeh_alias);
  if (xb::AllTrim(code).empty()) return false;  // cancelled: the field stays as it was
  if (edit != nullptr) edit->VarPut(xb::Value(code));
  if (label != nullptr) {
    // The seek below is by code and works only in the code order.
    xb::OrderSetFocus(*area, 1);
    const std::string description = area->Seek(xb::Value(code))
                                        ? xb::AllTrim(ModelField(*area, "DESCRIP").TextOr())
                                        : std::string();
    label->SetText(xb::Value(description));
  }
  return false;
}

}  // namespace reports_ui
