// The migration run as the update dialog starts it: INICIODLG when the dialog opens, START after
// its first painting. Independent of the dialog: it reaches the meters through the progress sink,
// the user through the message boxes, and the dialog through RunView.
#pragma once

#include "base/skipped_steps.h"
#include "migration/company_loop.h"

namespace migration {

// What the run asks of the dialog.
class RunView : public CompanyListView {
 public:
  virtual void Close() {}  // the run has ended: close the dialog
};

// INICIODLG: both meters at 0; the tables meter shows the current company ("01 - NAME"), the
// companies meter "ACTUALIZANDO EMPRESAS" over the number of companies.
void INICIODLG();

// START: the whole run. Without an origin (level 0) nothing more is done. Otherwise the
// destination's old company folders are removed ("/D") or set aside, the company loop runs, the
// reports are restored, then the company list, the version record and, last, the marker are
// written (FinishRun); then Tamblor is started and waited for when it is beside the programs,
// else "Actualización Completada" is shown; when a step was skipped, the closing message lists
// them instead and Tamblor is not started. Finally the dialog is closed.
void START(RunView& view, bool lBorrarDestino);

// The command line that starts Tamblor from the program folder (both quoted).
std::string TamblorCommand(const std::string& program_folder);

// The closing message of a run that skipped steps.
using base::SkippedStepsMessage;

}  // namespace migration
