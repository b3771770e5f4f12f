/*
 * Low-level help for edit controls: creating the window, running global keys, reaching the class
 * procedure and shaping the caret.
 */
#include "edit_window.h"

#include "kit/dc_scopes.h"
#include "window/edit_field.h"
#include "window/twindow.h"
#include "window/window_table.h"

namespace window::detail {

void CreateEditWindow(TWindow& oCtrl, DWORD nExStyle) {
  // The far edges are inclusive, hence the added 1: nLeft 10 and nRight 109 make a width of 100.
  oCtrl.hWnd =
      CreateWindowExA(nExStyle, "EDIT", oCtrl.cCaption.c_str(), oCtrl.nStyle, oCtrl.nLeft,
                      oCtrl.nTop, oCtrl.nRight - oCtrl.nLeft + 1, oCtrl.nBottom - oCtrl.nTop + 1,
                      oCtrl.oWnd ? oCtrl.oWnd->hWnd : nullptr,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(oCtrl.nId)),
                      GetModuleHandleA(nullptr), nullptr);
  if (!oCtrl.hWnd) {
    WNDCREATEERROR("EDIT", oCtrl.cCaption);
    return;
  }
  // Linked only once the handle exists; a failed creation returns before this.
  oCtrl.Link();
}

bool RunGlobalKey(TWindow& oCtrl, int nKey, LPARAM nFlags) {
  // Only keys with bit 24 set in nFlags are looked up; the others report false as unhandled.
  if (!(nFlags & 0x01000000)) return false;
  const auto action = SETKEY(nKey);
  if (!action) return false;
  action(&oCtrl);
  return true;
}

LRESULT EditWindowDefault(HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  // Takes the procedure of the class, not the one now set on the window, so a replaced window
  // procedure is not entered again.
  const auto proc = reinterpret_cast<WNDPROC>(GetClassLongPtrA(hWnd, GCLP_WNDPROC));
  return proc ? CallWindowProcA(proc, hWnd, nMsg, nWParam, nLParam) : 0;
}

void ShowEditCaret(HWND hWnd) {
  // The caret is shared by the thread's windows, so only the one with the focus may replace it.
  if (!hWnd || GetFocus() != hWnd) return;
  int nHeight = 0;
  if (const kit::WindowDC dc(hWnd); dc.hdc()) {
    const HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(hWnd, WM_GETFONT, 0, 0));
    // A fresh context does not carry the control's font, so it is selected before measuring.
    const kit::SelectedObject font(dc.hdc(), hFont);
    TEXTMETRICA tm{};
    if (GetTextMetricsA(dc.hdc(), &tm)) nHeight = tm.tmHeight;
  }
  DestroyCaret();
  // Insert mode shows a caret 6 wide, otherwise 2; the height falls back to 13 when the font gave
  // none.
  CreateCaret(hWnd, nullptr, GetInsertMode() ? 6 : 2, nHeight > 0 ? nHeight : 13);
  // The window puts its caret where its selection is.
  DWORD nStart = 0;
  DWORD nEnd = 0;
  SendMessageA(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
  SendMessageA(hWnd, EM_SETSEL, nStart, static_cast<LPARAM>(nEnd));
  ShowCaret(hWnd);
}

}  // namespace window::detail
