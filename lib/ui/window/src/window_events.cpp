// TWindow's default event methods: keyboard, commands, menus, scrolling, mouse, focus and
// navigation, drops and DDE.
#include <windows.h>

#include <dde.h>
#include <shellapi.h>

#include "kit/message_loop.h"
#include "kit/message_crackers.h"
#include "kit/messages.h"
#include "kit/timers.h"
#include "window/links.h"
#include "window/tcontrol.h"
#include "window/twindow.h"
#include "window/window_table.h"

namespace window {
namespace {

constexpr int kCodeClicked = 0;    // BN_CLICKED
constexpr int kCodeSelChange = 1;  // LBN_SELCHANGE / CBN_SELCHANGE
constexpr int kCodeDropDown = 7;   // CBN_DROPDOWN
constexpr int kCodeCloseUp = 8;    // CBN_CLOSEUP
constexpr WPARAM kUnZip = 15000;
constexpr WPARAM kZip = 15001;
constexpr WPARAM kScClose2 = 61539;  // the second close command of the system menu

bool ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }
bool ControlHeld() { return GetKeyState(VK_CONTROL) < 0; }

std::string WindowClass(HWND hWnd) {
  char name[64]{};
  GetClassNameA(hWnd, name, sizeof name);
  return name;
}

bool IsTabStopActive(const TWindow& ctrl) {
  return ctrl.lActive && ctrl.hWnd && (GetWindowLongPtrA(ctrl.hWnd, GWL_STYLE) & WS_TABSTOP);
}

// The page holder (TFolder, TPages) a window object is; nullptr for any other window.
PageContainer* AsPages(TWindow* oWnd) { return dynamic_cast<PageContainer*>(oWnd); }
PageContainer* AsPages(HWND hWnd) { return AsPages(OWNDFROMHWND(hWnd).get()); }

// Where the focus goes inside a page holder: the control of its current page that had the
// focus last, else that page's first active control; nullptr without a page or a control.
HWND PageFocus(PageContainer& pages, bool lLast) {
  TWindow* const page = pages.CurrentPage();
  if (!page) return nullptr;
  if (!lLast && page->hCtlFocus && IsWindow(page->hCtlFocus)) return page->hCtlFocus;
  const auto ctrl = lLast ? page->LastActiveCtrl() : page->FirstActiveCtrl();
  return ctrl ? ctrl->hWnd : nullptr;
}

}  // namespace

std::shared_ptr<TWindow> TWindow::ControlById(int nIdCtl) const {
  for (const auto& ctrl : aControls) {
    if (ctrl && ctrl->nId == nIdCtl) return ctrl;
  }
  return nullptr;
}

std::shared_ptr<TWindow> TWindow::ControlByHandle(HWND hCtl) const {
  for (const auto& ctrl : aControls) {
    if (ctrl && ctrl->hWnd == hCtl) return ctrl;
  }
  return nullptr;
}

Answer TWindow::Moved(int nRow, int nCol) {
  if (OnMove) OnMove(*this);
  return bMoved ? bMoved(nRow, nCol) : Answer::Pass();
}

Answer TWindow::ReSize(int nSizeType, int nNewWidth, int nNewHeight) {
  CoorsUpdate();
  // The aligned controls and bars, in this order: each fits into what the earlier ones leave.
  if (const auto top = oTop.lock()) top->AdjTop();
  if (const auto bottom = oBottom.lock()) bottom->AdjBottom();
  if (oMsgBar) oMsgBar->Adjust();
  if (oBar) oBar->Adjust();
  if (const auto left = oLeft.lock()) left->AdjLeft();
  if (const auto right = oRight.lock()) right->AdjRight();
  if (const auto client = oClient.lock()) client->AdjClient();
  if (OnResize) OnResize(*this);
  if (bResized) bResized(nSizeType, nNewWidth, nNewHeight);
  return Answer::Pass();
}

Answer TWindow::GotFocus(HWND) {
  lFocused = true;
  if (bGotFocus) bGotFocus(hWnd);
  if (hCtlFocus && IsWindow(hCtlFocus)) {
    PageContainer* const pages = AsPages(hCtlFocus);
    const HWND inside = pages ? PageFocus(*pages, false) : nullptr;
    ::SetFocus(inside ? inside : hCtlFocus);
  } else if (const auto first = FirstActiveCtrl()) {
    if (first->hWnd) {
      ::SetFocus(first->hWnd);
      hCtlFocus = first->hWnd;
    }
  }
  return Answer::Number(0);
}

Answer TWindow::LostFocus(HWND hNext) {
  lFocused = false;
  EndToolTip();
  return bLostFocus ? bLostFocus(hNext) : Answer::Pass();
}

void TWindow::SetFocus() {
  if (lWhen()) ::SetFocus(hWnd);
}

namespace {

bool IsRadio(const std::shared_ptr<TWindow>& ctrl) {
  return ctrl && IsKindOf(ctrl.get(), "TRADIO");
}

// A radio button where a run of its group stops: checked and active.
bool RadioStops(const TWindow& radio) {
  return radio.lActive && radio.hWnd && SendMessageA(radio.hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The first active tab stop in [begin, end); a run of radio buttons (one group: they stand
// together) is passed over while its buttons are unchecked or inactive, and the control where
// the run stops is taken. nullptr when nothing qualifies.
template <typename It>
std::shared_ptr<TWindow> FirstActiveIn(It begin, It end) {
  for (It it = begin; it != end; ++it) {
    if (IsRadio(*it)) {
      while (it != end && IsRadio(*it) && !RadioStops(**it)) ++it;
      return it != end ? *it : nullptr;
    }
    if (*it && IsTabStopActive(**it)) return *it;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<TWindow> TWindow::FirstActiveCtrl() {
  if (aControls.empty()) return nullptr;
  if (aControls.size() == 1) return aControls.front();
  const auto found = FirstActiveIn(aControls.begin(), aControls.end());
  return found ? found : aControls.front();
}

std::shared_ptr<TWindow> TWindow::LastActiveCtrl() {
  if (aControls.empty()) return nullptr;
  if (aControls.size() == 1) return aControls.front();
  const auto found = FirstActiveIn(aControls.rbegin(), aControls.rend());
  return found ? found : aControls.front();
}

namespace {

// The tab stop after (or before) hCtrl for the window's navigation; hCtlFocus is set as the
// step leaves it. From the last (first) control of a folder page the step goes to the control
// after (before) the folder in the folder's owner, and the page keeps hCtrl. When the window has
// no other tab stop and hCtrl is an edit, the search moves to the window's parent.
HWND StepTabStop(TWindow& w, HWND hCtrl, bool lPrevious) {
  TWindow* const folder = w.oWnd;
  if (AsPages(folder) && folder->hWnd && folder->oWnd && folder->oWnd->hWnd) {
    const auto edge = lPrevious ? w.FirstActiveCtrl() : w.LastActiveCtrl();
    if (edge && edge->hWnd == hCtrl) {
      w.hCtlFocus = hCtrl;
      return GetNextDlgTabItem(folder->oWnd->hWnd, folder->hWnd, lPrevious);
    }
  }
  HWND found = GetNextDlgTabItem(w.hWnd, hCtrl, lPrevious);
  if ((!found || found == hCtrl) && WindowClass(hCtrl) == "Edit" && GetParent(w.hWnd)) {
    found = GetNextDlgTabItem(GetParent(w.hWnd), hCtrl, lPrevious);
  }
  w.hCtlFocus = found ? found : hCtrl;
  return found;
}

}  // namespace

void TWindow::GoNextCtrl(HWND hCtrl) {
  const HWND next = StepTabStop(*this, hCtrl, false);
  if (next && next != hCtrl) ::SetFocus(next);
}

void TWindow::GoPrevCtrl(HWND hCtrl) {
  const HWND previous = StepTabStop(*this, hCtrl, true);
  if (!previous || previous == hCtrl) return;
  // Stepping back onto a folder goes to the last control of its current page.
  PageContainer* const pages = AsPages(previous);
  const HWND inside = pages ? PageFocus(*pages, true) : nullptr;
  ::SetFocus(inside ? inside : previous);
}

void TWindow::HelpTopic() {
  HelpLink& help = Linked<HelpLink>();
  if (nHelpId) {
    help.HelpTopic(nHelpId);
  } else if (oWnd) {
    oWnd->HelpTopic();
  } else if (!help.TopicIsCurrent()) {
    help.HelpIndex();
  } else {
    help.ShowCurrentTopic();
  }
}

Answer TWindow::KeyDown(int nKey, LPARAM nFlags) {
  if (nKey == VK_TAB && oWnd) {
    if (ShiftHeld()) {
      oWnd->GoPrevCtrl(hWnd);
    } else {
      oWnd->GoNextCtrl(hWnd);
    }
    return Answer::Number(0);
  }
  if ((nKey == VK_F4 || nKey == VK_F6) && ControlHeld() && oWnd &&
      oWnd->ClassName() == "TMDICHILD") {
    oWnd->KeyDown(nKey, nFlags);
    return Answer::Number(0);
  }
  if (const auto action = SETKEY(nKey)) {
    action(this);
    return Answer::Number(0);
  }
  if (nKey == VK_F1) {
    HelpTopic();
    return Answer::Number(0);
  }
  if (OnKeyDown) OnKeyDown(*this, nKey, nFlags);
  if (bKeyDown) return bKeyDown(nKey, nFlags);
  if (oWnd && (GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD)) return oWnd->KeyDown(nKey, nFlags);
  return Answer::Pass();
}

Answer TWindow::KeyUp(int, LPARAM) { return Answer::Pass(); }

Answer TWindow::KeyChar(int nKey, LPARAM nFlags) {
  if (nFlags & 0x01000000) {
    if (const auto action = SETKEY(nKey)) {
      action(this);
      return Answer::Number(0);
    }
  }
  if (bKeyChar) return bKeyChar(nKey, nFlags);
  if (nKey == VK_ESCAPE && oWnd) return oWnd->KeyChar(nKey, nFlags);
  return Answer::Pass();
}

Answer TWindow::Command(WPARAM nWParam, LPARAM nLParam) {
  const int code = kit::HiWord(nWParam);
  const int id = kit::LoWord(nWParam);
  const HWND hCtl = reinterpret_cast<HWND>(nLParam);
  if (oPopup) {
    oPopup->Command(id);
    return Answer::Pass();
  }
  if (!hCtl && oMenu) {
    oMenu->Command(id);
    return Answer::Pass();
  }
  // The zip orders carry a pointer in lParam, not a control: they are told apart first.
  if (nWParam == kUnZip || nWParam == kZip) {
    const auto& zip = nWParam == kZip ? bZip : bUnZip;
    if (zip) zip(nLParam);
    return Answer::Pass();
  }
  if (hCtl) {
    if (code == kCodeClicked) return Answer::Number(SendMessageA(hCtl, kit::KM_CLICK, 0, 0));
    if (code == kCodeCloseUp) return Answer::Number(SendMessageA(hCtl, kit::KM_CLOSEUP, 0, 0));
    if (code == kCodeSelChange) return Answer::Number(SendMessageA(hCtl, kit::KM_CHANGE, 0, 0));
    if (code == kCodeDropDown) {
      SendMessageA(hCtl, kit::REGISTERWINDOWMESSAGE("FM_OPENUP"), 0, 0);
      return Answer::Pass();
    }
  }
  return Answer::Pass();
}

Answer TWindow::SysCommand(WPARAM nType, int, int) {
  if (nType == SC_KEYMENU) {
    if (const auto action = SETKEY(VK_F10)) {
      action(this);
      return Answer::Number(0);
    }
  }
  if (nType < 61440 && oSysMenu) {
    oSysMenu->Command(static_cast<int>(nType));
    return Answer::Pass();
  }
  // The one close path: End asks bValid and posts WM_CLOSE itself, so the default processing
  // must not send a second one.
  if (nType == SC_CLOSE || nType == kScClose2) {
    End();
    return Answer::Number(0);
  }
  return Answer::Pass();
}

Answer TWindow::Timer(UINT_PTR nId, LPARAM) {
  return kit::RunTimer(hWnd, nId) ? Answer::Number(0) : Answer::Pass();
}

namespace {

// The scroll codes of a window's own bar or of a scroll-bar control.
Answer Scroll(WindowScrollBar* bar, WPARAM nWParam, LPARAM nLParam) {
  const int code = kit::LoWord(nWParam);
  // The thumb position is the unsigned high word (a range may reach 65535).
  const int pos = kit::HiWord(nWParam);
  if (code == SB_ENDSCROLL) return Answer::Number(0);
  if (nLParam == 0) {
    if (!bar) return Answer::Number(0);
    switch (code) {
      case SB_LINEUP:
        bar->GoUp();
        break;
      case SB_LINEDOWN:
        bar->GoDown();
        break;
      case SB_PAGEUP:
        bar->PageUp();
        break;
      case SB_PAGEDOWN:
        bar->PageDown();
        break;
      case SB_THUMBPOSITION:
        bar->ThumbPos(pos);
        break;
      case SB_THUMBTRACK:
        bar->ThumbTrack(pos);
        break;
      default:
        break;
    }
    return Answer::Number(0);
  }
  const HWND hCtl = reinterpret_cast<HWND>(nLParam);
  static constexpr UINT kMessages[] = {kit::KM_LINEUP,   kit::KM_LINEDOWN, kit::KM_PAGEUP,
                                       kit::KM_PAGEDOWN, kit::KM_THUMBPOS, kit::KM_THUMBTRACK};
  if (code >= 0 && code <= 5) {
    SendMessageA(hCtl, kMessages[code], code >= 4 ? static_cast<WPARAM>(pos) : 0, 0);
  }
  return Answer::Number(0);
}

}  // namespace

Answer TWindow::VScroll(WPARAM w, LPARAM l) { return Scroll(oVScroll.get(), w, l); }
Answer TWindow::HScroll(WPARAM w, LPARAM l) { return Scroll(oHScroll.get(), w, l); }

Answer TWindow::InitMenuPopup(HMENU hMenu, int, bool lSysMenu) {
  if (lSysMenu) {
    if (oSysMenu) oSysMenu->Initiate(hMenu);
  } else if (oPopup && oPopup->hMenu() == hMenu) {
    oPopup->Initiate(hMenu);
  } else if (oMenu) {
    oMenu->Initiate(hMenu);
  }
  return Answer::Pass();
}

Answer TWindow::MenuSelect(int nId, int nFlags, HMENU hMenu) {
  EndToolTip();
  kit::SYSREFRESH();
  WindowMenu* menu = oPopup ? oPopup.get() : oMenu.get();
  if (!(nFlags == -1 && !hMenu) && menu) SetMsg(menu->ItemMessage(nId));
  if (bMenuSelect) bMenuSelect(menu, nId, nFlags, hMenu);
  return Answer::Pass();
}

Answer TWindow::MenuChar(int nChar, int, HMENU hMenu) {
  WindowMenu* menu = oPopup ? oPopup.get() : oMenu.get();
  if (!menu) return Answer::Number(0);
  const Answer answer = menu->MenuChar(nChar, hMenu);
  return answer.IsNumber() ? answer : Answer::Number(0);
}

Answer TWindow::Notify(int nIdCtrl, NMHDR* pNMHdr) {
  if (bNotify) return bNotify(nIdCtrl, pNMHdr);
  if (!pNMHdr) return Answer::Pass();
  constexpr int kSelChanged = 103;
  constexpr int kTreeSelChanged = -402;   // a tree view's new selection
  constexpr int kDateTimeChanged = -759;  // a date picker's change
  const int code = static_cast<int>(pNMHdr->code);
  if (code != kSelChanged && code != kTreeSelChanged && code != kDateTimeChanged) {
    return Answer::Pass();
  }
  const auto sender = OWNDFROMHWND(pNMHdr->hwndFrom);
  auto* const receiver = dynamic_cast<NotifyReceiver*>(sender.get());
  if (!receiver) return Answer::Pass();
  if (code == kDateTimeChanged) {
    receiver->Changed();
  } else {
    receiver->SelChanged();
  }
  return Answer::Pass();
}

void TWindow::Update() {
  for (const auto& ctrl : aControls) {
    if (!ctrl) continue;
    if (const auto* control = dynamic_cast<const TControl*>(ctrl.get());
        control && control->lUpdate) {
      ctrl->Refresh();
    }
    if (PageContainer* const pages = AsPages(ctrl.get())) pages->UpdatePages();
  }
}

Answer TWindow::Help(WPARAM, LPARAM) { return Answer::Pass(); }

Answer TWindow::GetMinMaxInfo(MINMAXINFO* pInfo) {
  if (!aMinMaxInfo || !pInfo) return Answer::Pass();
  pInfo->ptMinTrackSize = aMinMaxInfo->ptMinTrackSize;
  pInfo->ptMaxTrackSize = aMinMaxInfo->ptMaxTrackSize;
  return Answer::Number(0);
}

Answer TWindow::QueryDragIcon() {
  return oIcon ? Answer::Number(reinterpret_cast<intptr_t>(oIcon->hIcon())) : Answer::Pass();
}

Answer TWindow::LButtonDown(int nRow, int nCol, WPARAM f) {
  return bLClicked ? bLClicked(nRow, nCol, f) : Answer::Pass();
}

Answer TWindow::LButtonUp(int nRow, int nCol, WPARAM f) {
  if (OnClick) OnClick(*this, nRow, nCol);
  return bLButtonUp ? bLButtonUp(nRow, nCol, f) : Answer::Pass();
}

Answer TWindow::LDblClick(int nRow, int nCol, WPARAM f) {
  return bLDblClick ? bLDblClick(nRow, nCol, f) : Answer::Pass();
}

Answer TWindow::RButtonDown(int nRow, int nCol, WPARAM f) {
  if (bRClicked) bRClicked(nRow, nCol, f, this);
  return Answer::Pass();
}

Answer TWindow::RButtonUp(int nRow, int nCol, WPARAM f) {
  if (bRButtonUp) bRButtonUp(nRow, nCol, f);
  return Answer::Pass();
}

Answer TWindow::MButtonDown(int nRow, int nCol, WPARAM f) {
  if (bMButtonDown) bMButtonDown(nRow, nCol, f);
  return Answer::Pass();
}

Answer TWindow::MButtonUp(int nRow, int nCol, WPARAM f) {
  if (bMButtonUp) bMButtonUp(nRow, nCol, f);
  return Answer::Pass();
}

Answer TWindow::DropFiles(HDROP hNewDrop) {
  // The previous package has been read by now: it is finished before the new one is kept, so
  // that only the last one waits for Destroy.
  if (hDrop && hDrop != hNewDrop) DragFinish(hDrop);
  hDrop = hNewDrop;
  if (!bDropFiles) return Answer::Pass();
  POINT at{};
  DragQueryPoint(hDrop, &at);
  std::vector<std::string> files;
  const UINT count = DragQueryFileA(hDrop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    char name[MAX_PATH]{};
    DragQueryFileA(hDrop, i, name, MAX_PATH);
    files.emplace_back(name);
  }
  bDropFiles(at.x, at.y, files);
  return Answer::Pass();
}

Answer TWindow::DropOver(int nRow, int nCol, WPARAM nKeyFlags) {
  if (bDropOver) return bDropOver(nRow, nCol, nKeyFlags, GETDROPINFO());
  return Answer::Pass();
}

Answer TWindow::DdeInitiate(HWND hWndClient, int nApp, int nTopic) {
  const std::optional<bool> accept =
      bDdeInit ? bDdeInit(hWndClient, nApp, nTopic) : std::optional<bool>();
  if (!accept || *accept) {
    SendMessageA(hWndClient, WM_DDE_ACK, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(nApp, nTopic));
  }
  return Answer::Pass();
}

Answer TWindow::DdeExecute(WPARAM nWParam, LPARAM nLParam) {
  return bDdeExecute ? bDdeExecute(nWParam, nLParam) : Answer::Pass();
}

Answer TWindow::KitMessage(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == kit::KM_DROPOVER) {
    return DropOver(kit::LoWord(nLParam), kit::HiWord(nLParam), nWParam);
  }
  if (nMsg == kit::KM_CHANGEFOCUS) {
    const auto focus = oCtlFocus.lock();
    ::SetFocus(focus && focus->hWnd ? focus->hWnd : hWnd);
    return Answer::Number(0);
  }
  return Answer::Pass();
}

}  // namespace window
