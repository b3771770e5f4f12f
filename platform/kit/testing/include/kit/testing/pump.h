// kit::testing::Pump: lets the messages a test's windows have waiting run, without the kit's
// loop steps (no modeless-dialog or accelerator handling, a WM_QUIT met on the way dropped), so
// that a test sees what its own sends and posts did.
#pragma once

#include <windows.h>

namespace kit::testing {

// Runs every waiting message; with `ms`, goes on doing so for that many milliseconds (timers,
// repaints and posts that come a little later).
void Pump(DWORD ms = 0);

}  // namespace kit::testing
