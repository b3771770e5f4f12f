// The floating bar: its own small window owned by the bar's window with the buttons in two
// columns; a docking move, or closing that window, brings the bar back; the positioning menu
// offered on a right click once the bar no longer refuses it.
#include <gtest/gtest.h>

#include "bar_test_support.h"

namespace {

using bars_test::BarsTest;
using bars_test::MakeWindow;
using menus::TBar;
using menus::TBtnBmp;

// The members are declared in the order they depend on each other: the bar is built from wnd.get()
// and the buttons from the bar. They are destroyed in reverse, so the window is released last.
struct FloatBoard {
  explicit FloatBoard(int nButtons)
      : wnd(MakeWindow("Ventana", 500, 300)), bar(TBar::New({.oWnd = wnd.get()})) {
    for (int i = 0; i < nButtons; ++i) buttons.push_back(TBtnBmp::NewBar({.oBar = bar.get()}));
  }
  std::shared_ptr<window::TWindow> wnd;
  std::shared_ptr<TBar> bar;
  std::vector<std::shared_ptr<TBtnBmp>> buttons;
};

TEST_F(BarsTest, FloatingBarHasItsOwnWindowAndTwoColumns) {
  // Two columns are filled row by row, so an odd count leaves the last row half empty: 5 buttons
  // need 3 rows. A single button gets just one column.
  struct Case {
    int buttons, cols, rows;
  } cases[] = {{1, 1, 1}, {3, 2, 2}, {4, 2, 2}, {5, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    FloatBoard board(c.buttons);
    TBar& bar = *board.bar;
    bar.Float();
    kit::testing::Pump();
    EXPECT_EQ(bar.nMode, 5);
    window::TWindow* floating = bar.FloatingWindow();
    ASSERT_TRUE(floating);
    ASSERT_TRUE(IsWindow(floating->hWnd));
    EXPECT_TRUE(IsWindowVisible(floating->hWnd));
    // Floating puts the bar inside the new window, which is in turn owned by the board's window;
    // that window's oBar still refers to the same bar.
    EXPECT_EQ(GetParent(bar.hWnd), floating->hWnd);
    EXPECT_EQ(GetWindow(floating->hWnd, GW_OWNER), board.wnd->hWnd);
    EXPECT_EQ(board.wnd->oBar.get(), static_cast<window::ButtonBar*>(&bar));
    for (int i = 0; i < c.buttons; ++i) {
      // Row i / 2, column i % 2: button 3 sits in row 1, column 1.
      EXPECT_EQ(board.buttons[i]->GetTop(), i / 2 * bar.nBtnHeight) << i;
      EXPECT_EQ(board.buttons[i]->GetLeft(), i % 2 * bar.nBtnWidth) << i;
    }
    RECT client{};
    GetClientRect(floating->hWnd, &client);
    EXPECT_EQ(client.right, c.cols * bar.nBtnWidth);
    EXPECT_EQ(client.bottom, c.rows * bar.nBtnHeight);
    // A new button goes to the next cell of the grid.
    EXPECT_EQ(bar.GetBtnTop(false), c.buttons / 2 * bar.nBtnHeight);
    // With 3 buttons that cell is row 1, column 1, still inside the window; with 4 it is row 2,
    // column 0, below the two rows the window shows.
    EXPECT_EQ(bar.GetBtnLeft(false), c.buttons % 2 * bar.nBtnWidth);
  }
}

TEST_F(BarsTest, DockingAndClosingBringTheFloatingBarBack) {
  {
    FloatBoard board(3);
    board.bar->Float();
    // The handle is kept in a local because FloatingWindow() gives null once the bar has docked.
    const HWND floating = board.bar->FloatingWindow()->hWnd;
    board.bar->GoLeft();
    kit::testing::Pump();
    EXPECT_EQ(board.bar->nMode, 2);
    EXPECT_EQ(GetParent(board.bar->hWnd), board.wnd->hWnd);
    EXPECT_FALSE(IsWindow(floating)) << "the floating window ended";
    EXPECT_FALSE(board.bar->FloatingWindow());
    EXPECT_EQ(board.bar->GetLeft(), -1) << "placed at the left edge again";
  }
  {
    FloatBoard board(3);
    board.bar->Float();
    const HWND floating = board.bar->FloatingWindow()->hWnd;
    // Closing docks the bar in mode 1, whereas GoLeft above chose mode 2.
    SendMessageA(floating, WM_CLOSE, 0, 0);
    kit::testing::Pump();
    EXPECT_FALSE(IsWindow(floating));
    ASSERT_TRUE(IsWindow(board.bar->hWnd)) << "the bar outlives its floating window";
    EXPECT_EQ(board.bar->nMode, 1);
    EXPECT_EQ(GetParent(board.bar->hWnd), board.wnd->hWnd);
    for (const auto& btn : board.buttons) EXPECT_TRUE(IsWindow(btn->hWnd));
    board.bar->Float();
    EXPECT_TRUE(board.bar->FloatingWindow()) << "and may float again";
  }
  {
    // A control filling its window's free room takes the room the bar leaves when floating.
    FloatBoard board(2);
    auto filler = TBtnBmp::New({.oWnd = board.wnd.get()});
    filler->SetAlign(window::kAlignClient);
    const int docked = filler->GetTop();
    EXPECT_EQ(docked, board.bar->nHeight());
    board.bar->Float();
    kit::testing::Pump();
    EXPECT_EQ(filler->GetTop(), 0);
    board.bar->GoTop();
    kit::testing::Pump();
    // Rules out both values being 0, which the equality below would accept on its own.
    EXPECT_GT(filler->GetTop(), 0);
    EXPECT_EQ(filler->GetTop(), board.bar->nHeight()) << "below the docked bar again";
  }
  {
    FloatBoard board(2);
    board.bar->Float();
    const HWND floating = board.bar->FloatingWindow()->hWnd;
    board.wnd->End();
    kit::testing::Pump();
    EXPECT_FALSE(IsWindow(floating)) << "ended with the bar's window";
  }
}

TEST_F(BarsTest, PositioningMenuOnRightClick) {
  FloatBoard board(2);
  menus_test::ScriptedTracker tracker;
  std::vector<std::string> prompts;
  int pick = 4;  // "&Float"
  tracker.choose = [&](HMENU h) -> std::optional<int> {
    // Cleared at each showing, so prompts holds just the latest menu.
    prompts.clear();
    if (auto* menu = menus::LiveMenu(h)) {
      for (const auto& item : menu->aItems) prompts.push_back(item->cPrompt);
    }
    // pick is a position while the tracker posts an id, hence the lookup. The lambda captures pick
    // by reference, so the later change to 3 takes effect.
    return static_cast<int>(GetMenuItemID(h, pick));
  };
  kit::ScopedOverride<menus::MenuTracker> scripted(tracker);
  SendMessageA(board.bar->hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
  EXPECT_EQ(tracker.calls, 0) << "a new bar refuses the positioning menu";

  // Emptying bRClicked lifts the refusal, and the same click now opens the menu.
  board.bar->bRClicked = {};
  SendMessageA(board.bar->hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
  // The tracker posts the chosen command, so the bar changes mode only when the queue is pumped.
  kit::testing::Pump();
  EXPECT_EQ(tracker.calls, 1);
  EXPECT_EQ(prompts, (std::vector<std::string>{"&Top", "&Left", "&Right", "&Bottom", "&Float"}));
  EXPECT_EQ(board.bar->nMode, 5);
  ASSERT_TRUE(board.bar->FloatingWindow());

  pick = 3;  // "&Bottom", from the floating window
  SendMessageA(board.bar->hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
  kit::testing::Pump();
  EXPECT_EQ(board.bar->nMode, 4);
  EXPECT_FALSE(board.bar->FloatingWindow());
  EXPECT_EQ(GetParent(board.bar->hWnd), board.wnd->hWnd);
}

}  // namespace
