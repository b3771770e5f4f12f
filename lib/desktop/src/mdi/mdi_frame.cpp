/*
 * Runs the MDI main window: it creates the window with its menu and client, shares out the space,
 * and switches menus, looks and full screen. New works in a fixed order of window, menu, then
 * client, because the client takes its window-list popup from the menu already on the frame.
 * Resizing, child focus and full-screen changes lead to Layout, which works out the places afresh
 * from the client area, oWndActive, lFullScreen and lMosaico. The newest frame is reachable
 * through GETWNDFRAME, which does not own it.
 */
#include "desktop/mdi_frame.h"

#include <algorithm>

#include "base/process_state.h"
#include "controls/tc5tooltip.h"
#include "controls/tcolors.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "desktop/desktop_tabs.h"
#include "desktop/left_panel.h"
#include "desktop/main_layout.h"
#include "desktop/mdi_child.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_desktop_host.h"
#include "desktop/window_geometry.h"
#include "kit/message_loop.h"
#include "kit/window_glue.h"
#include "menus/menu_builder.h"
#include "menus/tmenu.h"
#include "menus/tsplitterex.h"
#include "window/menu_bar.h"
#include "window/window_table.h"
#include "xbase/area_guard.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace desktop {
namespace {

// Given to all four edges when a caller leaves out even one of them.
constexpr int kDefaultPosition = 32768;
constexpr COLORREF kDarkMenuColour = 3487029;  // 53 in each channel
// Identifier of the menu item that SetMenu removes when the dark look is off.
constexpr int kFillerItem = 99999;

// Points to the newest frame without keeping it alive. New sets it, and the destructor clears it.
TMdiFrame*& LastFrame() {
  static TMdiFrame* frame = nullptr;
  return frame;
}

bool& FullScreenKeyOn() {
  static bool on = false;
  return on;
}

// The frame's class procedure: Windows' MDI frame processing with the client kept in the
// window's extra bytes.
LRESULT CALLBACK MdiFrameClassProc(HWND hWnd, UINT nMsg, WPARAM w, LPARAM l) {
  // Windows zeroes the extra bytes, so until New stores the client here DefFrameProcA gets a null
  // client.
  const auto client = reinterpret_cast<HWND>(GetWindowLongPtrA(hWnd, 0));
  return DefFrameProcA(hWnd, client, nMsg, w, l);
}

HWND FrameBarHandle(const std::shared_ptr<window::ButtonBar>& bar) {
  window::TWindow* w = bar ? bar->Window() : nullptr;
  return w ? w->hWnd : nullptr;
}

// The slot is a weak reference, so a window that has since died counts as no window on that side.
HWND FrameAlignedHandle(const std::weak_ptr<window::TWindow>& slot) {
  const auto w = slot.lock();
  return w ? w->hWnd : nullptr;
}

void ShowOrHide(window::TWindow* w, bool lShow) {
  if (!w || !w->hWnd) return;
  ShowWindow(w->hWnd, lShow ? SW_SHOW : SW_HIDE);
}

// Counts the top-level entries of the bar, with 0 for a missing menu or handle.
int MenuItemCount(const std::shared_ptr<window::WindowMenu>& oMenu) {
  return oMenu && oMenu->hMenu() ? GetMenuItemCount(oMenu->hMenu()) : 0;
}

}  // namespace

MdiDesktopHost& MdiDesktopHost::Production() {
  static MdiDesktopHost none;
  return none;
}

void TMdiFrame::Register(UINT nClassStyle) {
  // The assignment inside the call also stores the window colour in nClrPane, which New later
  // passes on to the client.
  if (!oBrush) oBrush = kit::TBrush::Solid(nClrPane = GetSysColor(COLOR_WINDOW));
  kit::WindowClassSpec spec;
  spec.cClassName = ClassName();
  spec.nStyle = nClassStyle | CS_DBLCLKS;
  // Room for one handle: New writes the client there and MdiFrameClassProc reads it back.
  spec.nWndExtra = sizeof(LONG_PTR);
  spec.hIcon = oIcon ? oIcon->hIcon() : nullptr;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // Win32 takes a system colour index plus one in place of a brush handle.
  spec.hBrush = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  spec.pWndProc = MdiFrameClassProc;
  kit::EnsureWindowClass(spec);
}

std::shared_ptr<TMdiFrame> TMdiFrame::New(const MdiFrameArgs& a) {
  auto frame = std::make_shared<TMdiFrame>();
  window::WindowArgs args;
  // The position counts only when all four edges are given; a partial one is dropped as a whole.
  if (a.nTop && a.nLeft && a.nBottom && a.nRight) {
    args.nTop = *a.nTop;
    args.nLeft = *a.nLeft;
    args.nBottom = *a.nBottom;
    args.nRight = *a.nRight;
    args.lPixel = a.lPixel;
  } else {
    args.nTop = args.nLeft = args.nBottom = args.nRight = kDefaultPosition;
    args.lPixel = true;
  }
  args.cTitle = a.cTitle;
  args.nStyle = a.nStyle ? a.nStyle : WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  args.oBrush = a.oBrush;
  if (!a.cIcon.empty()) {
    // cIcon may name a file on disk; if there is no such file, it is passed on as a name instead.
    const bool file = xb::FileExists(a.cIcon);
    args.oIcon = kit::TIcon::New(file ? "" : a.cIcon, file ? a.cIcon : "");
  }
  args.nClrFore = a.nClrFore;
  args.nClrBack = a.nClrBack;
  args.lVScroll = a.lVScroll;
  args.lHScroll = a.lHScroll;
  std::shared_ptr<window::WindowMenu> menu = a.oMenu;
  if (!menu) {
    menus::MENUBEGIN();
    menu = menus::MENUEND();
  }
  // Picks the popup that will list the children, counted from 1. A caller's menu with five entries
  // gives 5 - 1 = 4, the last but one, and a menu with a single entry still gives 1. The menu
  // built here for want of one gives 2.
  frame->nMenuInfo =
      a.nMenuInfo ? a.nMenuInfo : (a.oMenu ? std::max(1, MenuItemCount(menu) - 1) : 2);
  frame->Init(args);
  if (!frame->hWnd) return nullptr;
  // Must come before the client is made, since TMdiClient::New looks up its popup in the bar on
  // this window.
  frame->SetMenu(menu, frame->nMenuInfo);
  frame->oWndClient = TMdiClient::New(*frame, frame->nMenuInfo, 1, a.lVScroll, a.lHScroll);
  // A client that could not be made does not fail the frame, which is why the methods below test
  // oWndClient.
  if (frame->oWndClient) {
    SetWindowLongPtrA(frame->hWnd, 0, reinterpret_cast<LONG_PTR>(frame->oWndClient->hWnd));
    frame->oWndClient->SetColor(frame->nClrText, frame->nClrPane);
    kit::SetMdiClient(frame->oWndClient->hWnd);
  }
  if (frame->oIcon) {
    SendMessageA(frame->hWnd, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(frame->oIcon->hIcon()));
  }
  LastFrame() = frame.get();
  window::SETWNDDEFAULT(frame.get());
  return frame;
}

TMdiFrame::~TMdiFrame() {
  // A newer frame may have taken the slot, and destroying an older one must not wipe it.
  if (LastFrame() == this) LastFrame() = nullptr;
}

std::shared_ptr<TMdiChild> TMdiFrame::ChildNew(const window::WindowArgs& args) {
  return oWndClient ? oWndClient->ChildNew(args) : nullptr;
}
void TMdiFrame::Cascade() {
  if (oWndClient) oWndClient->Cascade();
}
// With no client there is nothing to close, which counts as success.
bool TMdiFrame::CloseAll() { return !oWndClient || oWndClient->lCloseAll(); }
void TMdiFrame::IconizeAll() {
  if (oWndClient) oWndClient->IconizeAll();
}
void TMdiFrame::Tile(bool lHorizontal) {
  if (oWndClient) oWndClient->Tile(lHorizontal);
}
void TMdiFrame::ArrangeIcons() {
  if (oWndClient) oWndClient->ArrangeIcons();
}
void TMdiFrame::NextWindow() {
  if (oWndClient) oWndClient->NextWindow();
}
void TMdiFrame::PrevWindow() {
  if (oWndClient) oWndClient->PrevWindow();
}
void TMdiFrame::Select(int n) {
  if (oWndClient) oWndClient->Select(n);
}
void TMdiFrame::Open() {
  if (bOnOpen) bOnOpen(*this);
}

window::Answer TMdiFrame::ReSize(int nSizeType, int nWidth, int nHeight) {
  TWindow::ReSize(nSizeType, nWidth, nHeight);
  Layout(false);
  // Answering 0 keeps DefFrameProc from handling WM_SIZE, where it would stretch the client over
  // the whole frame and undo Layout.
  return window::Answer::Number(0);
}

// Places the client first and everything else within the area it ends up with. Outside the 07 look
// it stops after the client. lHide hides each tile while it moves and matters only for tiled
// children.
void TMdiFrame::Layout(bool lHide) {
  if (!oWndClient || !oWndClient->hWnd) return;
  if (!lFullScreen) {
    // The button bar takes the top edge when there is one; otherwise the window in the top slot
    // does.
    const HWND top = oBar ? FrameBarHandle(oBar) : FrameAlignedHandle(oTop);
    WNDADJCLIENT(oWndClient->hWnd, top, FrameAlignedHandle(oBottom), FrameAlignedHandle(oLeft),
                 FrameAlignedHandle(oRight), true);
  } else {
    RECT area{};
    GetClientRect(hWnd, &area);
    MoveWindow(oWndClient->hWnd, 0, 0, area.right, area.bottom, TRUE);
  }
  if (!base::LLOOK07()) return;
  RECT r{};
  GetClientRect(oWndClient->hWnd, &r);
  const auto& children = oWndClient->aWnd;
  const int n = static_cast<int>(children.size());
  int x = lFullScreen || window::LBLACKLOOK() ? 0 : SplitterRightEdge();
  DesktopTabs* tabs = OTABSWNDS();
  const int h = tabs ? tabs->Control().nHeight() : 0;
  if (tabs && tabs->Control().hWnd) {
    window::TWindow& strip = tabs->Control();
    if (tabs->ItemCount() == 0 || lFullScreen) {
      strip.Hide();
    } else {
      // For a client area of 1000 by 600, a splitter edge at 206 and a strip height of 24, the
      // strip goes to 206, 576 and is 794 wide.
      MoveWindow(strip.hWnd, x, r.bottom - h, r.right - x, h, TRUE);
      strip.Show();
    }
  }
  MdiDesktopHost& host = DesktopHost();
  if (host.Hosted(*this)) {
    // Asks Windows for the real visibility, so the desktop page reaches the bottom when the strip
    // was hidden just above.
    const bool stripShown = tabs && tabs->Control().hWnd && IsWindowVisible(tabs->Control().hWnd);
    host.Place(*this, r.top - 1, x, (r.right - r.left) - x, r.bottom - (stripShown ? h : 0));
  }
  if (oWndActive) {
    menus::TSplitterEx* split = OSPLIT();
    // Worked out again for the children, which keep clear of the panel only while the splitter is
    // really visible.
    x = OPANELLEFT() && split && split->hWnd && IsWindowVisible(split->hWnd) ? SplitterRightEdge()
                                                                             : 0;
    if (lMosaico && n > 0) {
      // Whole-number division: with 576 free and three children each tile is 192 high, starting at
      // 0, 192 and 384. Pixels left over stay unused at the end.
      const int tileHeight = lMosaicoHorizontal ? (r.bottom - h) / n : r.bottom - h;
      const int tileWidth = lMosaicoHorizontal ? r.right - x : (r.right - x) / n;
      int y = 0;
      for (const auto& child : children) {
        if (!child->hWnd) continue;
        if (lHide) ShowWindow(child->hWnd, SW_HIDE);
        // Each tile starts one pixel early and is one larger, so neighbouring borders overlap
        // instead of doubling.
        MoveWindow(child->hWnd, x - 1, y - 1, tileWidth + 1, tileHeight + 1, TRUE);
        if (lHide) ShowWindow(child->hWnd, SW_SHOW);
        if (lMosaicoHorizontal) {
          y += tileHeight;
        } else {
          x += tileWidth;
        }
      }
    } else {
      for (const auto& child : children) {
        if (!child->hWnd) continue;
        // Every child with a window gets the full area, with its borders pushed one pixel outside.
        // With x 206 and r.right 1000 it starts at 205 and is 796 wide. Only the active child is
        // repainted, as the others lie behind it.
        MoveWindow(child->hWnd, x - 1, -1, (r.right - x) + 2, (r.bottom - h) + 2,
                   child.get() == oWndActive);
      }
    }
  }
  if (menus::TSplitterEx* split = OSPLIT(); split && split->hWnd) {
    RECT s{};
    GetWindowRect(split->hWnd, &s);
    MapWindowPoints(nullptr, GetParent(split->hWnd), reinterpret_cast<POINT*>(&s), 2);
    // The splitter keeps its x and width and takes the client's height; the panel then fills the
    // space from 0 to the splitter's left edge.
    MoveWindow(split->hWnd, s.left, s.top, s.right - s.left, r.bottom, TRUE);
    if (window::TWindow* panel = OPANELLEFT(); panel && panel->hWnd) {
      MoveWindow(panel->hWnd, 0, 0, s.left, r.bottom, TRUE);
    }
  }
}

window::Answer TMdiFrame::Command(WPARAM nWParam, LPARAM nLParam) {
  // Children get identifiers from 1 upwards, as New passes 1 for the first, so menu commands of
  // the program need 100 or more to reach TWindow::Command.
  if (LOWORD(nWParam) < 100) return window::Answer::Pass();  // the MDI window list
  return TWindow::Command(nWParam, nLParam);
}

void TMdiFrame::SetMenu(std::shared_ptr<window::WindowMenu> oNewMenu, int nInfo) {
  if (!oNewMenu) return;
  // Without a position the entry count is used, which means the last popup, because positions
  // count from 1.
  if (nInfo <= 0) nInfo = MenuItemCount(oNewMenu);
  // The first menu is put straight on the window, as New calls this before the client exists, and
  // is remembered as the one to return to when a child with its own menu loses activation. Later
  // menus go through the client so that Windows moves the child list along with them.
  if (!lMenuSet_) {
    lMenuSet_ = true;
    oMenu = oNewMenu;
    oMenuStart = oNewMenu;
    ::SetMenu(hWnd, oNewMenu->hMenu());
    kit::SetAccelerators(hWnd, oNewMenu->hAccelerators());
  } else {
    oMenu = oNewMenu;
    if (oWndClient) oWndClient->SetMenu(*oNewMenu, nInfo);
  }
  if (base::LLOOK07() && oMenu && oMenu->hMenu()) {
    window::RESETMENUMETRICS(oMenu->hMenu());
    if (window::LBLACKLOOK()) {
      controls::ACTIVATECOLOR(kDarkMenuColour);
      oMenu->SetHeightMenuBar(32);
      window::SETCOLORMENUBAR(hWnd, oMenu->hMenu(), kDarkMenuColour);
    } else {
      oMenu->DelMenuItem(kFillerItem);
      window::SETCOLORMENUBAR(hWnd, oMenu->hMenu(), 0xFFFFFF);
    }
  }
  DrawMenuBar(hWnd);
  if (oFavorBar) oFavorBar->Refresh();
}

window::Answer TMdiFrame::GotFocus(HWND) {
  lFocused = true;
  if (bGotFocus) bGotFocus(hWnd);
  return window::Answer::Pass();
}

// Looks up the current user's LOOK2010 field. A missing table, a failed open, no index order, an
// unknown user or a missing field each give false, the light look.
bool ReadUserDarkLook() {
  const std::string path = base::CPATHSTART() + "Usuarios";
  if (!xb::FileExists(path + ".dbf")) return false;
  // Declared before the table is opened, so it is destroyed after the table has been closed.
  const xb::AreaGuard keep;
  if (!base::LNETUSE(path, {.seconds = 3, .alias = "_Usuarios", .order = 1})) return false;
  xb::WorkArea& table = xb::Areas().Current();
  bool dark = false;
  if (table.order() && table.Seek(xb::Value(base::CCODUSER()))) {
    if (const int pos = table.FieldPos("LOOK2010"); pos > 0) {
      const xb::Value value = table.FieldGet(pos);
      dark = value.IsTrue();
    }
  }
  table.Close();
  return dark;
}

void TMdiFrame::Activate(const window::ActivateArgs& args) {
  if (base::LLOOK07()) {
    CREALEFT();
    SetBlackLook(ReadUserDarkLook(), true);
  }
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  MINMAXINFO info{};
  info.ptReserved = {w, h};
  info.ptMaxSize = {0, 0};
  info.ptMaxPosition = {800, 600};
  info.ptMinTrackSize = {800, 600};
  info.ptMaxTrackSize = {w, h};
  aMinMaxInfo = info;
  TWindow::Activate(args);
}

window::Answer TMdiFrame::HandleEvent(UINT nMsg, WPARAM w, LPARAM l) {
  if (nMsg == WM_SETTINGCHANGE) {
    for (const auto& win : window::GETALLWIN()) {
      // Bars get the message with both parameters zero, not the original values.
      if (win && win->hWnd && win->ClassName() == "TBAR") SendMessageA(win->hWnd, nMsg, 0, 0);
    }
    return window::Answer::Number(0);
  }
  if (nMsg == WM_ACTIVATEAPP) {
    // w is nonzero when the program gains activation, so tool windows vanish while another program
    // is in front and come back with this one.
    for (window::TWindow* tool : controls::ToolWindows()) ShowOrHide(tool, w != 0);
  }
  return TWindow::HandleEvent(nMsg, w, l);
}

bool TMdiFrame::End() {
  MdiDesktopHost& host = DesktopHost();
  if (lDashBoard && host.Hosted(*this)) host.Unlock();
  if (!lValid()) return false;
  // Children may refuse one by one. The frame then stays open, though those already closed are not
  // brought back.
  if (oWndClient && !oWndClient->lCloseAll()) return false;
  // Posted, so the window still exists when this returns true and goes only once the queue reaches
  // the message.
  PostMessageA(hWnd, WM_CLOSE, 0, 0);
  return true;
}

void TMdiFrame::FullScreen() {
  char cls[32] = {};
  GetClassNameA(GetActiveWindow(), cls, sizeof cls);
  // "#32770" is the Windows class of dialog boxes; the switch is ignored while one is active.
  if (std::string(cls) == "#32770") return;
  menus::TSplitterEx* split = OSPLIT();
  window::TWindow* panel = OPANELLEFT();
  DesktopTabs* tabs = OTABSWNDS();
  window::TWindow* strip = tabs ? &tabs->Control() : nullptr;
  if (!lFullScreen) {
    // Kept for the way back, and measured before the window is moved over the screen.
    GetWindowRect(hWnd, &rcSaved_);
    RECT desk{};
    GetClientRect(GetDesktopWindow(), &desk);
    MoveWindow(hWnd, desk.left, desk.top, desk.right - desk.left, desk.bottom - desk.top, TRUE);
    // The menu waits in oXMenu while the window has none, and its being set is what tells the way
    // back to restore it.
    oXMenu = oMenu;
    oMenu.reset();
    ::SetMenu(hWnd, nullptr);
    ShowOrHide(panel, false);
    ShowOrHide(split, false);
    if (oBar) oBar->Hide();
    if (window::LBLACKLOOK() && oFavorBar) oFavorBar->Hide();
    ShowOrHide(strip, false);
    // Must be set before Layout, which otherwise would still leave room for the bars and the
    // panel.
    lFullScreen = true;
    QUITARESTILO(hWnd, WS_CAPTION);
    Layout();
  } else {
    MoveWindow(hWnd, rcSaved_.left, rcSaved_.top, rcSaved_.right - rcSaved_.left,
               rcSaved_.bottom - rcSaved_.top, TRUE);
    if (oXMenu) {
      oMenu = oXMenu;
      oXMenu.reset();
      ::SetMenu(hWnd, oMenu->hMenu());
    }
    // In the dark look the panel, splitter and button bar stay hidden, and only the favourites bar
    // returns.
    if (!window::LBLACKLOOK()) {
      ShowOrHide(panel, true);
      ShowOrHide(split, true);
      if (oBar) oBar->Show();
    } else if (oFavorBar) {
      oFavorBar->Show();
    }
    ShowOrHide(strip, true);
    lFullScreen = false;
    SUMARESTILO(hWnd, WS_CAPTION);
    // Placed a second time because the caption changes after the first move; Layout then works
    // from the final size.
    MoveWindow(hWnd, rcSaved_.left, rcSaved_.top, rcSaved_.right - rcSaved_.left,
               rcSaved_.bottom - rcSaved_.top, TRUE);
    Layout();
  }
}

TMdiFrame* GETWNDFRAME() { return LastFrame(); }

// Called without a value it only reports the present setting; with one it installs or removes the
// F11 key as well.
bool CANFULLSCREEN(std::optional<bool> lOn) {
  if (lOn) {
    FullScreenKeyOn() = *lOn;
    if (*lOn) {
      window::SETKEY(VK_F11, [](window::TWindow*) {
        // The frame is looked up at each key press, so the key keeps working after the frame is
        // replaced and does nothing when there is none.
        if (TMdiFrame* frame = GETWNDFRAME()) frame->FullScreen();
      });
    } else {
      window::SETKEY(VK_F11, nullptr);
    }
  }
  return FullScreenKeyOn();
}

void SETDASHBOARDOFF() {
  if (TMdiFrame* frame = GETWNDFRAME()) frame->lDashBoard = false;
}

// True as soon as one open child is not active; without a frame, client or children it is false.
bool LHAYVENTANASINACTIVAS() {
  TMdiFrame* frame = GETWNDFRAME();
  if (!frame || !frame->oWndClient) return false;
  return std::any_of(frame->oWndClient->aWnd.begin(), frame->oWndClient->aWnd.end(),
                     [](const auto& child) { return !child->lActive; });
}

}  // namespace desktop
