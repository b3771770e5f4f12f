// The MDI frame in the 2007 look: children opened and closed with their tabs, full-area and tiled
// children right of the splitter, full screen, the keys, and windows that refuse to close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/cover_flow_picker.h"
#include "desktop/dashboard_host.h"
#include "desktop/main_window_links.h"
#include "window/links.h"
#include "xbase/registry.h"
#include "desktop/window_arrangements.h"
#include "desktop/window_menu_link.h"
#include "mdi_test_support.h"
#include "controls/tc5tooltip.h"
#include "controls/tcolors.h"
#include "menus/menu_builder.h"
#include "menus/tmenu.h"
#include "menus/tsplitterex.h"

namespace desktop::testing {
namespace {

// The desktop host starts at this client x; children and tiles start one pixel further left, at
// 219, so their left border lies under the splitter.
constexpr int kSplitRight = 220;  // column 216, 5 wide

// Reads the raw titles in the order of aWnd, so comparing the result checks the opening order as
// well as which children are still open.
std::vector<std::string> Titles(const TMdiClient& client) {
  std::vector<std::string> list;
  for (const auto& child : client.aWnd) list.push_back(child->GetText());
  return list;
}

// Titles and tab prompts differ: the prompt is the title trimmed and less one leading digit, so "
// 12 Facturas " becomes "2 Facturas" while aWnd keeps the text as given.
TEST_F(MdiFrameTest, ChildrenOpenAndCloseInOrderWithTheirTabs) {
  // The recording host reports no hosted desktop by default; with this set, Layout is expected to
  // place one and host.placed can be compared.
  host.hosted = true;
  auto a = Open();
  auto b = Open("3Clientes");
  auto c = Open(" 12 Facturas ");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(Titles(*frame->oWndClient),
            (std::vector<std::string>{"MDI Child 1", "3Clientes", " 12 Facturas "}));
  EXPECT_EQ(tabs->Prompts(), (std::vector<std::string>{"MDI Child 1", "Clientes", "2 Facturas"}));
  EXPECT_EQ(tabs->option, 3);
  // Layout is run explicitly before measuring, here and again after the last close, because the
  // strip's visibility and the desktop's height depend on whether any child is left.
  frame->Layout();
  const kit::TRect r = ClientArea();
  EXPECT_TRUE(IsWindowVisible(tabs->strip->hWnd));
  EXPECT_EQ(InClient(*tabs->strip).nTop, r.nBottom - kTabsHeight);
  EXPECT_EQ(host.placed.nBottom - host.placed.nTop, r.nBottom - kTabsHeight);
  EXPECT_EQ(host.placed.nLeft, kSplitRight);

  // End on the middle child must take out its own tab and leave the neighbours in order, which
  // closing the first or last would not show.
  EXPECT_TRUE(b->End());
  EXPECT_EQ(Titles(*frame->oWndClient), (std::vector<std::string>{"MDI Child 1", " 12 Facturas "}));
  EXPECT_EQ(tabs->Prompts(), (std::vector<std::string>{"MDI Child 1", "2 Facturas"}));
  EXPECT_TRUE(a->End());
  EXPECT_TRUE(c->End());
  EXPECT_TRUE(frame->oWndClient->aWnd.empty());
  EXPECT_EQ(frame->oWndActive, nullptr);
  frame->Layout();
  EXPECT_FALSE(IsWindowVisible(tabs->strip->hWnd));
  EXPECT_EQ(host.placed.nBottom - host.placed.nTop, r.nBottom);  // the desktop takes the height
  // The splitter no longer lists the closed children.
  EXPECT_EQ(OSPLIT()->aHindCtrls.size(), 1u);
}

// CIERRAWND answers true only for "Clientes" here: the padded text still finds its tab,
// "Albaranes" matches no window, and "Facturas" is found but its bValid says no.
TEST_F(MdiFrameTest, ClosingByTheTabsTextEndsThatWindowUnlessItRefuses) {
  auto a = Open("Clientes");
  auto b = Open("Facturas");
  ASSERT_TRUE(a && b);
  b->bValid = [](window::TWindow&) { return false; };
  EXPECT_FALSE(CIERRAWND("Facturas"));  // refuses: window and tab stay
  EXPECT_FALSE(CIERRAWND("Albaranes"));
  EXPECT_TRUE(CIERRAWND(" Clientes "));
  EXPECT_EQ(Titles(*frame->oWndClient), (std::vector<std::string>{"Facturas"}));
  EXPECT_EQ(tabs->Prompts(), (std::vector<std::string>{"Facturas"}));
  b->bValid = nullptr;
}

// A full-area child overhangs its area by one pixel on each side, which hides its border. It runs
// from x 219 to nRight + 1, hence the width nRight - 220 + 2, and the height gains 2 in the same
// way.
TEST_F(MdiFrameTest, FullAreaChildrenFillTheAreaRightOfTheSplitter) {
  auto a = Open("Uno");
  auto b = Open("Dos");
  frame->Layout();
  const kit::TRect r = ClientArea();
  for (const auto* child : {a.get(), b.get()}) {
    const kit::TRect got = InClient(*child);
    EXPECT_EQ(got.nLeft, kSplitRight - 1) << child->GetText();
    EXPECT_EQ(got.nTop, -1);
    EXPECT_EQ(got.nWidth(), r.nRight - kSplitRight + 2);
    EXPECT_EQ(got.nHeight(), r.nBottom - kTabsHeight + 2);
  }
}

// Each tile gets an equal integer share and overlaps the next by one pixel. With a height of 601
// and three stacked tiles the share is 200: tops at -1, 199 and 399, each 201 high, and the odd
// pixel stays unused at the end.
TEST_F(MdiFrameTest, TilesShareTheAreaEitherWayAndTileAgainAfterAClose) {
  for (const bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal ? "stacked" : "side by side");
    std::vector<std::shared_ptr<TMdiChild>> open{Open("A"), Open("B"), Open("C")};
    ASSERT_TRUE(MOSAICO07(true, horizontal));
    EXPECT_TRUE(frame->lMosaico);
    EXPECT_EQ(frame->lMosaicoHorizontal, horizontal);
    EXPECT_FALSE(frame->lTablero);
    const kit::TRect r = ClientArea();
    // Takes the number of children expected to be open and checks the tile at each position of
    // aWnd, so the tiles must follow the order of that list.
    auto check = [&](size_t n) {
      const int height = r.nBottom - kTabsHeight, width = r.nRight - kSplitRight;
      for (size_t k = 0; k < n; ++k) {
        const kit::TRect got = InClient(*frame->oWndClient->aWnd[k]);
        const int i = static_cast<int>(k), count = static_cast<int>(n);
        if (horizontal) {
          EXPECT_EQ(got.nTop, i * (height / count) - 1) << k;
          EXPECT_EQ(got.nHeight(), height / count + 1) << k;
          EXPECT_EQ(got.nLeft, kSplitRight - 1) << k;
          EXPECT_EQ(got.nWidth(), width + 1) << k;
        } else {
          EXPECT_EQ(got.nLeft, kSplitRight + i * (width / count) - 1) << k;
          EXPECT_EQ(got.nWidth(), width / count + 1) << k;
          EXPECT_EQ(got.nTop, -1) << k;
          EXPECT_EQ(got.nHeight(), height + 1) << k;
        }
      }
    };
    check(3);
    // No arrangement is asked for after this close; the two remaining children must have been
    // given half the area each by the close itself.
    EXPECT_TRUE(open[1]->End());
    check(2);
    // Leaves the second pass with no children and tiling switched off, so its three windows are
    // arranged from the start in the other direction.
    EXPECT_TRUE(CERRARTODASWND());
    EXPECT_TRUE(MOSAICO07(false, false));
  }
}

// Each case sets one obstacle, expects both arrangements to be refused with the flags unchanged,
// then lifts it and expects the same TABLERO07 call to succeed. That last step shows the refusal
// came from the obstacle.
TEST_F(MdiFrameTest, ArrangementsAreRefusedWhileAChildIsDisabledOrTheCoverFlowShows) {
  struct Case {
    const char* name;
    bool disable_child;
    bool cover_flow;
  };
  for (const Case& c : {Case{"disabled child", true, false}, Case{"cover flow", false, true}}) {
    SCOPED_TRACE(c.name);
    // The previous pass ends with TABLERO07 accepted and the flag set, which would make the check
    // for an unchanged flag fail.
    frame->lTablero = false;
    auto child = Open("A");
    child->lActive = !c.disable_child;
    host.cover_flow = c.cover_flow;
    EXPECT_FALSE(MOSAICO07(true, false));
    EXPECT_FALSE(TABLERO07());
    EXPECT_FALSE(frame->lMosaico);
    EXPECT_FALSE(frame->lTablero);
    child->lActive = true;
    host.cover_flow = false;
    EXPECT_TRUE(TABLERO07());
    EXPECT_TRUE(frame->lTablero);
    EXPECT_FALSE(frame->lMosaico);
    EXPECT_TRUE(child->End());
  }
}

// B refuses, yet both A and C are gone after the first call: a refusal keeps that one window and
// makes the answer false, but does not keep its neighbours open.
TEST_F(MdiFrameTest, CloseAllStopsAtAWindowThatRefuses) {
  auto a = Open("A");
  auto b = Open("B");
  auto c = Open("C");
  b->bValid = [](window::TWindow&) { return false; };
  EXPECT_FALSE(CERRARTODASWND());
  EXPECT_EQ(Titles(*frame->oWndClient), (std::vector<std::string>{"B"}));
  EXPECT_EQ(tabs->Prompts(), (std::vector<std::string>{"B"}));
  // The frame's own CloseAll and End must give the same answer while B refuses, and the frame's
  // window must survive the attempt.
  EXPECT_FALSE(frame->CloseAll());
  EXPECT_FALSE(frame->End());
  EXPECT_TRUE(IsWindow(frame->hWnd));
  b->bValid = nullptr;
  EXPECT_TRUE(CERRARTODASWND());
  EXPECT_TRUE(frame->oWndClient->aWnd.empty());
}

// The recording strip closes nothing itself; it counts the call and returns the prepared answer.
// Child A therefore stays open through both passes and is still there for the tiling commands
// below.
TEST_F(MdiFrameTest, TheWindowMenuHidesTheStripOnlyWhenEveryWindowClosed) {
  // The installed link is shared by the whole program, so the earlier one is kept and put back at
  // the end of the test.
  auto previous = InstallWindowLink(MakeFrameWindowLink());
  auto child = Open("A");
  for (const bool all_closed : {false, true}) {
    tabs->close_all_answer = all_closed;
    // Shown again before each command, so that a hidden strip can only be the result of that
    // command.
    tabs->strip->Show();
    WindowLink().Run(WindowCommand::kCloseAllTabs);
    EXPECT_EQ(IsWindowVisible(tabs->strip->hWnd) != FALSE, !all_closed);
  }
  EXPECT_EQ(tabs->close_all_calls, 2);
  WindowLink().Run(WindowCommand::kMosaicVertical);
  EXPECT_TRUE(frame->lMosaico);
  EXPECT_FALSE(frame->lMosaicoHorizontal);
  // Maximizing has to end the tiling as well, or the next layout would treat the children as tiles
  // again.
  WindowLink().Run(WindowCommand::kMaximize);
  EXPECT_FALSE(frame->lMosaico);
  InstallWindowLink(previous);
}

// HideTabWindows only hides the children, which stay open with their tabs, and the desktop is
// selected as tab 0 because child tabs count from 1.
TEST_F(MdiFrameTest, TheDesktopHostDrivesTheFrame) {
  DashboardFrame& link = FrameDashboardLink();
  auto a = Open("A");
  auto b = Open("B");
  link.HideTabWindows();
  EXPECT_FALSE(IsWindowVisible(a->hWnd));
  EXPECT_FALSE(IsWindowVisible(b->hWnd));
  link.SelectDesktopTab();
  EXPECT_EQ(tabs->option, 0);
  link.ToggleFullScreen();
  EXPECT_TRUE(frame->lFullScreen);
  link.ToggleFullScreen();
  EXPECT_FALSE(frame->lFullScreen);
}

TEST_F(MdiFrameTest, ThePickerSeesTheChildrenInTabOrder) {
  PickerDesk& desk = FramePickerDesk();
  auto a = Open("1Uno");
  auto b = Open("Dos");
  // Swapping the entries directly makes tab order and opening order differ; without it, a list
  // taken from aWnd would pass too.
  std::swap(tabs->items[0], tabs->items[1]);  // the strip's order, not the opening order
  EXPECT_EQ(desk.Windows(), (std::vector<window::TWindow*>{b.get(), a.get()}));
  EXPECT_EQ(desk.TabCount(), 2);
  // The full title is looked up although the tab shows just "Uno", and the answer is 2 because the
  // swap moved that tab to second place.
  desk.SelectTabByCaption("1Uno");
  EXPECT_EQ(desk.SelectedTab(), 2);
  desk.ShowTabs(false);
  EXPECT_FALSE(IsWindowVisible(tabs->strip->hWnd));
  ASSERT_TRUE(MOSAICO07(true, true));
  EXPECT_TRUE(desk.lTiling());
  desk.StopTiling();
  EXPECT_FALSE(desk.lTiling());
  bool closed = false;
  // The picker opens as one more MDI child, so the client counts three until it ends. Its callback
  // writes to a local by reference, which holds because the picker is ended inside this test.
  window::TWindow* picker = desk.OpenPickerWindow("Seleccione una ventana", [&] { closed = true; });
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(frame->oWndClient->aWnd.size(), 3u);
  EXPECT_TRUE(picker->End());
  EXPECT_TRUE(closed);
  EXPECT_EQ(frame->oWndClient->aWnd.size(), 2u);
}

// SideBySideChildren is empty for full-area children and fills only once they are tiled side by
// side, which is why it is read both before and after MOSAICO07.
TEST_F(MdiFrameTest, TheSplitterSeesTheFrame) {
  menus::SplitterDesktop& link = FrameSplitterLink();
  auto a = Open("Uno");
  auto b = Open("Dos");
  EXPECT_EQ(link.WindowTabsHeight(), kTabsHeight);
  EXPECT_EQ(link.MdiClientSize().cx, ClientArea().nRight);
  EXPECT_EQ(link.MainClientWidth(), frame->GetCliRect().nWidth());
  EXPECT_TRUE(link.SideBySideChildren().empty());
  ASSERT_TRUE(MOSAICO07(true, false));
  EXPECT_EQ(link.SideBySideChildren(), (std::vector<window::TWindow*>{a.get(), b.get()}));
  b->SetFocus();
  EXPECT_EQ(link.ActiveChildTitle(), "Dos");
}

// Checks the round trip: caption, menu, splitter, left panel and strip go away, then the same
// rectangle and the same menu handle come back, so the menu must be detached and not destroyed.
TEST_F(MdiFrameTest, FullScreenAndBackToTheExactRectangle) {
  RECT before{};
  GetWindowRect(frame->hWnd, &before);
  const HMENU menu = GetMenu(frame->hWnd);
  auto child = Open("A");
  // Enabling full screen is what assigns the F11 action. The test then calls that action directly,
  // with no key message, and disabling must remove it again.
  EXPECT_TRUE(CANFULLSCREEN(true));
  ASSERT_TRUE(window::SETKEY(VK_F11));
  window::SETKEY(VK_F11)(child.get());
  EXPECT_TRUE(frame->lFullScreen);
  EXPECT_EQ(GetWindowLongPtrA(frame->hWnd, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_EQ(GetMenu(frame->hWnd), nullptr);
  EXPECT_FALSE(IsWindowVisible(OSPLIT()->hWnd));
  EXPECT_FALSE(IsWindowVisible(OPANELLEFT()->hWnd));
  EXPECT_FALSE(IsWindowVisible(tabs->strip->hWnd));

  window::SETKEY(VK_F11)(child.get());
  EXPECT_FALSE(frame->lFullScreen);
  RECT after{};
  GetWindowRect(frame->hWnd, &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  // WS_CAPTION is made of two style bits, so comparing with the whole mask requires both to be
  // back, where a test for nonzero would accept one.
  EXPECT_EQ(GetWindowLongPtrA(frame->hWnd, GWL_STYLE) & WS_CAPTION, WS_CAPTION);
  EXPECT_EQ(GetMenu(frame->hWnd), menu);
  EXPECT_TRUE(IsWindowVisible(OSPLIT()->hWnd));
  EXPECT_TRUE(IsWindowVisible(tabs->strip->hWnd));
  EXPECT_FALSE(CANFULLSCREEN(false));
  EXPECT_FALSE(window::SETKEY(VK_F11));
}

// One key press does both steps, in full screen and with a child that does not refuse; the numeric
// answer means the key was used up.
TEST_F(MdiFrameTest, EscapeInFullScreenLeavesItAndClosesTheChild) {
  auto child = Open("A");
  frame->FullScreen();
  ASSERT_TRUE(frame->lFullScreen);
  EXPECT_TRUE(child->KeyChar(VK_ESCAPE, 0).IsNumber());
  EXPECT_FALSE(frame->lFullScreen);
  EXPECT_TRUE(frame->oWndClient->aWnd.empty());
}

TEST_F(MdiFrameTest, FullScreenIsIgnoredOverADialog) {
  const HWND dialog = OpenActiveDialog(frame->hWnd);
  ASSERT_NE(dialog, nullptr);
  // Confirms that the dialog really is the active window, since otherwise a refused full screen
  // would prove nothing about dialogs.
  ASSERT_EQ(GetActiveWindow(), dialog);
  frame->FullScreen();
  EXPECT_FALSE(frame->lFullScreen);
  DestroyWindow(dialog);
}

// The key handler is called directly, so Control has to be held down in the thread's keyboard
// state. A refusal still uses up the key but keeps the child.
TEST_F(MdiFrameTest, ControlF4ClosesTheChildUnlessItRefuses) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  BYTE pressed[256];
  std::copy(std::begin(keys), std::end(keys), pressed);
  // The high bit of a key's entry means that it is down.
  pressed[VK_CONTROL] = 0x80;
  SetKeyboardState(pressed);
  auto a = Open("A");
  a->bValid = [](window::TWindow&) { return false; };
  EXPECT_TRUE(a->KeyDown(VK_F4, 0).IsNumber());
  // Runs the waiting messages before counting, so a close that the key handler only posted has
  // been carried out by then.
  kit::testing::Pump();
  EXPECT_EQ(frame->oWndClient->aWnd.size(), 1u);
  a->bValid = nullptr;
  a->KeyDown(VK_F4, 0);
  kit::testing::Pump();
  // Put back before the last checks so that later tests on this thread do not see Control held
  // down.
  SetKeyboardState(keys);
  EXPECT_TRUE(frame->oWndClient->aWnd.empty());
  EXPECT_TRUE(tabs->items.empty());
}

TEST_F(MdiFrameTest, TheArrangementsAnswerByName) {
  xb::FunctionRegistry registry;
  RegisterWindowArrangements(registry);
  // Looks the function up as a program would, by name. An unregistered name gives an empty value
  // instead of a call through a null pointer, so the expectations report it.
  auto call = [&](const char* name, std::vector<xb::Value> args = {}) {
    const xb::Function* fn = registry.Find(name);
    return fn ? (*fn)(std::span<const xb::Value>(args)) : xb::Value();
  };
  auto a = Open("A");
  call("MOSAICO07", {xb::Value(true), xb::Value(false)});
  EXPECT_TRUE(frame->lMosaico);
  EXPECT_FALSE(frame->lMosaicoHorizontal);
  // The two arrangements exclude each other: switching to this one must also clear the tiling flag
  // left by the call before.
  call("TABLERO07");
  EXPECT_TRUE(frame->lTablero);
  EXPECT_FALSE(frame->lMosaico);
  a->bValid = [](window::TWindow&) { return false; };
  EXPECT_EQ(call("CERRARTODASWND"), xb::Value(false));
  a->bValid = nullptr;
  EXPECT_EQ(call("CERRARTODASWND"), xb::Value(true));
}

// A window of the button bar's class that counts the setting changes it is sent.
class SettingsBarDouble final : public window::TWindow {
 public:
  std::string ClassName() const override { return "TBAR"; }
  window::Answer HandleEvent(UINT nMsg, WPARAM w, LPARAM l) override {
    // Counted first and then passed on, so the base class still handles the message as for an
    // ordinary window.
    if (nMsg == WM_SETTINGCHANGE) ++changes;
    return TWindow::HandleEvent(nMsg, w, l);
  }
  int changes = 0;
};

TEST_F(MdiFrameTest, SettingChangesReachEveryButtonBarAndEnterRestoresTheActiveChild) {
  auto bar = std::make_shared<SettingsBarDouble>();
  bar->Init(
      {.nTop = 0, .nLeft = 0, .nBottom = 20, .nRight = 100, .oWnd = frame.get(), .lPixel = true});
  ASSERT_TRUE(bar->hWnd);
  // SendMessage returns only after the frame has handled the message, so the bar's count can be
  // read at once.
  EXPECT_EQ(SendMessageA(frame->hWnd, WM_SETTINGCHANGE, 0, 0), 0);
  EXPECT_EQ(bar->changes, 1);
  DestroyWindow(bar->hWnd);

  auto child = Open("A");
  frame->oWndClient->ChildActivate(*child);
  ShowWindow(child->hWnd, SW_MINIMIZE);
  // Makes sure the child is minimized first; otherwise the final check would hold even if Enter
  // did nothing.
  ASSERT_TRUE(child->IsIconic());
  EXPECT_TRUE(frame->oWndClient->KeyDown(VK_RETURN, 0).IsNumber());
  EXPECT_FALSE(child->IsIconic());
}

// A pass answer leaves the command to the default MDI handling instead of marking it as done.
TEST_F(MdiFrameTest, CommandsBelowOneHundredAreLeftToTheWindowList) {
  EXPECT_TRUE(frame->Command(5, 0).IsPass());
}

TEST_F(MdiFrameTest, AChildsOwnMenuIsOnTheFrameWhileItIsActive) {
  const HMENU start = GetMenu(frame->hWnd);
  ASSERT_NE(start, nullptr);
  menus::MENUBEGIN();
  menus::MENUADDITEM({.cPrompt = "Ficha"});
  // The nested begin and end build the submenu of "Ficha", the item added just before; the outer
  // end returns the whole bar.
  menus::MENUBEGIN();
  menus::MENUADDITEM({.cPrompt = "Imprimir"});
  menus::MENUEND();
  auto own = menus::MENUEND();
  auto a = Open("Con menú");
  a->SetMenu(own, 1);
  EXPECT_EQ(GetMenu(frame->hWnd), own->hMenu());
  auto b = Open("Sin menú");
  frame->oWndClient->ChildActivate(*b);
  // Activation is followed by a pump before the menu is compared, so a switch done through
  // messages has taken place.
  kit::testing::Pump();
  EXPECT_EQ(GetMenu(frame->hWnd), start);
  frame->oWndClient->ChildActivate(*a);
  kit::testing::Pump();
  EXPECT_EQ(GetMenu(frame->hWnd), own->hMenu());
  // With this flag the menu has to outlive its child, which the check on the handle after End
  // confirms.
  a->lKeepMenu = true;
  EXPECT_TRUE(a->End());
  EXPECT_TRUE(IsMenu(own->hMenu()));
}

TEST_F(MdiFrameTest, TheDarkLookColoursTheMenuBarAndTheScheme) {
  struct KeptNowhere final : window::DarkLookStore {
    bool Remember(bool) override { return true; }
  } store;
  // Takes the place of the real store while the test runs, so switching the look is remembered
  // nowhere. It must stay alive through both SetBlackLook calls.
  kit::ScopedOverride<window::DarkLookStore> seam(store);
  frame->SetBlackLook(true, true);
  menus::MENUBEGIN();
  menus::MENUADDITEM({.cPrompt = "Archivo"});
  auto menu = menus::MENUEND();
  frame->SetMenu(menu, 1);
  ASSERT_TRUE(controls::OCOLOR());
  EXPECT_EQ(controls::OCOLOR()->nColorBase, 3487029u);
  EXPECT_EQ(GetMenu(frame->hWnd), menu->hMenu());
  // The look and the colour scheme are shared state; both are put back so that later tests start
  // with the normal colours.
  frame->SetBlackLook(false, true);
  controls::ResetColorScheme();
}

TEST_F(MdiFrameTest, ToolWindowsHideWithTheApplication) {
  auto tool =
      window::TWindow::New({.nTop = 10, .nLeft = 10, .nBottom = 60, .nRight = 110, .lPixel = true});
  // Shown without being activated, so the frame is not disturbed before the messages are sent.
  ShowWindow(tool->hWnd, SW_SHOWNOACTIVATE);
  controls::ToolWindows().push_back(tool.get());
  // A wParam of 0 says the application is losing activation and 1 that it is gaining it; the tool
  // window has to follow both.
  SendMessageA(frame->hWnd, WM_ACTIVATEAPP, 0, 0);
  EXPECT_FALSE(IsWindowVisible(tool->hWnd));
  SendMessageA(frame->hWnd, WM_ACTIVATEAPP, 1, 0);
  EXPECT_TRUE(IsWindowVisible(tool->hWnd));
  // The list holds a plain pointer, so the window is taken out before it is destroyed.
  controls::SACARDEMAIN(tool.get());
  DestroyWindow(tool->hWnd);
}

}  // namespace
}  // namespace desktop::testing
