// The pick list, the look-up of an edit field and the choice of a relation.
#include "reports_ui/pick_lists.h"

#include <windows.h>

#include "controls/tcombobox.h"
#include "controls/tmeter.h"
#include "controls/tsay.h"
#include "controls/twbrowse.h"
#include "report_dialog_run.h"
#include "reports/report_lookups.h"
#include "stock/tbutton.h"
#include "window/tget.h"
#include "xbase/conversions.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

constexpr int kPickDialog = 20144;
constexpr int kPickList = 101;
constexpr int kPickHelp = 540;
constexpr int kRelationDialog = 20158;
constexpr int kRelationCombo = 101;
// The character code of '+', the one key on which TI_UFIND opens the list.
constexpr int kPlusKey = 43;

}  // namespace

// Answers an index into descriptions counted from 0, or nothing when the dialog is cancelled or no
// real row was chosen.
std::optional<size_t> ChooseRow(std::string_view title,
                                const std::vector<std::string>& descriptions) {
  auto dialog = NewReportDialog(kPickDialog, std::string(title));
  window::TDialog* raw = dialog.get();
  controls::BrowseArgs args;
  args.aHeaders = {"Descripción"};
  args.aColSizes = {200};
  args.oWnd = raw;
  // A double click ends the dialog with the same result as the accept button, so RunReportDialog
  // treats both alike.
  args.bLDblClick = [raw](int, int, WPARAM) { raw->End(IDOK); };
  auto list = controls::TWBrowse::ReDefine(kPickList, raw, args);
  xb::Array rows;
  for (const std::string& description : descriptions)
    rows.push_back(xb::Value(std::make_shared<xb::Array>(xb::Array{xb::Value(description)})));
  // With no descriptions the list shows one blank row. Accepting it gives row 1 of 0, which the
  // range check after the dialog turns into no choice.
  if (rows.empty())
    rows.push_back(xb::Value(std::make_shared<xb::Array>(xb::Array{xb::Value("")})));
  list->SetArray(std::make_shared<xb::Array>(std::move(rows)));
  auto help = stock::TButton::ReDefine(kPickHelp, raw, {.bAction = [raw](stock::TButton&) {
                                         SendMessageA(raw->hWnd, WM_KEYDOWN, VK_F1, 0);
                                       }});
  if (!RunReportDialog(*dialog)) return std::nullopt;
  // The browse counts rows from 1; its object is still held here, so the position can be read
  // after the dialog has closed.
  const int64_t at = list->nAt;
  if (at < 1 || at > static_cast<int64_t>(descriptions.size())) return std::nullopt;
  return static_cast<size_t>(at - 1);
}

std::optional<std::string> PickFromList(
    std::string_view title, const std::vector<std::pair<std::string, std::string>>& rows) {
  std::vector<std::string> descriptions;
  for (const auto& row : rows) descriptions.push_back(row.second);
  const std::optional<size_t> chosen = ChooseRow(title, descriptions);
  if (!chosen) return std::nullopt;
  // The list shows the second of each pair and the answer is the first; the index fits both
  // because descriptions were filled in the order of rows.
  return rows[*chosen].first;
}

std::optional<xb::Value> TI_UDBLFINBIN(std::string_view list_title, std::string_view alias,
                                       std::string_view field, std::string_view filter_field,
                                       const xb::Value& filter_value) {
  // The rows are kept while the dialog runs, so the chosen index leads straight to its value
  // without a second look-up.
  const std::vector<reports::LookupRow> rows =
      reports::LookupRows(alias, field, filter_field, filter_value);
  std::vector<std::string> descriptions;
  for (const reports::LookupRow& row : rows) descriptions.push_back(row.description);
  const std::optional<size_t> chosen =
      ChooseRow(" Seleccione " + std::string(list_title), descriptions);
  if (!chosen) return std::nullopt;
  return rows[*chosen].value;
}

// True lets the key go on as ordinary input; false means it was refused or already dealt with
// here.
bool TI_UFIND(int key, window::TGet* edit, const UFindArgs& args) {
  // The order is set before any check, so it applies on every key, not just when the list opens.
  reports::SetLookupOrder(args.alias, args.order);
  // A look-up that depends on a filter field can't go on while that field's value is empty: focus
  // returns to the edit and the key is refused.
  if (!xb::AllTrim(args.filter_field).empty() && xb::Empty(args.filter_value)) {
    if (edit != nullptr) edit->SetFocus();
    return false;
  }
  if (key != kPlusKey) return true;
  const std::optional<xb::Value> chosen =
      TI_UDBLFINBIN(args.list_title, args.alias, args.field, args.filter_field, args.filter_value);
  // On cancel both the edit and the label keep what they had.
  if (chosen) {
    if (edit != nullptr) edit->VarPut(*chosen);
    if (args.label != nullptr)
      args.label->SetText(xb::Value(reports::DescriptionUnder(args.alias, *chosen)));
  }
  // '+' answers false even when nothing was chosen, as it is a command and not input.
  return false;
}

// Answers a position counted from 1 among the descriptions, not the candidate's own number; 0
// stands for no candidates, a cancelled dialog or no selection.
int TI_SELECTRELACION(std::string_view relations_alias, const std::vector<int>& candidates) {
  const std::vector<std::string> descriptions =
      reports::RelationDescriptions(relations_alias, candidates);
  if (descriptions.empty()) return 0;
  // The combo reads and writes this held value, which starts on the first item; calling it with
  // nullopt reads it back.
  const window::SetGetBlock position = controls::HeldValue(xb::Value(1));
  auto dialog = NewReportDialog(kRelationDialog);
  auto combo = controls::TComboBox::ReDefine(kRelationCombo, position, dialog.get(),
                                             {.aItems = descriptions});
  if (!RunReportDialog(*dialog)) return 0;
  const int chosen = static_cast<int>(position(std::nullopt).NumberOr(0));
  return chosen >= 1 && chosen <= static_cast<int>(descriptions.size()) ? chosen : 0;
}

}  // namespace reports_ui
