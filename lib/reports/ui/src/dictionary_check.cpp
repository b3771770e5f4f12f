// The dictionary checks' memo dialog.
#include "reports_ui/dictionary_check.h"

#include <windows.h>

#include <string>
#include <vector>

#include "controls/tmeter.h"
#include "kit/message_boxes.h"
#include "report_dialog_run.h"
#include "reports/dictionary_maintenance.h"
#include "reports/dictionary_tables.h"
#include "stock/tbutton.h"
#include "window/tmultiget.h"

namespace reports_ui {
namespace {

// Runs one of two dictionary checks while a dialog shows its progress, then writes the collected
// lines to a log. The check runs inside the dialog's init block, and its show callback feeds both
// the memo and the list that WriteCheckLog receives after the dialog has closed.
constexpr int kCheckDialog = 20110;
constexpr int kCheckMemo = 101;
constexpr int kCheckClose = IDOK;

reports::DictAlias AliasesOf(reports::TDictQZ& dict) {
  return [&dict](int slot) { return dict.Alias(slot); };
}

}  // namespace

bool CheckFiles(reports::TDictQZ& dict, DictionaryCheck kind, std::string_view company_folder) {
  if (kind == DictionaryCheck::kRelations) {
    // The relations check needs the dictionary opened first, and gives up before any dialog if
    // that fails; Activate(false) after the dialog is its counterpart.
    dict.Activate(true);
    if (!dict.lAbierto) return false;
  }
  std::vector<std::string> lines;
  std::string text;
  const window::SetGetBlock memo_value = controls::HeldValue(xb::Value(std::string()));
  auto dialog = NewReportDialog(kCheckDialog);
  window::TDialog* raw = dialog.get();
  auto memo = window::TMultiGet::ReDefine(kCheckMemo,
                                          {.bSetGet = memo_value, .oWnd = raw, .lReadOnly = true});
  bool done = false;
  auto close =
      stock::TButton::ReDefine(kCheckClose, raw, {.bAction = [raw, &done](stock::TButton&) {
                                 if (done) raw->End(IDOK);
                               }});
  const auto show = [&](const std::string& line) {
    lines.push_back(line);
    // The memo receives the whole text again for each line, then scrolls so that the newest one is
    // visible.
    text += line + "\r\n";
    memo->cText(text);
    memo->GoBottom();
  };
  dialog->Activate({.lCentered = true, .bInit = [&](window::TDialog&) {
                      // Closing is barred twice while the check runs: the button is disabled, and
                      // its action does nothing until done is set.
                      close->Disable();
                      if (kind == DictionaryCheck::kStructures) {
                        reports::CheckDescribedStructures(AliasesOf(dict), company_folder, show);
                      } else {
                        reports::RebuildRelationPaths(dict.Alias(reports::kVRelacion),
                                                      dict.Alias(reports::kVRelTab), show);
                      }
                      done = true;
                      close->Enable();
                    }});
  if (kind == DictionaryCheck::kRelations) dict.Activate(false);
  reports::WriteCheckLog(lines);
  kit::ShowBox(kit::BoxKind::Info,
               "Comprobación finalizada. Vea resultados en el fichero Chequeo.log");
  // True means the check ran to its end, whatever it reported.
  return true;
}

}  // namespace reports_ui
