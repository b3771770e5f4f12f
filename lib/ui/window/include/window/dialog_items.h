// Reading and writing a dialog item's text and check state by its id: the whole text whatever
// its length, and an empty text for an item the dialog does not have.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace window {

// The whole text of the window (empty when there is no window).
std::string WindowText(HWND hWnd);

std::string DialogItemText(HWND hDlg, int nId);
void SetDialogItemText(HWND hDlg, int nId, std::string_view cText);

// True only for a checked button (not for an unchecked or indeterminate one).
bool DialogItemChecked(HWND hDlg, int nId);
void SetDialogItemChecked(HWND hDlg, int nId, bool lOn);

}  // namespace window
