// Finding the windows a test drives: the windows of the test's thread, its dialogs and boxes,
// and controls by id.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kit::testing {

// The top-level windows of the calling thread, in z-order (topmost first).
std::vector<HWND> ThreadWindows();
// True for a window of the dialog class "#32770" (dialogs and message boxes).
bool IsDialogWindow(HWND hWnd);
// The dialog or box of this thread that takes input now: visible and enabled, topmost first;
// nullptr when there is none. With a title, only a dialog with exactly that title.
HWND ActiveDialog(const std::string& title = "");
// A visible top-level window of this thread by its exact title; nullptr when there is none.
HWND FindThreadWindow(const std::string& title);
// The window's text.
std::string WindowText(HWND hWnd);
// The window's class name in capitals ("BUTTON", "#32770").
std::string WindowClass(HWND hWnd);

}  // namespace kit::testing
