// The wait window of long report tasks: one at a time, modeless, the message centred.
#pragma once

#include <windows.h>

#include <string>

namespace reports_ui {

// TI_OPENDLGWAIT: opens the wait window (a window already open is closed first): without a title
// it has no title bar, with one it is titled; three rows high and as wide as the message plus 4
// characters; the message centred in row 1.
void TI_OPENDLGWAIT(const std::string& message = "Realizando proceso, espere por favor ...",
                    const std::string& title = "");

// TI_CLOSEDLGWAIT: gives the focus back to the main window (OWND), ends the wait window and lets
// the pending messages run. Nothing when none is open.
void TI_CLOSEDLGWAIT();

// The open wait window's handle; nullptr when none is open.
HWND WaitWindowHandle();

}  // namespace reports_ui
