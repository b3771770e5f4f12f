// TMultiGet's keyboard, focus, mouse, context menu and find-dialog requests. The window edits on
// its own; the memo keeps read-only memos untouched, runs bChange after the clipboard keys and
// stores the text when the focus leaves.
#include <windows.h>

#include "kit/common_dialogs.h"
#include "window/edit_menu.h"
#include "window/tdialog.h"
#include "window/tmultiget.h"
#include "edit_window.h"

namespace window {
namespace {

// The characters Ctrl+V and Ctrl+X give: their work is done on key down.
constexpr int kCtrlV = 0x16;
constexpr int kCtrlX = 0x18;

}  // namespace

Answer TMultiGet::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == kit::FindDialogMessage() && nLParam) {
    const auto* request = reinterpret_cast<const FINDREPLACEA*>(nLParam);
    if ((request->Flags & FR_FINDNEXT) && request->lpstrFindWhat) {
      FindNext(request->lpstrFindWhat, (request->Flags & FR_DOWN) != 0,
               (request->Flags & FR_MATCHCASE) != 0);
    }
    return Answer::Number(0);
  }
  if (nMsg == WM_CUT) {
    // The window's own cut would clear the selection even when the clipboard refused it.
    if (!lReadOnly) CutSelection();
    return Answer::Number(0);
  }
  return TControl::HandleEvent(nMsg, nWParam, nLParam);
}

Answer TMultiGet::GotFocus(HWND hPrevious) {
  const Answer answer = TControl::GotFocus(hPrevious);
  if (lDrag) return answer;
  detail::EditWindowDefault(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(hPrevious), 0);
  detail::ShowEditCaret(hWnd);
  return Answer::Number(0);
}

Answer TMultiGet::LostFocus(HWND hNext) {
  TControl::LostFocus(hNext);
  if (!lReadOnly) Store();
  nPos = static_cast<int>(SelStart());
  return Answer::Pass();  // the window takes its caret away
}

Answer TMultiGet::KeyDown(int nKey, LPARAM nFlags) {
  const bool lShift = detail::KeyHeld(VK_SHIFT);
  const bool lCtrl = detail::KeyHeld(VK_CONTROL);
  // Shift+Delete cuts as Ctrl+X does (through WM_CUT, which copies first).
  const bool lCut = (lCtrl && nKey == 'X') || (lShift && nKey == VK_DELETE && !GetSel().empty());
  if ((nKey == VK_INSERT && lShift) || (lCtrl && nKey == 'V') || lCut) {
    if (!lReadOnly) {
      SendMessageA(hWnd, lCut ? WM_CUT : WM_PASTE, 0, 0);
      Changed(nKey, nFlags);
    }
    return Answer::Number(0);
  }
  if (nKey == VK_DELETE && lReadOnly) return Answer::Number(0);
  return TControl::KeyDown(nKey, nFlags);
}

Answer TMultiGet::KeyChar(int nKey, LPARAM nFlags) {
  if (detail::RunGlobalKey(*this, nKey, nFlags)) return Answer::Number(0);
  if (nKey == kCtrlV || nKey == kCtrlX) return Answer::Number(0);
  if (lReadOnly && nKey == detail::kCtrlC) return Answer::Pass();  // a read-only memo copies too
  if (lReadOnly && nKey != VK_TAB && nKey != VK_ESCAPE) return Answer::Number(0);
  if (bChange) {
    const Answer allowed = bChange(nKey, nFlags, this);
    if (allowed.IsLogical() && !allowed.logical()) return Answer::Number(0);
  }
  if (nKey == VK_RETURN && (GetWindowLongPtrA(hWnd, GWL_STYLE) & ES_WANTRETURN)) {
    if (oWnd) oWnd->nLastKey = 0;
    return Answer::Pass();  // a new line, not the next field
  }
  if (nKey == VK_ESCAPE) {
    const auto* dialog = dynamic_cast<const TDialog*>(oWnd);
    if (dialog && dialog->lModal) return Answer::Pass();
  }
  return TControl::KeyChar(nKey, nFlags);
}

Answer TMultiGet::LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  nPos = static_cast<int>(SelStart());
  return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

Answer TMultiGet::LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lDrag) InvalidateRect(hWnd, nullptr, TRUE);
  return TControl::LButtonUp(nRow, nCol, nKeyFlags);
}

Answer TMultiGet::RButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  if (GetFocus() != hWnd) ::SetFocus(hWnd);
  if (GetFocus() != hWnd) return Answer::Number(0);
  if (bRClicked) {
    bRClicked(nRow, nCol, nKeyFlags, this);
    return Answer::Number(0);
  }
  EditMenuState state;
  state.lCanUndo = SendMessageA(hWnd, EM_CANUNDO, 0, 0) != 0;
  state.lHasSelection = !GetSel().empty();
  state.lWritable = !lReadOnly;
  state.lClipboardHasText = IsClipboardFormatAvailable(CF_TEXT) != 0;
  const std::optional<EditCommand> chosen =
      kit::Seam<EditPopupMenu>::Get().Open(hWnd, nRow - 60, nCol, MemoMenuItems(state));
  if (chosen) RunCommand(*chosen);
  return Answer::Number(0);
}

void TMultiGet::RunCommand(EditCommand nCommand) {
  switch (nCommand) {
    case EditCommand::UnDo:
      UnDo();
      break;
    case EditCommand::Cut:
      Cut();
      break;
    case EditCommand::Copy:
      Copy();
      break;
    case EditCommand::Paste:
      Paste();
      break;
    case EditCommand::Del:
      Del();
      break;
    case EditCommand::SelectAll:
      SelectAll();
      break;
  }
}

Answer TMultiGet::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  if (!lDrag && !cMsg.empty()) SetMsg(cMsg);
  if (!lDrag && oCursor) SetCursor(oCursor->hCursor());
  return TControl::MouseMove(nRow, nCol, nKeyFlags);
}

}  // namespace window
