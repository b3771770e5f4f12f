// Further steps for a kit::testing::Script that drives a dialog from inside its loop: the
// commands the dialog manager sends for Enter and Esc (for dialogs without OK or Cancel
// buttons), a wait for the focus, and a click whose button-down and button-up run in separate
// ticks, so that what the press posted (a focus change, a validation) runs in between, as with a
// person's mouse.
#pragma once

#include <windows.h>

#include "kit/testing/script.h"

namespace kit::testing {

// Sends the target WM_COMMAND with that id from no control (IDOK as Enter, IDCANCEL as Esc).
Script& SendCommand(Script& script, int id);
// Waits until the control with that id of the target has the focus.
Script& WaitForFocus(Script& script, int id);
// Focuses the control with that id of the target.
Script& Focus(Script& script, int id);
// Presses the left button over the control with that id in one step and releases it in the
// next.
Script& ClickSlowly(Script& script, int id);

}  // namespace kit::testing
