// The dictionary list's plain listing and its incremental search.
#include <windows.h>

#include "controls/browse_range.h"
#include "controls/tmeter.h"
#include "controls/tsay.h"
#include "controls/twbrowse.h"
#include "kit/dc_scopes.h"
#include "printing/list_report.h"
#include "report_dialog_run.h"
#include "reports_ui/brw_data_qz.h"
#include "stock/tcheckbox.h"
#include "window/tget.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/clock.h"
#include "xbase/collation.h"
#include "xbase/date_functions.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace reports_ui {
namespace {

// The search dialog's number and those of its label, text field and check box; they must match the
// dialog template.
constexpr int kBrwSearchDialog = 20141;
constexpr int kBrwSearchLabel = 101;
constexpr int kBrwSearchText = 102;
constexpr int kBrwSearchLive = 103;

// The width of the letter "B" in the browse's font (0 when it cannot be measured).
int BrwLetterWidth(controls::TWBrowse* brw) {
  // A result of 0 makes BrwListingColumns take its own default letter width.
  if (brw == nullptr) return 0;
  return kit::TextExtent(brw->hWnd, brw->oFont ? brw->oFont->hFont() : nullptr, "B").cx;
}

// Soft-seeks the text (upper-cased, without trailing blanks) in the alias's current order.
void BrwSeekText(const std::string& alias, const std::string& text) {
  xb::WorkArea* area = xb::AreaOf(alias);
  // Without an order in focus there is no key to search by, so the record stays where it is.
  if (area == nullptr || xb::OrderNumber(*area) == 0) return;
  area->Seek(xb::Value(xb::Upper(xb::RTrimView(text))), true);
}

}  // namespace

// Prints the rows the browse shows, walking them with the browse's own Skip so that its filter
// holds. A text file name outweighs the preview choice. False means that there is no browse or
// that the listing could not be made; otherwise the result is the listing's lStable.
bool TBrwDataQZ::BrwReport(std::optional<std::string> title, bool preview,
                           const std::string& text_file) {
  if (!oBrw) return false;
  xb::WorkArea* area = xb::AreaOf(cAlias);
  // The walk moves the area's record, so the current one is noted to be restored at the end; 0
  // stands for no area.
  const uint32_t recno = area != nullptr ? area->RecNo() : 0;
  printing::ListReportArgs args;
  const std::string heading = title.value_or(oWnd != nullptr ? oWnd->GetText() : cCaption);
  // Taken once, so every page carries the same time even if printing is slow.
  const std::string stamp = "Fecha: " + xb::DToC(xb::Today()) + ", Hora: " + xb::Time();
  args.aTitle = {[heading] { return heading; }};
  args.aHead = {[stamp] { return stamp; }};
  if (!text_file.empty()) {
    args.cFile = text_file;
  } else {
    args.lScreen = preview;
    args.lPrinter = !preview;
  }
  auto listing = std::make_shared<printing::TDTReport>(args);
  if (!listing->lCreated) return false;
  // The footer belongs to the listing, so it refers back by plain pointer; a shared one would make
  // the listing own itself.
  printing::TDTReport* raw = listing.get();
  listing->oFooter = std::make_unique<kit::TRLine>(std::vector<kit::ReportText>{[raw] {
                                                     std::string page = std::to_string(raw->nPage);
                                                     // Padded to three places on the left: page 7 becomes
                                                     // "  7" and page 12 becomes " 12".
                                                     if (page.size() < 3)
                                                       page.insert(0, 3 - page.size(), ' ');
                                                     return "Página: " + page;
                                                   }},
                                                   kit::RPT_LEFT);
  const std::vector<BrwListingColumn> columns =
      BrwListingColumns(aHeaders, aColSizes, BrwLetterWidth(oBrw.get()));
  for (size_t i = 0; i < columns.size(); ++i) {
    // Points into aFields, which must not change until Activate below returns. A column beyond the
    // layout prints a blank.
    const BrwColumn* field = i < aFields.size() ? &aFields[i] : nullptr;
    listing->AddColumn({.aTitle = {[h = columns[i].header] { return h; }},
                        .aData = {[field] {
                          if (field == nullptr) return xb::Value(" ");
                          return xb::Value(BrwListingText(
                              field->cell ? field->cell() : xb::Value(""), field->mark));
                        }},
                        .nSize = columns[i].width});
  }
  controls::TWBrowse* brw = oBrw.get();
  brw->GoRangeTop();
  // An empty source has no row to print: the listing's condition fails at once.
  brw->nLen = brw->bLogicLen ? brw->bLogicLen() : 0;
  // Holds the result of the last step. It starts at 1 when there are rows, and Skip(1) renews it
  // after each row; a step that does not move by exactly one row ends the listing.
  auto moved = std::make_shared<int64_t>(brw->nLen > 0 ? 1 : 0);
  // Goes to the top once more, because counting the rows may have moved the record.
  brw->GoRangeTop();
  kit::ReportClosures closures;
  closures.bWhile = [moved] { return *moved == 1; };
  closures.bSkip = [brw, moved] { *moved = brw->Skip(1); };
  listing->Activate(closures);
  const bool printed = listing->lStable;
  // The record is restored before the browse is repainted, so that it is drawn around the old row.
  if (area != nullptr && recno != 0) area->GoTo(recno);
  brw->UpStable();
  brw->Refresh();
  return printed;
}

void TBrwDataQZ::Search() {
  xb::WorkArea* area = xb::AreaOf(cAlias);
  if (area == nullptr || !oBrw) return;
  auto dialog = NewReportDialog(kBrwSearchDialog, std::string(" Localizar"));
  oDlgSearch = dialog;
  // The 50 blanks set the length of the text that can be typed; BrwSeekText removes what is left
  // of them.
  const window::SetGetBlock text = controls::HeldValue(xb::Value(std::string(50, ' ')));
  const window::SetGetBlock live = controls::HeldValue(xb::Value(true));
  const std::string tag = xb::OrderName(*area);
  oIndexKey = controls::TSay::ReDefine(
      kBrwSearchLabel, dialog.get(), {.bText = [tag] { return xb::Value("Buscar por : " + tag); }});
  controls::TWBrowse* brw = oBrw.get();
  const std::string alias = cAlias;
  // Before each typed character goes in: the text so far and the key.
  const window::ChangeBlock typed = [live, brw, alias](std::optional<int> key,
                                                       std::optional<LPARAM>,
                                                       window::TControl* control) {
    // Keys below the blank, such as Backspace (8), and codes above 255 put no character in the
    // text, so they start no search.
    if (!key || *key < ' ' || *key > 255 || control == nullptr) return;
    const xb::Value on = live(std::nullopt);
    if (!on.IsLogical() || !on.AsLogical()) return;
    // The field does not hold the new character yet, so it is added by hand: with "AB" in the
    // field and the key C, the search is for "ABC".
    BrwSeekText(alias, std::string(xb::RTrimView(control->GetText())) + static_cast<char>(*key));
    brw->UpStable();
    brw->Refresh();
  };
  // The two controls are held by local pointers that last until the dialog has ended.
  auto edit = window::TGet::ReDefine(kBrwSearchText,
                                     {.bSetGet = text, .oWnd = dialog.get(), .bChange = typed});
  auto check = stock::TCheckBox::ReDefine(kBrwSearchLive, live, dialog.get());
  const bool accepted = RunReportDialog(*dialog);
  // The final search also serves when live searching is switched off. After a cancel the record
  // stays where the last live search left it.
  if (accepted) {
    BrwSeekText(cAlias, std::string(text(std::nullopt).TextOr()));
  }
  oIndexKey.reset();
  oDlgSearch.reset();
  brw->UpStable();
  brw->Refresh();
}

}  // namespace reports_ui
