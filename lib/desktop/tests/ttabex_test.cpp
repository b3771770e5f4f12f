// The window tab strip on a host window, with plain windows for the MDI children and a recording
// frame: tab rectangles from the strip's font, overflow and arrows, closing tabs, zoom, the
// context menu's arrangements called by name, "Cerrar todas" stopping at a refusing window.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "controls/tcolors.h"
#include "menus/menu_paint.h"
#include "desktop/main_layout.h"
#include "desktop/ttabex.h"
#include "desktop_test_menus.h"
#include "kit/seam.h"
#include "kit/testing/capture.h"
#include "kit/testing/input.h"
#include "kit/testing/pump.h"
#include "kit/testing/watchdog.h"
#include "menus/tmenu.h"
#include "window/testing/host_window.h"
#include "window/window_persistence.h"
#include "window/window_table.h"
#include "window/testing/windows_test.h"

namespace {

using desktop::TTabEx;

// Stands in for the main frame that the strip talks to. Tests set the plain fields to choose its
// answers, and the calls that would change the frame are counted or listed instead.
struct RecordingFrame : desktop::TabsFrameLink {
  bool dashboard = false, tiles = false, cover = false;
  // Empty by default, so the strip is told that there is no splitter unless a test sets a
  // position.
  std::optional<int> splitter;
  std::vector<int> moves;
  int resizes = 0, shown = 0;
  window::TWindow* client = nullptr;
  bool HasDashboard() override { return dashboard; }
  void GoDashboard() override { ++shown; }
  std::optional<int> SplitterLeft() override { return splitter; }
  // Stores the position as well as listing it, so the next SplitterLeft reports the moved
  // splitter. The zoom test needs this to see whether a second fold would remember 15 in place of
  // 200.
  void MoveSplitter(int nLeft) override {
    splitter = nLeft;
    moves.push_back(nLeft);
  }
  void ResizeFrame() override { ++resizes; }
  bool Tiles() override { return tiles; }
  window::TWindow* MdiClient() override { return client; }
  bool CoverFlowShown() override { return cover; }
};

// Member order matters here: the override refers to frame_, so frame_ is declared first and
// destroyed after it. The windows in children_ and the host go before both, so a call they make to
// the frame while closing still finds it.
class TabStripTest : public window::testing::WindowsTest {
 protected:
  TabStripTest() : host_({.nTop = 20, .nLeft = 20, .nBottom = 220, .nRight = 620}) {}

  std::shared_ptr<TTabEx> MakeStrip(int nWidth) {
    auto strip = TTabEx::New({.nTop = 150, .oWnd = host_.get(), .nWidth = nWidth, .nHeight = 26});
    // Each strip starts with no tab selected; options count from 1.
    strip->nOption = 0;
    return strip;
  }
  // A window standing for an MDI child, with its tab on the strip.
  std::shared_ptr<window::TWindow> OpenChild(TTabEx& strip, const std::string& cTitle) {
    auto child =
        window::TWindow::New({.nTop = 1, .nLeft = 1, .nBottom = 5, .nRight = 20, .cTitle = cTitle});
    // The strip gets a raw pointer, while children_ holds a shared owner. The window object thus
    // stays valid for the checks made after its tab has been closed.
    strip.AddItem(desktop::TabTitle(cTitle), child.get());
    children_.push_back(child);
    return child;
  }
  // UpdateWindow has the paint handled before it returns. The tests paint first and read the tab
  // and arrow rectangles afterwards, since those are brought up to date by painting.
  void Paint(TTabEx& strip) {
    InvalidateRect(strip.hWnd, nullptr, TRUE);
    UpdateWindow(strip.hWnd);
  }
  // A tab is its text plus 20 on either side: a text 60 wide makes a tab 100 wide.
  static int TabWidth(TTabEx& strip, const std::string& cText) {
    return 20 + strip.GetWidth(cText) + 20;
  }

  kit::testing::Watchdog watchdog_{std::chrono::seconds(20)};
  RecordingFrame frame_;
  kit::ScopedOverride<desktop::TabsFrameLink> keep_{frame_};
  window::testing::HostWindow host_;
  std::vector<std::shared_ptr<window::TWindow>> children_;
};

TEST_F(TabStripTest, TabsTakeTheirWidthFromThePromptInTheStripsFont) {
  for (const bool dashboard : {false, true}) {
    SCOPED_TRACE(dashboard ? "with a desktop" : "without a desktop");
    // The flag is set before the strip is made, so the strip has the desktop tab, or lacks it,
    // from the start.
    frame_.dashboard = dashboard;
    auto strip = MakeStrip(580);
    const std::vector<std::string> titles{"1Clientes", "Facturas de venta", " 9 Albaranes "};
    for (const auto& title : titles) OpenChild(*strip, title);
    EXPECT_EQ(strip->aPrompts(),
              (std::vector<std::string>{"Clientes", "Facturas de venta", "Albaranes"}));
    Paint(*strip);
    int x = 0;
    if (dashboard) {
      // The desktop tab takes the left end, and the windows' tabs begin where it stops. Without a
      // desktop its rectangle stays empty and they begin at 0.
      const int width = TabWidth(*strip, "Escritorio Qelb");
      EXPECT_EQ(strip->oDash->aRect, (kit::TRect{3, 0, 23, width}));
      x = width;
    } else {
      EXPECT_EQ(strip->oDash->aRect, kit::TRect{});
    }
    // Rectangles are given as top, left, bottom, right. The tabs touch: the left of each is the
    // right of the one before, with no gap.
    for (const auto& item : strip->aItems) {
      const int width = TabWidth(*strip, item->cPrompt);
      EXPECT_EQ(item->aRect, (kit::TRect{3, x, 23, x + width})) << item->cPrompt;
      x += width;
    }
    EXPECT_EQ(strip->aBtnRight, kit::TRect{});
    EXPECT_EQ(strip->aBtnLeft, kit::TRect{});
    // GetOver takes the row and then the column and answers with the tab's number counted from 1,
    // so aItems[1] is 2 with or without the desktop tab. Beyond the last tab it answers 0.
    EXPECT_EQ(strip->GetOver(10, strip->aItems[1]->aRect.nLeft + 2), 2);
    EXPECT_EQ(strip->GetOver(10, x + 5), 0);
    // The window is destroyed and the children released before the next round, so the second strip
    // starts with the host to itself.
    DestroyWindow(strip->hWnd);
    children_.clear();
    kit::testing::Pump();
  }
}

TEST_F(TabStripTest, TabsPastTheWidthAreLeftOutAndTheArrowsScroll) {
  auto strip = MakeStrip(300);
  for (int i = 1; i <= 6; ++i) OpenChild(*strip, "Ventana numero " + std::to_string(i));
  Paint(*strip);
  int x = 0, shown = 0;
  for (const auto& item : strip->aItems) {
    const int width = TabWidth(*strip, item->cPrompt);
    // The last 50 of the width are kept for the arrows, so a tab shows only if it ends at 250 or
    // before. x grows for hidden tabs too, so once one does not fit, none after it does.
    if (x + width > 300 - 50) {
      EXPECT_EQ(item->aRect, kit::TRect{}) << item->cPrompt;
    } else {
      EXPECT_EQ(item->aRect.nRight, x + width);
      ++shown;
    }
    x += width;
  }
  // Together these two make sure the loop met both kinds, tabs shown and tabs left out; otherwise
  // half of its checks would never have run.
  ASSERT_GT(shown, 0);
  ASSERT_LT(shown, 6);
  // With a strip 300 wide the right arrow ends 5 before the edge. The left arrow stays empty while
  // the first tab is the leftmost one.
  EXPECT_EQ(strip->aBtnRight, (kit::TRect{4, 277, 21, 295}));
  EXPECT_EQ(strip->aBtnLeft, kit::TRect{});

  // The right arrow moves the first tab on by one; the left arrow then shows and moves it back.
  kit::testing::SendMouse(strip->hWnd, WM_LBUTTONDOWN, 285, 10);
  Paint(*strip);
  // nFirst counts from 1, so 2 puts aItems[1] at the left edge. The tab scrolled away gets an
  // empty rectangle, which a click cannot hit.
  EXPECT_EQ(strip->nFirst, 2);
  EXPECT_EQ(strip->aItems[0]->aRect, kit::TRect{});
  EXPECT_EQ(strip->aItems[1]->aRect.nLeft, 0);
  EXPECT_EQ(strip->aBtnLeft, (kit::TRect{4, 260, 21, 277}));
  kit::testing::SendMouse(strip->hWnd, WM_LBUTTONDOWN, 265, 10);
  Paint(*strip);
  EXPECT_EQ(strip->nFirst, 1);
  EXPECT_EQ(strip->aBtnLeft, kit::TRect{});
  // Never past the last tab.
  for (int i = 0; i < 10; ++i) kit::testing::SendMouse(strip->hWnd, WM_LBUTTONDOWN, 285, 10);
  // Ten clicks from 1 would reach 11 if nothing held them back; there are six tabs.
  EXPECT_LE(strip->nFirst, 6);
}

TEST_F(TabStripTest, ClosingTheSelectedTabSelectsTheFirstEnabledOne) {
  auto strip = MakeStrip(580);
  auto clientes = OpenChild(*strip, "Clientes");
  auto facturas = OpenChild(*strip, "Facturas");
  auto pedidos = OpenChild(*strip, "Pedidos");
  // The blanks around the prompt are ignored when the tab is looked up.
  strip->DisableItem(" Clientes ");
  EXPECT_TRUE(strip->aItems[0]->lDisable);
  strip->DisableItem("clientes");  // the case counts here
  strip->SetOption(3);
  EXPECT_EQ(strip->oWndAsociadaActive(), pedidos.get());
  // Without an argument DelItem closes the selected tab, here number 3.
  ASSERT_TRUE(strip->DelItem());
  // Lets messages posted while closing run before the window's state is read.
  kit::testing::Pump();
  EXPECT_FALSE(desktop::TabWindowOpen(*pedidos));
  EXPECT_EQ(strip->aPrompts(), (std::vector<std::string>{"Clientes", "Facturas"}));
  // Tab 1 is disabled, so the selection passes over it to 2.
  EXPECT_EQ(strip->nOption, 2) << "the first enabled tab";
  EXPECT_EQ(strip->GetText(), "Facturas");

  // A window that refuses to end keeps its tab.
  facturas->bValid = [](window::TWindow&) { return false; };
  // bValid answers false, so End is refused. DelItem must then report failure, keep both the tab
  // and the window, and still clear lProcesando.
  EXPECT_FALSE(strip->DelItem(2));
  kit::testing::Pump();
  EXPECT_TRUE(desktop::TabWindowOpen(*facturas));
  EXPECT_EQ(strip->aItems.size(), 2u);
  EXPECT_FALSE(strip->lProcesando);

  // The close box of the hovered tab closes its window.
  facturas->bValid = nullptr;
  strip->EnableItem("Clientes");
  Paint(*strip);
  const kit::TRect tab = strip->aItems[1]->aRect;
  // The close box belongs to the hovered tab, so the mouse has to move over the tab and the strip
  // has to repaint before the box can be clicked.
  kit::testing::SendMouse(strip->hWnd, WM_MOUSEMOVE, tab.nLeft + 5, 10);
  UpdateWindow(strip->hWnd);
  EXPECT_EQ(strip->nOver, 2);
  EXPECT_EQ(strip->aBotonClose, (kit::TRect{5, tab.nRight - 13, 13, tab.nRight - 5}));
  // The box runs from 13 to 5 before the tab's right edge, and from row 5 to row 13. A click at 9
  // before the edge in row 8 falls inside it.
  kit::testing::SendMouse(strip->hWnd, WM_LBUTTONDOWN, tab.nRight - 9, 8);
  kit::testing::Pump();
  EXPECT_FALSE(desktop::TabWindowOpen(*facturas));
  EXPECT_EQ(strip->aPrompts(), std::vector<std::string>{"Clientes"});

  // The last tab gone: the hosted desktop shows and the frame is laid out again.
  frame_.dashboard = true;
  // Compared with the count taken here, because the earlier steps may already have laid out the
  // frame.
  const int resizes = frame_.resizes;
  EXPECT_TRUE(strip->DelItem(1));
  EXPECT_TRUE(strip->aItems.empty());
  EXPECT_EQ(frame_.shown, 1);
  EXPECT_GT(frame_.resizes, resizes);
  EXPECT_TRUE(strip->lSelDash);
  EXPECT_EQ(strip->GetText(1), "");
}

TEST_F(TabStripTest, DesktopTabAloneAndClickedShowsTheDesktop) {
  frame_.dashboard = true;
  auto strip = MakeStrip(400);
  // With a desktop and no windows, the desktop tab is selected from the start; opening a window
  // takes the selection away from it.
  EXPECT_TRUE(strip->lSelDash);
  Paint(*strip);
  ASSERT_GT(strip->oDash->aRect.nRight, 0);
  auto child = OpenChild(*strip, "Clientes");
  EXPECT_FALSE(strip->lSelDash);
  Paint(*strip);
  // The desktop tab starts at 0 and has 20 of margin before its text, so column 10 is always
  // inside it.
  kit::testing::SendMouse(strip->hWnd, WM_LBUTTONDOWN, 10, 10);
  EXPECT_TRUE(strip->lSelDash);
  // 0 means that no window's tab is selected, which is the state while the desktop shows.
  EXPECT_EQ(strip->nOption, 0);
  EXPECT_EQ(frame_.shown, 1);
  // A disabled tab does nothing when clicked.
  strip->DisableItem("Clientes");
  kit::testing::SendMouse(strip->hWnd, WM_LBUTTONDOWN, strip->aItems[0]->aRect.nLeft + 5, 10);
  EXPECT_EQ(strip->nOption, 0);
}

TEST_F(TabStripTest, ZoomedWindowsFoldTheLeftPanelAndOthersRestoreIt) {
  frame_.splitter = 200;
  auto strip = MakeStrip(580);
  auto clientes = OpenChild(*strip, "1Clientes");
  auto facturas = OpenChild(*strip, "Facturas");
  // Names are reduced as tab titles are: the blanks and the leading digit go, leaving "Clientes".
  // The second call is then a duplicate and adds nothing.
  strip->AddToZoom("  1 Clientes ");
  strip->AddToZoom("Clientes");
  EXPECT_EQ(strip->aZooms, std::vector<std::string>{"Clientes"});

  strip->SetOption(1);
  // Selecting a zoomed window moves the splitter to 15 and keeps the old position, 200, in
  // nAlmacen for the way back.
  EXPECT_EQ(frame_.splitter, 15);
  EXPECT_EQ(strip->nAlmacen, 200);
  strip->SetActive(clientes.get());  // again: the remembered position stays the first one
  // By now the splitter stands at 15. If the second activation stored it again, the panel could
  // never return to 200.
  EXPECT_EQ(strip->nAlmacen, 200);
  strip->SetOption(2);
  EXPECT_EQ(frame_.splitter, 200);
  // -1 marks that no position is remembered, so the next fold stores a fresh one.
  EXPECT_EQ(strip->nAlmacen, -1);
  // The fold is repeated harmlessly, three moves to 15 from two calls; the way back is a single
  // move.
  EXPECT_EQ(frame_.moves, (std::vector<int>{15, 15, 15, 200}));

  // Selecting by prompt, any case; an unknown prompt selects nothing.
  EXPECT_EQ(strip->cSetOption(" CLIENTES"), 1);
  EXPECT_EQ(frame_.splitter, 15);
  EXPECT_FALSE(strip->lSetOption("Pedidos"));
  // cSetOption answers with the tab's number, 0 when there is none, while lSetOption answers
  // whether one was found.
  EXPECT_EQ(strip->cSetOption("Pedidos"), 0);
  EXPECT_TRUE(strip->lSetOption("facturas"));
  EXPECT_EQ(strip->nOption, 2);
}

TEST_F(TabStripTest, SelectingWithAnActionActivatesTheWindowInTheMdiClient) {
  // The client activates the child, which marks its tab as an MDI child does.
  struct Client : window::TWindow {
    std::vector<HWND> activated;
    TTabEx* strip = nullptr;
    // A message to the MDI client carries the child to activate in wParam. Calling SetActive from
    // here re-enters the strip while its own selection is still under way, as happens with a real
    // child.
    window::Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) override {
      if (nMsg == WM_MDIACTIVATE) {
        activated.push_back(reinterpret_cast<HWND>(nWParam));
        if (strip) strip->SetActive(window::OWNDFROMHWND(reinterpret_cast<HWND>(nWParam)).get());
      }
      return TWindow::HandleEvent(nMsg, nWParam, nLParam);
    }
  };
  auto client = std::make_shared<Client>();
  // Built in two steps because the object has to be this derived type for its HandleEvent to be
  // called.
  client->Init({.nTop = 1, .nLeft = 1, .nBottom = 4, .nRight = 10, .cTitle = "Cliente MDI"});
  frame_.client = client.get();
  auto strip = MakeStrip(580);
  client->strip = strip.get();
  auto a = OpenChild(*strip, "Clientes");
  auto b = OpenChild(*strip, "Facturas");
  strip->SetOption(2);
  EXPECT_TRUE(client->activated.empty()) << "without an action the client is not asked";
  // An empty action is enough: that one is set is what sends the selection through the client.
  strip->bAction = [](TTabEx&) {};
  strip->SetOption(1);
  strip->SetActive(b.get());
  // One activation per selection. The client's own SetActive call must not send a further message,
  // or the list would grow and the two sides could call each other without end.
  EXPECT_EQ(client->activated, (std::vector<HWND>{a->hWnd, b->hWnd}));
  EXPECT_EQ(strip->nOption, 2);
}

TEST_F(TabStripTest, ContextMenuCallsTheArrangementsByName) {
  std::vector<std::string> calls;
  // Makes a hook that writes down its name and one word per argument: NIL, T or F. The name is
  // copied into the hook, while calls is shared by all of them and has to outlive them.
  const auto record = [&calls](std::string name) {
    return [&calls, name](std::span<const xb::Value> args) {
      std::string call = name;
      for (const auto& v : args) call += v.IsNil() ? " NIL" : v.AsLogical() ? " T" : " F";
      calls.push_back(call);
      return xb::Value(0);
    };
  };
  const base::ScopedHook mosaico("MOSAICO07", record("MOSAICO07"));
  const base::ScopedHook tablero("TABLERO07", record("TABLERO07"));
  desktop_test::ChoosingTracker tracker;
  const kit::ScopedOverride<menus::MenuTracker> keepTracker(tracker);
  auto strip = MakeStrip(580);

  strip->MenuContextual(5, 5);
  EXPECT_TRUE(tracker.shown.empty()) << "no menu without windows";
  auto a = OpenChild(*strip, "Clientes");
  auto b = OpenChild(*strip, "Facturas");

  struct Case {
    int pick;
    std::string call;
  };
  // Picks count from 0 over the entries listed below, the separator included, so "Cerrar todas" is
  // 4. Maximizar passes F and leaves the second argument NIL.
  for (const Case& c :
       {Case{0, "MOSAICO07 T T"}, Case{1, "MOSAICO07 T F"}, Case{2, "MOSAICO07 F NIL"}}) {
    calls.clear();
    tracker.pick = c.pick;
    kit::testing::SendMouse(strip->hWnd, WM_RBUTTONDOWN, 5, 5);
    kit::testing::Pump();
    // The list is not cleared between rounds, yet it matches a single menu each time, so the
    // tracker keeps only the latest menu shown.
    EXPECT_EQ(tracker.shown, (std::vector<std::string>{"Mosaico horizontal", "Mosaico vertical",
                                                       "Maximizar", " ", "Cerrar todas"}));
    EXPECT_EQ(calls, std::vector<std::string>{c.call});
  }
  calls.clear();
  strip->Tablero();
  EXPECT_EQ(calls, std::vector<std::string>{"TABLERO07"});

  // Refused while a window is inactive or the cover flow shows.
  calls.clear();
  EnableWindow(b->hWnd, FALSE);
  strip->Mosaico(true, true);
  strip->Tablero();
  // Enabled again before the cover flow is switched on, so that each refusal has one cause.
  EnableWindow(b->hWnd, TRUE);
  frame_.cover = true;
  strip->Mosaico(true, false);
  frame_.cover = false;
  EXPECT_TRUE(calls.empty());
  // The same call goes through once both obstacles are gone, which shows that the empty list above
  // came from them.
  strip->Mosaico(true, false);
  EXPECT_EQ(calls, std::vector<std::string>{"MOSAICO07 T F"});

  // "Cerrar todas" closes every window and hides the strip.
  tracker.pick = 4;
  kit::testing::SendMouse(strip->hWnd, WM_RBUTTONDOWN, 5, 5);
  kit::testing::Pump();
  EXPECT_TRUE(strip->aItems.empty());
  EXPECT_FALSE(desktop::TabWindowOpen(*a));
  EXPECT_FALSE(desktop::TabWindowOpen(*b));
  EXPECT_FALSE(IsWindowVisible(strip->hWnd));
}

TEST_F(TabStripTest, CloseAllStopsAtAWindowThatRefuses) {
  frame_.dashboard = true;
  auto strip = MakeStrip(580);
  auto a = OpenChild(*strip, "Clientes");
  auto b = OpenChild(*strip, "Facturas");
  auto c = OpenChild(*strip, "Pedidos");
  // The middle window refuses: the first is already closed by then, and the third is not closed
  // although it would agree.
  b->bValid = [](window::TWindow&) { return false; };
  EXPECT_FALSE(strip->CerrarTodasWnd());
  kit::testing::Pump();
  EXPECT_FALSE(desktop::TabWindowOpen(*a));
  EXPECT_TRUE(desktop::TabWindowOpen(*b));
  EXPECT_TRUE(desktop::TabWindowOpen(*c));
  EXPECT_EQ(strip->aPrompts(), (std::vector<std::string>{"Facturas", "Pedidos"}));
  EXPECT_EQ(frame_.shown, 0) << "the desktop stays behind the windows left";
  EXPECT_TRUE(IsWindowVisible(strip->hWnd));

  b->bValid = nullptr;
  // With the refusal lifted, a second call finishes with the windows that were left.
  EXPECT_TRUE(strip->CerrarTodasWnd());
  kit::testing::Pump();
  EXPECT_TRUE(strip->aItems.empty());
  EXPECT_FALSE(desktop::TabWindowOpen(*c));
  EXPECT_GE(frame_.shown, 1);
  EXPECT_TRUE(strip->lSelDash);
  EXPECT_FALSE(IsWindowVisible(strip->hWnd));
}

// A close button whose press ends its window (or only counts when the window should stay).
struct CloseButton : window::TControl {
  window::TWindow* target = nullptr;
  bool lEnds = true;
  int presses = 0;
  // Counts the press before it ends the window, so a press is recorded also when the window is
  // meant to stay.
  window::Answer Click() override {
    ++presses;
    if (lEnds && target) target->End();
    return window::Answer::Number(0);
  }
};

TEST_F(TabStripTest, CloseAllPressesTheCloseButtonsOfToolsAndWindows) {
  const auto withButton = [](window::TWindow& wnd, bool lEnds) {
    auto button = std::make_shared<CloseButton>();
    button->target = &wnd;
    button->lEnds = lEnds;
    wnd.oBtnClose = button;
    // The window owns the button, and the returned pointer is a second owner, so presses can still
    // be read after the window has closed.
    return button;
  };
  auto tool = window::TWindow::New(
      {.nTop = 1, .nLeft = 1, .nBottom = 5, .nRight = 20, .cTitle = "Herramienta"});
  const auto toolButton = withButton(*tool, true);
  // Tools have no tab. They are reached through aTools of the main window, which the OWND hook
  // below names as the host.
  host_->aTools = {std::any(tool)};
  const base::ScopedHook main(
      "OWND", [this](std::span<const xb::Value>) { return window::WindowValue(host_.wnd); });
  auto strip = MakeStrip(580);
  auto a = OpenChild(*strip, "Clientes");
  auto b = OpenChild(*strip, "Facturas");
  auto c = OpenChild(*strip, "Pedidos");
  const auto aButton = withButton(*a, true);
  const auto cButton = withButton(*c, false);  // its window stays
  // False because the window of "Pedidos" stays open. The first round presses the buttons of the
  // tool, of a and of c; the pass from the first tab then ends b, which has no button, and presses
  // c a second time.
  EXPECT_FALSE(strip->CerrarTodasWnd());
  kit::testing::Pump();
  EXPECT_EQ(toolButton->presses, 1);
  EXPECT_FALSE(desktop::TabWindowOpen(*tool));
  EXPECT_EQ(aButton->presses, 1);
  EXPECT_FALSE(desktop::TabWindowOpen(*a));
  EXPECT_FALSE(desktop::TabWindowOpen(*b)) << "the windows without a button end after";
  EXPECT_EQ(cButton->presses, 2) << "pressed in the first round and again from the first tab";
  EXPECT_TRUE(desktop::TabWindowOpen(*c));
  EXPECT_EQ(strip->aPrompts(), std::vector<std::string>{"Pedidos"});
  host_->aTools.clear();
}

// The desktop's fast-paint switch is the one the menus, bars and tabs paint by.
TEST(FastPaintSwitch, TheDesktopAndTheMenusShareOneSwitch) {
  // The switch is shared by the whole process, so its value is saved here and put back at the end
  // for the other tests.
  const bool speed = menus::LSPEED();
  desktop::LSPEED(false);
  EXPECT_FALSE(menus::LSPEED());
  menus::LSPEED(true);
  EXPECT_TRUE(desktop::LSPEED());
  // Switched off just before the reset, so the value read afterwards can only come from the reset.
  desktop::LSPEED(false);
  desktop::ResetMainLayout();
  EXPECT_TRUE(menus::LSPEED()) << "a fresh layout starts with it on";
  menus::LSPEED(speed);
}

TEST_F(TabStripTest, WhatTheStripShows) {
  const auto scheme = controls::ACTIVATECOLOR(RGB(0, 132, 105));
  const bool speed = menus::LSPEED();
  menus::LSPEED(false);
  auto strip = MakeStrip(300);
  for (int i = 1; i <= 5; ++i) OpenChild(*strip, "Ventana " + std::to_string(i));
  strip->SetOption(1);
  Paint(*strip);
  const kit::TRect first = strip->aItems[0]->aRect;
  // Hovering the selected tab makes its close box appear in the picture.
  kit::testing::SendMouse(strip->hWnd, WM_MOUSEMOVE, first.nLeft + 6, 12);
  UpdateWindow(strip->hWnd);
  const kit::testing::Pixels shot = kit::testing::CaptureClient(strip->hWnd);
  ASSERT_FALSE(shot.empty());
  // If TABS_SHOT holds a path, the picture is also saved there for looking at; the checks do not
  // depend on it.
  if (const char* keep = std::getenv("TABS_SHOT")) kit::testing::SaveBmp(shot, keep);
  // The strip's ground, the selected tab's fill, the close box framed in black with its inner
  // square in the ground colour.
  EXPECT_EQ(shot.At(first.nRight + 2, 1), scheme->nClrGroup());
  const COLORREF selected = window::COLORMEDIO(scheme->nClrTPane1(), scheme->nClrTPane1());
  // 5 from the left is inside the 20 of margin before the text, so no letter can cover the sampled
  // point.
  EXPECT_EQ(shot.At(first.nLeft + 5, first.nBottom - 2), selected);
  const kit::TRect close = strip->aBotonClose;
  // Asserted first, since the two colour checks below sample points relative to this box.
  ASSERT_EQ(close, (kit::TRect{5, first.nRight - 13, 13, first.nRight - 5}));
  EXPECT_EQ(shot.At(close.nLeft, close.nTop), RGB(0, 0, 0));
  EXPECT_EQ(shot.At(close.nLeft + 3, close.nTop + 3), scheme->nClrGroup());
  // The right arrow is the system's bitmap: not the ground colour everywhere.
  bool drawn = false;
  // Row 12 crosses the right arrow, which spans columns 277 to 295 and rows 4 to 21. One pixel
  // that differs from the ground is enough.
  for (int x = 277; x < 295; ++x) drawn = drawn || shot.At(x, 12) != scheme->nClrGroup();
  EXPECT_TRUE(drawn);
  // Both the switch and the colour scheme are shared state and go back to what other tests expect.
  menus::LSPEED(speed);
  controls::ResetColorScheme();
}

TEST(TabTitle, DropsALeadingDigitAndBlanks) {
  struct Case {
    const char* title;
    const char* tab;
  };
  // One digit from 1 to 9 is dropped, once: "12 meses" keeps its 2, and "0Ventas" keeps its 0.
  // Blanks go before and after that step, so " 1 Facturas " loses the outer blanks, then the 1,
  // then the blank behind it. A lone "7" leaves an empty tab text.
  for (const Case& c :
       {Case{"3Clientes", "Clientes"}, Case{" 1 Facturas ", "Facturas"}, Case{"0Ventas", "0Ventas"},
        Case{"12 meses", "2 meses"}, Case{"", ""}, Case{"7", ""}}) {
    EXPECT_EQ(desktop::TabTitle(c.title), c.tab) << c.title;
  }
}

}  // namespace
