// Running the small resource dialogs.
#include "report_dialog_run.h"

#include <windows.h>

#include <any>

#include "stock/tbutton.h"

namespace reports_ui {

std::shared_ptr<window::TDialog> NewReportDialog(int resource, std::optional<std::string> caption) {
  return window::TDialog::New({.cCaption = std::move(caption), .cResName = resource});
}

bool RunReportDialog(window::TDialog& dialog, window::Block<window::TDialog&> init) {
  window::TDialog* raw = &dialog;
  // Both buttons are held in locals so that their bindings last until the modal Activate below
  // returns.
  auto accept =
      stock::TButton::ReDefine(IDOK, raw, {.bAction = [raw](stock::TButton&) { raw->End(IDOK); }});
  auto cancel = stock::TButton::ReDefine(
      IDCANCEL, raw, {.bAction = [raw](stock::TButton&) { raw->End(IDCANCEL); }, .lCancel = true});
  dialog.Activate({.lCentered = true, .bInit = std::move(init)});
  // nResult can hold any type. The pointer form of any_cast gives null instead of throwing when it
  // isn't an int, so a dialog closed without a button's result counts as not accepted.
  const int* result = std::any_cast<int>(&dialog.nResult);
  return result != nullptr && *result == IDOK;
}

}  // namespace reports_ui
