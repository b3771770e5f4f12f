// The registry of modeless dialogs: the message loops hand every message to IsDialogMessageA of
// each registered dialog first, so that Tab, Enter and Esc work in them.
#pragma once

#include <windows.h>

#include <cstddef>

namespace kit {

// True when one more modeless dialog can be registered.
bool CANREGDIALOG();
// Registers a modeless dialog; false when the registry is full. A dialog registered already
// stays registered once.
bool REGDIALOG(HWND hDlg);
// Takes a dialog out of the registry; true when it was there.
bool DEREGDIALOG(HWND hDlg);

// How many dialogs the registry holds at most (32), and a way for tests to change it.
size_t ModelessDialogCapacity();
void SetModelessDialogCapacity(size_t capacity);

// Hands the message to IsDialogMessageA of the registered dialog it belongs to; true when that
// dialog took it (the loop then neither translates nor dispatches it). Dialogs that no longer
// exist leave the registry on the way.
bool IsModelessDialogMessage(MSG& msg);

}  // namespace kit
