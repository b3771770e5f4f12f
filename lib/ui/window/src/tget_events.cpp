// TGet's keyboard, focus and mouse: every key goes to the picture buffer (the edit window never
// edits on its own), and the window is brought in line with the buffer after each one.
#include <windows.h>

#include "kit/sound.h"
#include "window/tget.h"
#include "xbase/settings.h"
#include "edit_window.h"

namespace window {
namespace {

constexpr int kCtrlBackspace = 127;  // the character Ctrl+Backspace gives

}  // namespace

LRESULT TGet::EditDefault(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  return detail::EditWindowDefault(hWnd, nMsg, nWParam, nLParam);
}

void TGet::ShowCaretShape() { detail::ShowEditCaret(hWnd); }

void TGet::NextField() {
  if (!oWnd) return;
  oWnd->nLastKey = VK_RETURN;
  oWnd->GoNextCtrl(hWnd);
}

Answer TGet::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  // The window's own editing commands (its context menu, a program sending them) go through
  // the buffer, so that the picture holds.
  switch (nMsg) {
    case WM_PASTE:
      if (Writable()) PasteOverSelection();
      return Answer::Number(0);
    case WM_CUT:
      Cut();
      return Answer::Number(0);
    case WM_CLEAR:
      if (const EditSelection sel = Selection(); Writable() && !sel.empty()) {
        GetDelSel(static_cast<int>(sel.nStart), static_cast<int>(sel.nEnd));
        Changed(std::nullopt, std::nullopt);
      }
      return Answer::Number(0);
    case WM_UNDO:
    case EM_UNDO:
      UnDo();
      return Answer::Number(1);
    default:
      return TControl::HandleEvent(nMsg, nWParam, nLParam);
  }
}

Answer TGet::GetDlgCode(int nKey) {
  TControl::GetDlgCode(nKey);
  if (TWindow* owner = oWnd;
      owner && nKey != 0 && owner->aControls.size() > 1 && !owner->lValidating) {
    owner->nLastKey = nKey;
  }
  return Answer::Number(DLGC_WANTALLKEYS);
}

Answer TGet::GotFocus(HWND hPrevious) {
  const Answer answer = TControl::GotFocus(hPrevious);
  if (lDrag) return answer;
  xb::EditBuffer& buffer = oGet->buffer();
  // An edit made through the field while it had no focus (a paste, a cut) is kept; then the
  // edit starts from the variable, which the program may have changed meanwhile. A bad date
  // the user left comes back as typed, to be corrected.
  if (buffer.HasFocus()) {
    Assign();
    buffer.KillFocus();
  }
  uEntry_ = VarGet();
  if (!buffer.BadDate()) buffer.Assign(uEntry_);
  buffer.SetFocus();
  EditDefault(WM_SETFOCUS, reinterpret_cast<WPARAM>(hPrevious), 0);
  EditUpdate();
  ShowCaretShape();
  return Answer::Number(0);
}

Answer TGet::LostFocus(HWND hNext) {
  TControl::LostFocus(hNext);
  if (lDrag || !hWnd) return Answer::Pass();
  xb::EditBuffer& buffer = oGet->buffer();
  // Anything the window took on its own (a paste from its menu, a text set from outside).
  if (!lPassword && GetText() != buffer.Text()) buffer.SetText(GetText());
  Assign();
  buffer.KillFocus();
  nPos = buffer.BadDate() ? 1 : static_cast<int>(buffer.Position()) + 1;
  DispText();
  return Answer::Pass();  // the window takes its caret away
}

Answer TGet::KeyDown(int nKey, LPARAM nFlags) {
  if (oWnd) oWnd->nLastKey = nKey;
  if (lDrag) return TControl::KeyDown(nKey, nFlags);
  const bool lShift = detail::KeyHeld(VK_SHIFT);
  const bool lCtrl = detail::KeyHeld(VK_CONTROL);
  if ((nKey == VK_UP || nKey == VK_DOWN) && oWnd && oWnd->aControls.size() > 1) {
    if (nKey == VK_UP) {
      oWnd->GoPrevCtrl(hWnd);
    } else {
      oWnd->GoNextCtrl(hWnd);
    }
    return Answer::Number(1);
  }
  if (nKey == VK_INSERT && !lShift && !lCtrl) {
    SetInsertMode(!GetInsertMode());
    ShowCaretShape();
    return Answer::Number(0);
  }
  if (nKey == VK_TAB) return Answer::Number(0);  // on the character, where bChange may veto
  if ((nKey == VK_INSERT && lShift) || (lCtrl && nKey == 'V')) {
    SendMessageA(hWnd, WM_PASTE, 0, 0);
    Assign();
    return Answer::Number(0);
  }
  if (lCtrl && nKey == 'X') {
    if (Writable()) Cut();
    return Answer::Number(0);
  }
  const bool lMove = nKey == VK_HOME || nKey == VK_END || nKey == VK_LEFT || nKey == VK_RIGHT;
  if (lMove && lShift) return Answer::Pass();  // the window selects; typing then replaces it
  const EditSelection sel = Selection();
  if (nKey == VK_DELETE && lShift && Writable() && !sel.empty()) {
    Cut();  // Shift+Delete cuts: to the clipboard, and only when the clipboard took it
    return Answer::Number(0);
  }
  if (oGet->EditKey(nKey, lCtrl, sel, lReadOnly)) {
    const bool lDeleting = nKey == VK_DELETE || nKey == VK_BACK;
    if (lDeleting && !lReadOnly) {
      if (!sel.empty()) Assign();
      EditUpdate();
      Changed(nKey, nFlags);
    } else {
      EditUpdate();
    }
    return Answer::Number(0);
  }
  return TControl::KeyDown(nKey, nFlags);
}

Answer TGet::KeyChar(int nKey, LPARAM nFlags) {
  if (detail::RunGlobalKey(*this, nKey, nFlags)) return Answer::Number(0);
  if (lDrag) return TControl::KeyChar(nKey, nFlags);
  if (lReadOnly && nKey == VK_ESCAPE) {
    if (oWnd) oWnd->End();
    return Answer::Number(0);
  }
  if (nKey == VK_BACK) return Answer::Number(0);  // done on key down
  if (nKey == VK_TAB) {
    if (Allows(nKey, nFlags) && oWnd) {
      if (detail::KeyHeld(VK_SHIFT)) {
        oWnd->GoPrevCtrl(hWnd);
      } else {
        oWnd->GoNextCtrl(hWnd);
      }
    }
    return Answer::Number(0);
  }
  if (nKey == VK_RETURN) {
    if (Allows(nKey, nFlags) && oWnd) oWnd->GoNextCtrl(hWnd);
    TControl::KeyChar(nKey, nFlags);  // the dialog's default button
    return Answer::Number(0);
  }
  // Printable characters; 127 is the one Ctrl+Backspace gives, not a character of the text.
  if (nKey >= 32 && nKey <= 255 && nKey != kCtrlBackspace) {
    if (lReadOnly) return Answer::Number(0);
    const char c = static_cast<char>(nKey);
    const bool lDecimalKey =
        oGet->buffer().kind() == xb::EditBuffer::Kind::Number && (c == '.' || c == ',');
    if (!lDecimalKey && !Allows(nKey, nFlags)) {
      kit::MESSAGEBEEP(0xFFFFFFFF);
      return Answer::Number(0);
    }
    const EditCharResult result = oGet->TypeChar(c, Selection());
    if (result == EditCharResult::Rejected) kit::MESSAGEBEEP(0xFFFFFFFF);
    EditUpdate();
    if (result == EditCharResult::Full) {
      if (xb::settings::Confirm()) {
        kit::MESSAGEBEEP(0xFFFFFFFF);
      } else {
        NextField();
      }
    }
    return Answer::Number(0);
  }
  if (nKey == detail::kCtrlC) return Answer::Pass();
  if (nKey == VK_ESCAPE) return TControl::KeyChar(nKey, nFlags);
  // Other control characters (Ctrl+V, Ctrl+X, Ctrl+Z ...) would edit the window behind the
  // buffer's back: their keys are handled on key down.
  return Answer::Number(0);
}

Answer TGet::KeyUp(int, LPARAM) { return Answer::Pass(); }

Answer TGet::LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  const Answer answer = TControl::LButtonDown(nRow, nCol, nKeyFlags);
  if (lDrag) return answer;
  EditDefault(WM_LBUTTONDOWN, nKeyFlags, MAKELPARAM(nCol, nRow));
  MoveCursor(Selection().nEnd);
  return Answer::Number(1);
}

Answer TGet::LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) {
  const Answer answer = TControl::LButtonUp(nRow, nCol, nKeyFlags);
  if (lDrag) return answer;
  const EditSelection sel = Selection();
  const size_t nAt = oGet->ClickPosition(sel.nEnd);
  MoveCursor(nAt);
  if (nAt != sel.nEnd || sel.empty()) {
    // Where the buffer can take a character (a click on a literal lands after it).
    const size_t nCaret = static_cast<size_t>(nPos - 1);
    PostMessageA(hWnd, EM_SETSEL, nCaret, static_cast<LPARAM>(nCaret));
  }
  return Answer::Pass();  // the window releases the mouse
}

Answer TGet::RButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  if (GetFocus() != hWnd) ::SetFocus(hWnd);
  if (GetFocus() != hWnd) return Answer::Number(0);
  if (bRClicked) {
    bRClicked(nRow, nCol, nKeyFlags, this);
    return Answer::Number(0);
  }
  return Answer::Pass();
}

Answer TGet::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  if (!lDrag && !cMsg.empty()) SetMsg(cMsg);
  if (!lDrag && oCursor) SetCursor(oCursor->hCursor());
  return TControl::MouseMove(nRow, nCol, nKeyFlags);
}

}  // namespace window
