// Helpers of the edit controls' windows (not a public header): the edit window's own processing
// of a message, and the caret whose width shows the insert mode.
#pragma once

#include <windows.h>

namespace window {
class TWindow;
}

namespace window::detail {

// The character Ctrl+C gives in WM_CHAR: the edit window copies on it.
inline constexpr int kCtrlC = 0x03;

// True while the key is down.
inline bool KeyHeld(int nKey) { return GetKeyState(nKey) < 0; }

// Creates the control's "EDIT" window on its owner's window (its rectangle, style, id and
// caption) and links it; a window Windows refuses raises the kit's error 6.
void CreateEditWindow(TWindow& oCtrl, DWORD nExStyle);

// A global key closure (SETKEY) for a key with the extended bit (24) of its flags: runs it with
// the control and answers true.
bool RunGlobalKey(TWindow& oCtrl, int nKey, LPARAM nFlags);

// The procedure of the window's class (the edit window's own processing), bypassing the object.
LRESULT EditWindowDefault(HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam);

// For a focused window: a caret as high as its font, 6 pixels wide in insert mode and 2 in
// overwrite mode, put back where the window's selection is.
void ShowEditCaret(HWND hWnd);

}  // namespace window::detail
