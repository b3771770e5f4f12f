// Running one of the report generator's small resource dialogs: accept (IDOK) and cancel
// (IDCANCEL) buttons bound, centred, modal; the answer tells whether it was accepted.
#pragma once

#include <optional>
#include <string>

#include "window/tdialog.h"

namespace reports_ui {

// The dialog of that resource, with the caption when one is given.
std::shared_ptr<window::TDialog> NewReportDialog(int resource,
                                                 std::optional<std::string> caption = {});

// Binds the buttons, runs the dialog and answers true when it ended by acceptance. `init` runs
// when the dialog opens.
bool RunReportDialog(window::TDialog& dialog, window::Block<window::TDialog&> init = {});

}  // namespace reports_ui
