// The message loop and the pump. Both take each message through the same steps: the registered
// modeless dialogs (IsDialogMessageA), the MDI client's system accelerators, the accelerator
// table of the active window, then TranslateMessage and DispatchMessageA.
#pragma once

#include <windows.h>

namespace kit {

// The kit's message loop (GetMessage): runs until WM_QUIT and answers its exit code.
int WINRUN();
// Lets every pending message run (PeekMessage). A WM_QUIT met on the way is posted again, so that
// the loop that owns it still ends; the answer says whether one was met.
bool SYSREFRESH();
// True while a WINRUN loop runs (windows opened then need no loop of their own).
bool IsLoopRunning();

// One message through the loop's steps.
void ProcessMessage(MSG& msg);

// The MDI client whose system accelerators (TranslateMDISysAccel) the loops apply; nullptr: none.
void SetMdiClient(HWND hClient);
// The accelerator table used while `hWnd` is the active window; nullptr takes it away.
void SetAccelerators(HWND hWnd, HACCEL hAccel);

}  // namespace kit
