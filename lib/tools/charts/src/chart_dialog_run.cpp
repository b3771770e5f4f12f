/*
 * Builds a dialog from a resource, binds its OK, Cancel and extra buttons to the caller's
 * callbacks, and runs it. The flag applied links the steps: the OK action sets it, and once the
 * dialog has ended it decides both the result and whether bCancelled runs.
 */
#include "chart_dialog_run.h"

#include <memory>

#include "stock/tbutton.h"
#include "tools/chart_window.h"
#include "window/tdialog.h"

namespace tools {

bool RunChartDialog(const ChartDialogRun& run) {
  window::DialogArgs args;
  if (!run.cCaption.empty()) args.cCaption = run.cCaption;
  args.cResName = std::string(run.cResName);
  args.oWnd = run.oWnd;
  args.nHelpId = kChartHelpTopic;
  auto dialog = window::TDialog::New(args);
  window::TDialog* dlg = dialog.get();
  bool applied = false;
  std::vector<std::shared_ptr<stock::TButton>> buttons;
  buttons.push_back(
      stock::TButton::ReDefine(IDOK, dlg, {.bAction = [&run, &applied, dlg](stock::TButton&) {
                                 // Applied before End, while the dialog's controls still exist to
                                 // be read.
                                 if (run.bApply) run.bApply(dlg->hWnd);
                                 applied = true;
                                 dlg->End(IDOK);
                               }}));
  buttons.push_back(stock::TButton::ReDefine(
      IDCANCEL, dlg, {.bAction = [dlg](stock::TButton&) { dlg->End(IDCANCEL); }, .lCancel = true}));
  for (const ChartDialogButton& button : run.aButtons) {
    buttons.push_back(stock::TButton::ReDefine(
        button.nId, dlg,
        {.bAction = [dlg, action = button.bAction](stock::TButton&) { action(dlg->hWnd); }}));
  }
  // The actions refer to run and applied by reference, so Activate must not return before the
  // dialog ends.
  dialog->Activate({.lCentered = true, .bInit = [&run](window::TDialog& self) {
                      if (run.bFill) run.bFill(self.hWnd);
                    }});
  if (!applied && run.bCancelled) run.bCancelled();
  return applied;
}

}  // namespace tools
