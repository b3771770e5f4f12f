/*
 * Wraps the Windows MDICLIENT window and owns the list of open children. Commands on children go
 * out as WM_MDI messages, while aWnd maps the handles Windows reports back to objects and keeps
 * those objects alive. ChildNew creates and focuses a child, and ChildClose destroys the window
 * before it takes the child off the list. The client also receives two registered messages, one
 * carrying text for the desktop page and one switching full screen.
 */
#include "desktop/mdi_client.h"

#include <algorithm>

#include "desktop/desktop_messages.h"
#include "desktop/mdi_child.h"
#include "desktop/mdi_desktop_host.h"
#include "desktop/mdi_frame.h"
#include "kit/message_loop.h"
#include "window/window_scroll_bar.h"
#include "window/window_table.h"

namespace desktop {

std::shared_ptr<TMdiClient> TMdiClient::New(TMdiFrame& oFrame, int nMenuInfo, int nFirstId,
                                            bool lVScroll, bool lHScroll) {
  auto client = std::make_shared<TMdiClient>();
  client->oFrame = &oFrame;
  client->oWnd = &oFrame;
  client->nId = 1;
  client->nStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | MDIS_ALLCHILDSTYLES |
                   (lVScroll ? WS_VSCROLL : 0) | (lHScroll ? WS_HSCROLL : 0);
  CLIENTCREATESTRUCT data{};
  const HMENU bar = GetMenu(oFrame.hWnd);
  // nMenuInfo counts popups from 1 and GetSubMenu from 0, so 2 picks index 1. The bar is read from
  // the frame's window, which must have its menu before this runs.
  data.hWindowMenu = bar && nMenuInfo >= 1 ? GetSubMenu(bar, nMenuInfo - 1) : nullptr;
  data.idFirstChild = static_cast<UINT>(nFirstId);
  // Made with no size; the frame's Layout gives it its place.
  client->hWnd = CreateWindowExA(0, "MDICLIENT", nullptr, client->nStyle, 0, 0, 0, 0, oFrame.hWnd,
                                 reinterpret_cast<HMENU>(1), GetModuleHandleA(nullptr), &data);
  if (!client->hWnd) {
    window::WNDCREATEERROR("MDICLIENT", "");
    return nullptr;
  }
  client->Link();
  client->GetFont();
  // A registered message has the same number in each process that registers the same string, which
  // lets other programs send these two.
  client->EventNotificationMessage = REGISTERWINDOWMESSAGEU(std::string(kEventMessage));
  client->F11PressedNotificationMessage = REGISTERWINDOWMESSAGEU(std::string(kF11Message));
  return client;
}

void TMdiClient::Tile(bool lHorizontal) {
  SendMsg(WM_MDITILE, lHorizontal ? MDITILE_HORIZONTAL : MDITILE_VERTICAL);
}
void TMdiClient::Cascade() { SendMsg(WM_MDICASCADE); }
void TMdiClient::ArrangeIcons() { SendMsg(WM_MDIICONARRANGE); }
void TMdiClient::NextWindow() { SendMsg(WM_MDINEXT, 0, 1); }
void TMdiClient::PrevWindow() { SendMsg(WM_MDINEXT); }

// Null when no child is active, or when the active window is not on the list.
TMdiChild* TMdiClient::GetActive() {
  const auto active = reinterpret_cast<HWND>(SendMsg(WM_MDIGETACTIVE));
  for (const auto& child : aWnd) {
    if (active && child->hWnd == active) return child.get();
  }
  return nullptr;
}

void TMdiClient::Add(const std::shared_ptr<TMdiChild>& oChild) { aWnd.push_back(oChild); }

std::shared_ptr<TMdiChild> TMdiClient::ChildNew(const window::WindowArgs& args) {
  window::WindowArgs own = args;
  // Makes TMdiChild::New pick this client's frame, whatever parent the caller named.
  own.oWnd = oFrame;
  auto child = TMdiChild::New(own);
  if (child && child->hWnd) {
    ShowWindow(child->hWnd, SW_SHOW);
    child->SetFocus();
  }
  return child;
}

void TMdiClient::ChildActivate(TMdiChild& oChild) {
  SendMsg(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(oChild.hWnd));
}
void TMdiClient::ChildMaximize(TMdiChild& oChild) {
  SendMsg(WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(oChild.hWnd));
}
void TMdiClient::ChildRestore(TMdiChild& oChild) {
  SendMsg(WM_MDIRESTORE, reinterpret_cast<WPARAM>(oChild.hWnd));
}
void TMdiClient::ChildNext(TMdiChild& oChild, bool lPrev) {
  SendMsg(WM_MDINEXT, reinterpret_cast<WPARAM>(oChild.hWnd), lPrev ? 1 : 0);
}

void TMdiClient::ChildClose(TMdiChild& oChild) {
  const auto found = std::find_if(aWnd.begin(), aWnd.end(),
                                  [&](const auto& child) { return child.get() == &oChild; });
  // A child already off the list is ignored, so a repeated close does nothing.
  if (found == aWnd.end()) return;
  const std::shared_ptr<TMdiChild> keep = *found;  // alive until its window is gone
  if (oChild.hWnd) SendMsg(WM_MDIDESTROY, reinterpret_cast<WPARAM>(oChild.hWnd));
  // Searched again because handlers run by WM_MDIDESTROY may change aWnd and leave the found
  // iterator stale.
  aWnd.erase(std::find(aWnd.begin(), aWnd.end(), keep));
  window::SETWNDDEFAULT(nullptr);
  // The frame's pointer does not own the child and would dangle once the child is freed.
  if (oFrame && oFrame->oWndActive == &oChild) oFrame->oWndActive = nullptr;
}

// Closes from the newest child to the oldest and stops at the first refusal. Children closed
// before that stay closed, and the result is true only if the list ends up empty.
bool TMdiClient::lCloseAll() {
  while (!aWnd.empty()) {
    const std::shared_ptr<TMdiChild> last = aWnd.back();
    if (!last->End()) break;
    // A child that agreed is gone; one that agreed without closing is let go all the same.
    if (!aWnd.empty() && aWnd.back() == last) aWnd.pop_back();
    kit::SYSREFRESH();
  }
  return aWnd.empty();
}

void TMdiClient::IconizeAll() {
  for (const auto& child : aWnd) child->Iconize();
}

// Takes a position counted from 1. A number out of range sends a null handle instead of indexing
// past the list.
void TMdiClient::Select(int n) {
  if (n >= 1 && n <= static_cast<int>(aWnd.size())) {
    ChildActivate(*aWnd[static_cast<size_t>(n) - 1]);
  } else {
    SendMsg(WM_MDIACTIVATE, 0);
  }
}

void TMdiClient::SetMenu(window::WindowMenu& oMenu, int nPos) {
  const HMENU menu = oMenu.hMenu();
  // The second handle is the popup that Windows fills with the list of open children. nPos counts
  // from 1, so 3 means GetSubMenu index 2, and 0 means no such popup.
  SendMsg(WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
          reinterpret_cast<LPARAM>(menu && nPos >= 1 ? GetSubMenu(menu, nPos - 1) : nullptr));
  if (oFrame) {
    kit::SetAccelerators(oFrame->hWnd, oMenu.hAccelerators());
    // Windows does not redraw the bar after WM_MDISETMENU, so it has to be asked for.
    DrawMenuBar(oFrame->hWnd);
  }
}

void TMdiClient::Destroy() {
  // TMdiFrame::New gave this handle to the kit, so it is withdrawn before the window goes.
  kit::SetMdiClient(nullptr);
  TWindow::Destroy();
}

window::Answer TMdiClient::KeyDown(int nKey, LPARAM nFlags) {
  TMdiChild* active = GetActive();
  // The active child may be gone after a handled key, so nothing below uses it in that case.
  if (active && MdiChildKey(active->hWnd, nKey)) return window::Answer::Number(0);
  if (active && nKey == VK_RETURN) {
    SendMessageA(active->hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    return window::Answer::Number(0);
  }
  return TWindow::KeyDown(nKey, nFlags);
}

window::Answer TMdiClient::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  if (oFrame && oFrame->oMsgBar) oFrame->oMsgBar->SetMsg("");
  return TWindow::MouseMove(nRow, nCol, nKeyFlags);
}

window::Answer TMdiClient::HandleEvent(UINT nMsg, WPARAM w, LPARAM l) {
  // A failed registration leaves the number at 0, which would match WM_NULL; the first test rules
  // that out.
  if (EventNotificationMessage && nMsg == EventNotificationMessage) {
    const auto atom = static_cast<ATOM>(w);
    const std::string text = GETGLOBALATOMNAME(atom, static_cast<long long>(l));
    if (!text.empty()) {
      if (oFrame && DesktopHost().Hosted(*oFrame)) DesktopHost().Action(text);
      // Global atoms outlive the process that made them, so the receiver deletes the atom once its
      // text is read, even when no desktop page is hosted to act on it.
      GLOBALDELETEATOM(atom);
    }
  } else if (F11PressedNotificationMessage && nMsg == F11PressedNotificationMessage && oFrame) {
    oFrame->FullScreen();
    // Blocks this thread for a tenth of a second before the second layout; FullScreen has already
    // laid the window out once.
    Sleep(100);
    oFrame->Layout();
    kit::SYSREFRESH();
  }
  return TWindow::HandleEvent(nMsg, w, l);
}

}  // namespace desktop
