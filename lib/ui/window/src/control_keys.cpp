// TControl's keyboard: the navigation keys remembered for the validation chain, Tab, Enter and
// Esc, Delete in design mode, and the Alt+letter hot keys of controls on folder pages.
#include <windows.h>

#include "kit/message_boxes.h"
#include "kit/message_loop.h"
#include "kit/message_crackers.h"
#include "kit/messages.h"
#include "window/tcontrol.h"
#include "window/tdialog.h"
#include "window/window_table.h"
#include "control_support.h"

namespace window {
namespace {

using detail::IsNavigationKey;

// Focuses the target of a hot letter; when the focus has left `from`, the target is clicked.
void JumpTo(HWND hTarget, HWND from) {
  ::SetFocus(hTarget);
  // The focus is compared only after this refresh, so a focus change made by messages handled in
  // it counts too.
  kit::SYSREFRESH();
  if (GetFocus() != from) PostMessageA(hTarget, kit::KM_CLICK, 0, 0);
}

}  // namespace

// While the owner is validating, nLastKey is left alone, so the chain still sees the key that
// started it. An nKey of 0 means the query came without a key, and nothing is noted for the
// dialog.
Answer TControl::GetDlgCode(int nKey) {
  if (TWindow* owner = oWnd) {
    if (!owner->lValidating && IsNavigationKey(nKey)) owner->nLastKey = nKey;
    if (nKey != 0) {
      if (auto* dialog = OwnerDialog()) dialog->NoteDialogKey(nKey);
    }
  }
  // A control on a folder page asks for every key whatever nDlgCode says, so the dialog manager
  // leaves Tab, Enter and Esc to KeyChar.
  if (OnFolderPage()) return Answer::Number(DLGC_WANTALLKEYS);
  return nDlgCode ? Answer::Number(*nDlgCode) : Answer::Pass();
}

Answer TControl::KeyChar(int nKey, LPARAM nFlags) {
  TWindow* owner = oWnd;
  if (nKey == VK_TAB && owner) {
    if (GetKeyState(VK_SHIFT) < 0) {
      owner->GoPrevCtrl(hWnd);
    } else {
      owner->GoNextCtrl(hWnd);
    }
    return Answer::Number(0);
  }
  if (nKey == VK_ESCAPE && owner) {
    owner->KeyChar(nKey, nFlags);
    return Answer::Number(0);
  }
  if (nKey == VK_RETURN && owner) {
    // Messages handled during the refresh may end this control; the extra reference keeps the
    // object alive for the member accesses that follow.
    const std::shared_ptr<TWindow> keep = shared_from_this();
    kit::SYSREFRESH();
    // Enter looks for a button to press only when the focus has already left this control;
    // otherwise the base class gets the key.
    if (GetFocus() != hWnd && owner->hWnd) {
      const LRESULT defId = SendMessageA(owner->hWnd, DM_GETDEFID, 0, 0);
      const HWND defButton =
          kit::HiWord(defId) == DC_HASDEFID ? GetDlgItem(owner->hWnd, kit::LoWord(defId)) : nullptr;
      // The low four style bits hold the button type, so the id from DM_GETDEFID counts only while
      // that button still has the default style.
      if (defButton && defButton != hWnd &&
          (GetWindowLongPtrA(defButton, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) {
        SendMessageA(defButton, WM_KEYDOWN, VK_RETURN, 0);
        return Answer::Number(0);
      }
      if (const auto first = ObjectOfKind(GetDlgItem(owner->hWnd, IDOK), "TBTNBMP")) {
        SendMessageA(first->hWnd, kit::KM_CLICK, 0, 0);
        return Answer::Number(0);
      }
    }
  }
  return TWindow::KeyChar(nKey, nFlags);
}

Answer TControl::KeyDown(int nKey, LPARAM nFlags) {
  if (lDrag && nKey == VK_DELETE) {
    if (kit::AskBox(kit::BoxKind::YesNo, "Delete this control ?")) {
      TWindow* owner = oWnd;
      End();
      if (owner && owner->aControls.empty()) HideDots();
    }
    return Answer::Number(0);
  }
  return TWindow::KeyDown(nKey, nFlags);
}

Answer TControl::SysCommand(WPARAM nType, int nLoWord, int nHiWord) {
  // The letter is sought in the folder's tabs, then on the page, then in the dialog holding the
  // folder. The first match wins, so a tab hides a control with the same letter. Both parent
  // levels are used below on the strength of OnFolder.
  if (nType != SC_KEYMENU || !OnFolder()) return TWindow::SysCommand(nType, nLoWord, nHiWord);
  const int nChar = nLoWord;
  TWindow* page = oWnd;
  TWindow* folder = page->oWnd;
  if (auto* tabs = dynamic_cast<FolderHotKeys*>(folder)) {
    if (const int tab = tabs->TabHotPos(nChar)) {
      tabs->SetOption(tab);
      return Answer::Number(0);
    }
  }
  if (auto* pageDialog = dynamic_cast<TDialog*>(page)) {
    if (const HWND target = pageDialog->GetHotPos(nChar, hWnd)) {
      JumpTo(target, hWnd);
      return Answer::Number(0);
    }
  }
  if (auto* holder = dynamic_cast<TDialog*>(folder->oWnd)) {
    if (const HWND target = holder->GetHotPos(nChar, hWnd)) {
      JumpTo(target, hWnd);
      return Answer::Number(0);
    }
  }
  return Answer::Pass();
}

}  // namespace window
