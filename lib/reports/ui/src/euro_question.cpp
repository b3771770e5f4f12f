// The euro question.
#include "reports_ui/euro_question.h"

#include "controls/tmeter.h"
#include "report_dialog_run.h"
#include "stock/tcheckbox.h"

namespace reports_ui {
namespace {

// Asks one yes-or-no question in a dialog and reports two separate results: the ticked box as the
// return value and the dialog's acceptance through go_on.
constexpr int kEuroDialog = 20159;
constexpr int kEuroCheck = 101;

}  // namespace

bool PIDEEUROS(bool* go_on) {
  const window::SetGetBlock euros = controls::HeldValue(xb::Value(false));
  auto dialog = NewReportDialog(kEuroDialog);
  auto check = stock::TCheckBox::ReDefine(kEuroCheck, euros, dialog.get());
  const bool accepted = RunReportDialog(*dialog);
  if (go_on != nullptr) *go_on = accepted;
  // Read after a cancel too, so only go_on tells the two cases apart.
  const xb::Value answer = euros(std::nullopt);
  return answer.IsTrue();
}

}  // namespace reports_ui
