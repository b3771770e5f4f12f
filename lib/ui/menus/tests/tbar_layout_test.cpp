// The button bar's layout: the rectangle and mode of New by mode, look and owner, the places of
// new buttons, BARADJUST, the 2007 top bar of an MDI child on both sides of 1024 pixels, buttons
// hidden for lack of room with the "»" menu of exactly those, folding with a combo box kept, the
// screen-size change, and the INI output.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bar_test_support.h"
#include "controls/tcombobox.h"
#include "kit/ini_file.h"
#include "window/testing/dib_canvas.h"
#include "menus/tmenu.h"

namespace {

using bars_test::BarsTest;
using bars_test::MakeWindow;
using bars_test::MdiChildDouble;
using bars_test::ScreenWidth;
using menus::TBar;
using menus::TBtnBmp;
using menus_test::Look;
using menus_test::ScopedLook;

std::shared_ptr<TBtnBmp> AddButton(TBar& bar, const std::string& cToolTip, bool lGroup = false) {
  return TBtnBmp::NewBar(
      {.cResName1 = "BMP_STOP", .lGroup = lGroup, .oBar = &bar, .cToolTip = cToolTip});
}

// Gives the window's rectangle in its parent's client coordinates. GetWindowRect answers in screen
// coordinates, and MapWindowPoints with a count of 2 converts both corners by treating the RECT as
// two points.
kit::TRect PlaceInParent(HWND hWnd) {
  RECT r{};
  GetWindowRect(hWnd, &r);
  MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<POINT*>(&r), 2);
  return kit::TRect::FromRECT(r);
}

// Each case makes a bar through New and checks the fields it settles on. The screen width is held
// at 1280 because the 2007 top bar has other sizes at 1024.
TEST_F(BarsTest, NewRectangleByModeLookAndOwner) {
  ScreenWidth screen(1280);
  auto plain = MakeWindow("Ventana", 500, 300);
  auto child = MakeWindow<MdiChildDouble>("1Clientes", 900, 300);
  auto special = MakeWindow("Gráficos", 500, 300);
  auto ledger = MakeWindow<MdiChildDouble>("Gestión de asientos", 900, 300);
  const kit::TRect pc = plain->GetCliRect();
  const kit::TRect cc = child->GetCliRect();
  // The defaulted fields describe a flat bar with 29 by 29 buttons; a case spells them out when it
  // differs or must reach a later field.
  struct Case {
    const char* what;
    Look look;
    window::TWindow* owner;
    menus::BarArgs args;
    int mode, top, left, bottom, right;
    bool l3D = false;
    int lineStyle = -1;
    bool superior = false, special = false;
    int btnW = 29, btnH = 29;
  } cases[] = {
      {"top", Look::Classic, plain.get(), {.cMode = "TOP"}, 1, -1, -1, 29, pc.nRight},
      {"left 3-D: the mode-2 bar, as wide as its header (130 without)",
       Look::Classic,
       plain.get(),
       {.l3D = true, .cMode = "LEFT"},
       2,
       -1,
       -1,
       pc.nBottom + 1,
       129,
       true,
       0,
       false,
       false,
       125,
       29},
      {"right",
       Look::Classic,
       plain.get(),
       {.cMode = "right"},
       3,
       -1,
       pc.nRight - 29,
       pc.nBottom + 1,
       pc.nRight + 1,
       false,
       1},
      {"bottom",
       Look::Classic,
       plain.get(),
       {.nBtnHeight = 25, .cMode = "BOTTOM"},
       4,
       pc.nBottom - 25,
       -1,
       pc.nBottom + 1,
       pc.nRight,
       false,
       2,
       false,
       false,
       29,
       25},
      {"top of an MDI child: the mode-2 bar",
       Look::Classic,
       child.get(),
       {},
       2,
       -1,
       -1,
       29,
       129,
       false,
       0,
       false,
       false,
       125,
       29},
      {"2007 top bar of an MDI child",
       Look::Y2007,
       child.get(),
       {},
       1,
       -1,
       -1,
       80,
       cc.nRight,
       false,
       0,
       true,
       false,
       48,
       45},
      {"special title: mode 1, 3-D",
       Look::Classic,
       special.get(),
       {.cMode = "LEFT"},
       1,
       -1,
       -1,
       pc.nBottom + 1,
       29,
       true,
       -1,
       false,
       true},
      {"ledger title in 2007 keeps its mode",
       Look::Y2007,
       ledger.get(),
       {},
       1,
       -1,
       -1,
       68,
       ledger->GetCliRect().nRight,
       false,
       0,
       true,
       true,
       25,
       25},
      {"explicit mode wins",
       Look::Classic,
       plain.get(),
       {.cMode = "TOP", .nMode = 3},
       3,
       -1,
       -1,
       29,
       pc.nRight,
       false,
       1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedLook look(c.look, *plain);
    c.args.oWnd = c.owner;
    auto bar = TBar::New(c.args);
    ASSERT_TRUE(bar->hWnd);
    // In the last case nMode 3 sets the mode while the rectangle still follows "TOP": -1, -1, 29
    // and the client's right edge, as in the first case.
    EXPECT_EQ(bar->nMode, c.mode);
    EXPECT_EQ(bar->nTop, c.top);
    EXPECT_EQ(bar->nLeft, c.left);
    EXPECT_EQ(bar->nBottom, c.bottom);
    EXPECT_EQ(bar->nRight, c.right);
    EXPECT_EQ(bar->l3DBar, c.l3D);
    EXPECT_EQ(bar->nLineStyle, c.lineStyle);
    EXPECT_EQ(bar->lSuperior, c.superior);
    EXPECT_EQ(bar->lSpecial, c.special);
    EXPECT_EQ(bar->nBtnWidth, c.btnW);
    EXPECT_EQ(bar->nBtnHeight, c.btnH);
    EXPECT_EQ(c.owner->oBar.get(), static_cast<window::ButtonBar*>(bar.get()));
    bar->End();
  }
}

// A LEFT bar is otherwise mode 2, as the test of New shows. With LCLASSIC set it comes out in mode
// 1 and 3-D, although neither was asked for.
TEST_F(BarsTest, ClassicLookForcesTheTopBarIn3D) {
  auto plain = MakeWindow("Ventana", 500, 300);
  users::LCLASSIC(true);
  auto bar = TBar::New({.oWnd = plain.get(), .cMode = "LEFT"});
  EXPECT_EQ(bar->nMode, 1);
  EXPECT_TRUE(bar->l3DBar);
}

TEST_F(BarsTest, BarAtAGivenPlace) {
  auto plain = MakeWindow("Ventana", 500, 300);
  // Line style 0 gives mode 2, with 80-pixel buttons and a fixed pane colour. Line style 1 with
  // l3D gives mode 1, with 29-pixel buttons on the system's button face colour.
  struct Case {
    menus::BarAtArgs args;
    int mode, btnW;
    COLORREF pane;
  } cases[] = {
      {{.nTop = 10, .nLeft = 20, .nWidth = 100, .nHeight = 40, .nLineStyle = 0}, 2, 80, 8421504},
      {{.nTop = 10, .nLeft = 20, .nWidth = 100, .nHeight = 40, .l3D = true, .nLineStyle = 1},
       1,
       29,
       GetSysColor(COLOR_BTNFACE)},
  };
  for (Case& c : cases) {
    c.args.oWnd = plain.get();
    auto bar = TBar::NewAt(c.args);
    ASSERT_TRUE(bar->hWnd);
    EXPECT_EQ(PlaceInParent(bar->hWnd).nLeft, 20);
    EXPECT_EQ(bar->nWidth(), 100);
    EXPECT_EQ(bar->nMode, c.mode);
    EXPECT_EQ(bar->nBtnWidth, c.btnW);
    EXPECT_EQ(bar->nClrPane, c.pane);
    bar->End();
  }
}

// On an MDI child New gives the mode-2 bar even without a mode. The header decides its width: 32
// for the given picture, 130 for picture 25001, which replaces it under the other product.
TEST_F(BarsTest, ModeTwoHeaderByProduct) {
  auto child = MakeWindow<MdiChildDouble>("Clientes", 600, 300);
  {
    auto bar = TBar::New({.oWnd = child.get(), .cBmpHeader = "BMP_STOP"});
    EXPECT_EQ(bar->cBmpHeader, "BMP_STOP");
    EXPECT_NE(bar->hBmpHeader, nullptr);
    EXPECT_EQ(bar->nHBmpHeader, 32);
    EXPECT_EQ(bar->nRight - bar->nLeft, 32) << "as wide as the header";
    EXPECT_EQ(bar->nClrPane, 3292412u);
    bar->End();
  }
  // In force from here to the end of the test, so the first bar above is made without it.
  base::ScopedHook other(base::kHookProduct,
                         [](std::span<const xb::Value>) { return xb::Value("OTRO"); });
  auto bar = TBar::New({.oWnd = child.get(), .cBmpHeader = "BMP_STOP"});
  EXPECT_EQ(bar->cBmpHeader, "25001");
  EXPECT_EQ(bar->nClrPane, 3292412u);
  ASSERT_NE(bar->hBmpHeader, nullptr) << "the programs' picture 25001";
  EXPECT_EQ(bar->nRight - bar->nLeft, 130);
  EXPECT_EQ(bar->nHBmpHeader, 40);
}

TEST_F(BarsTest, PlacesOfNewButtons) {
  ScreenWidth screen(1280);
  auto plain = MakeWindow("Ventana", 600, 400);
  {
    auto bar = TBar::New({.oWnd = plain.get()});
    EXPECT_EQ(bar->GetBtnTop(false), -1);
    EXPECT_EQ(bar->GetBtnLeft(false), 0);
    auto first = AddButton(*bar, "Uno");
    EXPECT_EQ(first->GetLeft(), 0);
    // A button added at the end starts 2 pixels after the previous one. If the first is 29 wide, a
    // plain button would go to 31 and a group start to 39.
    const int next = first->GetLeft() + first->nWidth() + 2;
    auto second = AddButton(*bar, "Dos", true);
    EXPECT_EQ(second->GetLeft(), next + 8) << "a group start adds 8";
    EXPECT_EQ(bar->nGroups, 1);
    // Inserted before the second: it starts where the first ends, the second moves right.
    const int secondLeft = second->GetLeft();
    // nPos counts from 1, so 2 lands at aControls[1]. Unlike a button added at the end, an
    // inserted one leaves no 2-pixel gap before it.
    auto inserted = TBtnBmp::NewBar({.oBar = bar.get(), .cToolTip = "Entre", .nPos = 2});
    EXPECT_EQ(inserted->GetLeft(), first->GetLeft() + first->nWidth());
    EXPECT_EQ(second->GetLeft(), secondLeft + 29);
    EXPECT_EQ(bar->aControls[1], inserted);
    bar->End();
  }
  {
    auto bar = TBar::New({.oWnd = plain.get(), .l3D = true});
    EXPECT_EQ(bar->GetBtnTop(false), 3);
    EXPECT_EQ(bar->GetBtnLeft(false), 11);
    bar->End();
  }
  {
    auto bar = TBar::New({.oWnd = plain.get(), .l3D = true, .cMode = "LEFT", .nMode = 3});
    EXPECT_EQ(bar->GetBtnLeft(false), 2);
    EXPECT_EQ(bar->GetBtnTop(false), 2 + 0 + 0 + 2);
    AddButton(*bar, "Uno");
    AddButton(*bar, "Dos");
    // A 29-pixel button counts as 26 here, so two make 52; with 2 before them, 8 for the group and
    // a final 2, the next top is 64.
    EXPECT_EQ(bar->GetBtnTop(true), 2 + 2 * (29 - 3) + 8 + 2) << "the group counted first";
    bar->End();
  }
  struct Top {
    int screen;
    int expected;
  } tops[] = {{1024, 45}, {1280, 34}};
  auto child = MakeWindow<MdiChildDouble>("Clientes", 900, 300);
  for (const Top& t : tops) {
    // Overrides the outer 1280 for one pass. The width and the look must both be in place before
    // New, whose layout depends on them.
    ScreenWidth width(t.screen);
    ScopedLook look(Look::Y2007, *plain);
    auto bar = TBar::New({.oWnd = child.get()});
    EXPECT_EQ(bar->GetBtnTop(false), t.expected) << t.screen;
    EXPECT_EQ(bar->GetBtnLeft(false), 18) << "an empty top bar with title";
    bar->End();
  }
}

// Eight 29-pixel buttons below a 32-pixel header need 32 + 2 + 8 x 29 = 266 pixels, more than the
// 200-pixel window has, so the bar must scroll.
TEST_F(BarsTest, ModeTwoBarScrollsItsButtons) {
  auto plain = MakeWindow("Ventana", 300, 200);
  auto bar = TBar::New({.oWnd = plain.get(), .cMode = "LEFT", .cBmpHeader = "BMP_STOP"});
  ASSERT_EQ(bar->nLineStyle, 0);
  ASSERT_EQ(bar->nHBmpHeader, 32);
  std::vector<std::shared_ptr<TBtnBmp>> buttons;
  for (int i = 0; i < 8; ++i) buttons.push_back(AddButton(*bar, "B" + std::to_string(i)));
  EXPECT_EQ(buttons[0]->GetTop(), 32 + 2) << "below the header";
  EXPECT_EQ(buttons[1]->GetTop(), 32 + 2 + 29);
  bar->Adjust();
  const int h = bar->nHeight();
  EXPECT_EQ(h, plain->GetCliRect().nHeight());
  // lBottom is false while buttons remain below, and lTop is true while the first one is at its
  // starting place.
  EXPECT_FALSE(bar->lBottom);
  EXPECT_TRUE(bar->lTop);
  for (const auto& b : buttons) {
    // The bottom 15 pixels are kept free, so a button shows only if it ends at or above h - 15.
    // Comparing with FALSE turns the BOOL into a bool that can be matched with the condition.
    EXPECT_EQ(IsWindowVisible(b->hWnd) != FALSE, b->GetTop() + b->nHeight() <= h - 15);
  }
  // One step is a button height: the first button goes from 34 to 5, above the header's end at 32,
  // and stays hidden until Up brings it back.
  bar->Down();
  EXPECT_EQ(buttons[0]->GetTop(), 32 + 2 - 29);
  EXPECT_FALSE(IsWindowVisible(buttons[0]->hWnd)) << "scrolled under the header";
  EXPECT_FALSE(bar->lTop);
  bar->Up();
  EXPECT_EQ(buttons[0]->GetTop(), 32 + 2);
  EXPECT_TRUE(IsWindowVisible(buttons[0]->hWnd));
  EXPECT_TRUE(bar->lTop);
  // A click in the bottom 16 pixels scrolls: the left half down.
  SendMessageA(bar->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, h - 5));
  EXPECT_EQ(buttons[0]->GetTop(), 32 + 2 - 29);
}

// BARADJUST takes a bare window handle, so a STATIC control can serve as the bar. It keeps the
// thickness it finds, 30 high for modes 1 and 4 and 40 wide for modes 2 and 3, and stretches the
// window along its edge.
TEST_F(BarsTest, BarAdjustPlacesTheBarByMode) {
  auto plain = MakeWindow("Ventana", 500, 300);
  const kit::TRect client = plain->GetCliRect();
  HWND hBar = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 5, 5, 40, 30, plain->hWnd,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(hBar);
  // With the 20-pixel message bar the lower edge comes to nBottom - 19 in both modes: mode 2 is
  // shortened to end there, and mode 4 moves up whole, its top going from nBottom - 29 to nBottom
  // - 49.
  struct Case {
    int mode;
    bool msgBar;
    kit::TRect expected;
  } cases[] = {
      {1, false, {0, -1, 30, client.nRight + 1}},
      {2, false, {-1, -1, client.nBottom, 39}},
      {2, true, {-1, -1, client.nBottom - 19, 39}},
      {3, false, {-1, client.nRight - 39, client.nBottom, client.nRight + 1}},
      {4, false, {client.nBottom - 29, -1, client.nBottom + 1, client.nRight + 1}},
      {4, true, {client.nBottom - 49, -1, client.nBottom - 19, client.nRight + 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each case starts from the same 40 by 30 window, because the thickness is taken from the
    // current size and the case before has stretched it.
    MoveWindow(hBar, 5, 5, 40, 30, FALSE);
    menus::BARADJUST(hBar, c.mode, c.msgBar, 20);
    const kit::TRect got = PlaceInParent(hBar);
    EXPECT_EQ(got.nTop, c.expected.nTop);
    EXPECT_EQ(got.nLeft, c.expected.nLeft);
    EXPECT_EQ(got.nBottom, c.expected.nBottom);
    EXPECT_EQ(got.nRight, c.expected.nRight);
  }
  DestroyWindow(hBar);
}

// A 2007 top bar in an MDI child with six captioned buttons.
struct TopBarBoard {
  // The initialisers run in the order of the members below. The buttons are all added first and
  // then laid out together by one ResizeLFF2 call, so tests start from settled positions.
  explicit TopBarBoard(int nScreen, const std::string& cTitle = "1Clientes")
      : screen(nScreen),
        child(MakeWindow<MdiChildDouble>(cTitle, 900, 300)),
        look(Look::Y2007, *child),
        bar(TBar::New({.oWnd = child.get()})) {
    for (const char* tip : {"Añadir", "Modificar", "Eliminar", "Zoom", "Localizar", "Salir"}) {
      buttons.push_back(AddButton(*bar, tip));
    }
    bar->ResizeLFF2();
  }
  // Sets the bar's width alone, to narrow it or to widen it again; SWP_NOMOVE makes Windows ignore
  // the two zeros. ResizeLFF2 then decides anew which buttons fit.
  void Narrow(int nClientWidth) {
    SetWindowPos(bar->hWnd, nullptr, 0, 0, nClientWidth, bar->nHeight(), SWP_NOMOVE | SWP_NOZORDER);
    bar->ResizeLFF2();
  }
  // The order matters: the screen width is set before the bar is made, and the look needs a living
  // child. On destruction the look is undone before the board releases the child.
  ScreenWidth screen;
  std::shared_ptr<MdiChildDouble> child;
  ScopedLook look;
  std::shared_ptr<TBar> bar;
  std::vector<std::shared_ptr<TBtnBmp>> buttons;
};

TEST_F(BarsTest, TopBarSizesOnBothSidesOf1024) {
  struct Case {
    int screen;
    int height, btnW, btnH;
    bool captions;
    int btnTop;
  } cases[] = {{1280, 80, 48, 45, true, 32}, {1024, 80, 25, 25, false, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    TopBarBoard board(c.screen);
    EXPECT_EQ(board.bar->nHeight(), c.height + 2) << "-1 to the given bottom, both included";
    EXPECT_EQ(board.bar->nBtnWidth, c.btnW);
    EXPECT_EQ(board.bar->nBtnHeight, c.btnH);
    EXPECT_EQ(board.bar->lCaptionBtns, c.captions);
    EXPECT_EQ(board.buttons[0]->GetLeft(), 15);
    EXPECT_EQ(board.buttons[0]->GetTop(), c.btnTop);
    // The button windows are 45 high at 1024 too, although nBtnHeight is 25 there.
    EXPECT_EQ(board.buttons[0]->nHeight(), 45);
    EXPECT_EQ(board.buttons[1]->GetLeft(), 15 + c.btnW);
  }
}

TEST_F(BarsTest, NarrowedWindowHidesTrailingButtonsAndTheirMenu) {
  TopBarBoard board(1280);
  EXPECT_FALSE(board.bar->lHideBtns);
  // 15 + 6 x 48 = 303: at 260 the buttons ending past 220 go (the fifth ends at 255, the
  // fourth at 207).
  board.Narrow(260);
  ASSERT_TRUE(board.bar->lHideBtns);
  EXPECT_EQ(board.bar->nHideBtns, 2);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(IsWindowVisible(board.buttons[i]->hWnd) != FALSE, i < 4) << i;
    EXPECT_EQ(board.buttons[i]->lOcultado, i >= 4) << i;
  }
  EXPECT_EQ(board.bar->oLastVisible.lock(), board.buttons[3]);

  // The "»" button: painted, pressed and released, it lists exactly the hidden buttons.
  window::testing::DibCanvas canvas(260, 82);
  // Painting works out rcArrow, so it has to come before the rectangle is read and clicked.
  board.bar->PaintLFF2(canvas.hDC);
  ASSERT_GT(board.bar->rcArrow.nRight, 0);
  menus_test::ScriptedTracker tracker;
  std::vector<std::string> prompts;
  // The prompts are read before Track returns to the code that opened the menu, because the menu
  // may be gone afterwards. The tracker's default choose cancels, so no command is posted.
  tracker.onReturn = [&] {
    if (auto* menu = menus::LiveMenu(tracker.hShown)) {
      for (const auto& item : menu->aItems) prompts.push_back(item->cPrompt);
    }
  };
  kit::ScopedOverride<menus::MenuTracker> scripted(tracker);
  const kit::TRect arrow = board.bar->rcArrow;
  const LPARAM at = MAKELPARAM(arrow.nLeft + 2, arrow.nTop + 2);
  SendMessageA(board.bar->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(board.bar->hWnd, WM_LBUTTONUP, 0, at);
  EXPECT_EQ(tracker.calls, 1);
  EXPECT_EQ(prompts, (std::vector<std::string>{"&Localizar", "&Salir"}));

  // Through the bar's entries the hidden buttons are still offered.
  EXPECT_EQ(menus::CGETCLETRAS(*board.bar), "AMEZLS");

  // There is room again for all six, the last of which ends at 303; the flags and the count must
  // be reset along with the windows.
  board.Narrow(880);
  EXPECT_FALSE(board.bar->lHideBtns);
  EXPECT_EQ(board.bar->nHideBtns, 0);
  for (const auto& button : board.buttons) {
    EXPECT_TRUE(IsWindowVisible(button->hWnd));
    EXPECT_FALSE(button->lOcultado);
  }
}

TEST_F(BarsTest, FoldingKeepsTheComboBox) {
  TopBarBoard board(1280);
  auto combo = controls::TComboBox::New(
      {.aItems = {"Uno", "Dos"}, .nWidth = 120, .oWnd = board.bar.get(), .lPixel = true});
  // ResizeLFF2 places the combo box through oCombo, so that must be assigned first.
  board.bar->oCombo = combo;
  board.bar->ResizeLFF2();
  const int unfolded = board.bar->nHeight();
  EXPECT_EQ(combo->GetLeft(), board.bar->GetCliRect().nRight - combo->nWidth() - 10);
  const int h = board.bar->nHeight();
  // The fold zone lies at the bottom left. Folded, the bar is 30 high, so the second click goes to
  // y = 26 and not to h - 4.
  SendMessageA(board.bar->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, h - 4));
  EXPECT_TRUE(board.bar->lPlegado);
  EXPECT_EQ(board.bar->nHeight(), 30);
  EXPECT_TRUE(IsWindowVisible(combo->hWnd));
  for (const auto& button : board.buttons) EXPECT_FALSE(IsWindowVisible(button->hWnd));
  SendMessageA(board.bar->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 30 - 4));
  EXPECT_FALSE(board.bar->lPlegado);
  EXPECT_EQ(board.bar->nHeight(), unfolded);
  EXPECT_TRUE(IsWindowVisible(combo->hWnd));
  for (const auto& button : board.buttons) EXPECT_TRUE(IsWindowVisible(button->hWnd));
  // A click outside the fold zone folds nothing.
  SendMessageA(board.bar->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, h - 4));
  // Same height as the first click but with x = 40, so the zone's horizontal limit is what is
  // tested.
  EXPECT_FALSE(board.bar->lPlegado);
}

TEST_F(BarsTest, ScreenSizeChangeResizesTheTopBar) {
  TopBarBoard board(1280);
  {
    // The bar takes in a new screen width when WM_SETTINGCHANGE arrives, so each change of the
    // override is followed by that message.
    ScreenWidth smaller(1024);
    SendMessageA(board.bar->hWnd, WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(board.bar->nHeight(), 68);
    EXPECT_EQ(board.bar->nBtnWidth, 25);
    EXPECT_FALSE(board.bar->lCaptionBtns);
    EXPECT_EQ(board.buttons[1]->GetLeft(), 15 + 25);
  }
  SendMessageA(board.bar->hWnd, WM_SETTINGCHANGE, 0, 0);
  // This is 80, where the freshly made bar was 82 with both edges counted.
  EXPECT_EQ(board.bar->nHeight(), 80);
  EXPECT_EQ(board.bar->nBtnWidth, 48);
  EXPECT_TRUE(board.bar->lCaptionBtns);
}

TEST_F(BarsTest, TopBarPixels) {
  TopBarBoard board(1280);
  auto scheme = controls::TColors::New();
  const int w = board.bar->GetCliRect().nRight, h = board.bar->GetCliRect().nBottom;
  // The canvas starts in a colour that is not expected anywhere below, so a pixel left unpainted
  // fails its check.
  window::testing::DibCanvas top(w, h, RGB(1, 2, 3));
  board.bar->PaintLFF2(top.hDC);
  EXPECT_EQ(top.At(w - 3, 1), scheme->nClrTPane1()) << "the title band's first row";
  EXPECT_EQ(top.At(w - 3, 45), scheme->nClrGroup()) << "below the band";
  EXPECT_EQ(top.At(6, 40), 12632256u) << "the grip dots";
  EXPECT_EQ(top.At(6, 40 + 4 * 6), 12632256u) << "seven dots on a bar higher than 70";
  EXPECT_EQ(top.At(6, h - 4), scheme->nClrBorde()) << "the fold triangle, pointing up";
  EXPECT_EQ(board.bar->rcArrow.nRight, 0) << "no \"»\" while every button fits";
  int white = 0;
  // White pixels are counted over the title's area because the exact glyph shapes depend on the
  // font.
  for (int x = 0; x < 200; ++x) {
    for (int y = 2; y < 30; ++y) white += top.At(x, y) == RGB(255, 255, 255);
  }
  EXPECT_GT(white, 20) << "the title in white";
  board.bar->Fold(true);
  window::testing::DibCanvas folded(w, 30, RGB(1, 2, 3));
  board.bar->PaintLFF2(folded.hDC);
  EXPECT_EQ(folded.At(7, 30 - 9), RGB(255, 255, 255)) << "the fold triangle, white, pointing down";
}

TEST_F(BarsTest, ModeTwoBarPixels) {
  auto plain = MakeWindow("Ventana", 300, 200);
  auto left = TBar::New({.oWnd = plain.get(), .cMode = "LEFT"});
  for (int i = 0; i < 8; ++i) AddButton(*left, "B" + std::to_string(i), i == 3);
  // Adjust settles which buttons fit; in 200 pixels some stay below, so the paint has an arrow to
  // draw.
  left->Adjust();
  const int lw = left->GetCliRect().nRight, lh = left->GetCliRect().nBottom;
  window::testing::DibCanvas qz(lw, lh, RGB(1, 2, 3));
  left->PaintQZ(qz.hDC);
  EXPECT_EQ(qz.At(lw - 2, 20), RGB(255, 255, 0)) << "the yellow strip at the right edge";
  EXPECT_EQ(qz.At(10, 20), 3292412u) << "the pane";
  EXPECT_FALSE(left->lBottom);
  EXPECT_GT(left->rcArrowBottom.nRight, 0) << "the arrow of the buttons below";
  // The division comes first and drops the remainder: a client width of 130 gives 2 x 21 - 3 = 39.
  const int arrowX = 2 * (lw / 6) - 3;
  EXPECT_EQ(qz.At(arrowX + 3, lh - 9), 0u) << "a black triangle";
  const int groupTop = left->aControls[3]->nTop;
  EXPECT_EQ(qz.At(10, groupTop - 4), 0u) << "a black line before a group";
}

// A leading digit is dropped, but the 2 in "Clientes 2" stays. Special titles are recognised with
// spaces around them and with text before or after; the ledger titles here are special ones too.
TEST_F(BarsTest, TitleShownWithoutLeadingDigit) {
  EXPECT_EQ(menus::BarTitleText("1Clientes"), "Clientes");
  EXPECT_EQ(menus::BarTitleText("Clientes 2"), "Clientes 2");
  EXPECT_EQ(menus::BarTitleText(""), "");
  struct Case {
    const char* title;
    bool special, ledger;
  } cases[] = {
      {"Gestión de asientos", true, true},           {"  Plan general contable  ", true, false},
      {"Gestión de apuntes periódicos", true, true}, {"Mis Gráficos de ventas", true, false},
      {"Gestión de asientos (2012)", true, true},    {"Clientes", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(menus::IsSpecialTitle(c.title), c.special) << c.title;
    EXPECT_EQ(menus::IsLedgerTitle(c.title), c.ledger) << c.title;
  }
}

// Binary mode keeps the \r\n pairs, which text mode would turn into \n and so hide from the
// comparison. A file that cannot be opened gives an empty string.
std::string ReadIniBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(BarsTest, SaveIniWritesTheButtons) {
  auto plain = MakeWindow("Ventana", 500, 300);
  const std::string ini = folder_ / "barra.ini";
  {
    auto empty = TBar::New({.oWnd = plain.get()});
    empty->SaveIni("Vacia", ini);
    EXPECT_EQ(GetFileAttributesA(ini.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing written";
    empty->End();
  }
  auto bar = TBar::New({.oWnd = plain.get(), .cMode = "BOTTOM"});
  TBtnBmp::NewBar({.cResName1 = "NEW",
                   .cResName2 = "NEW2",
                   .cMsg = "Nuevo registro",
                   .oBar = bar.get(),
                   .cToolTip = "Añadir",
                   .cAction = "Alta()"});
  TBtnBmp::NewBar({.cBmpFile1 = "salir.bmp",
                   .lGroup = true,
                   .oBar = bar.get(),
                   .lAdjust = true,
                   .cToolTip = "Otra",
                   .lPressed = true});
  // A section left from before is cleared first.
  kit::TIni(ini).Set("ButtonBar.Clientes", "Button9", "viejo");
  bar->SaveIni("Clientes", ini);
  // The whole file is compared, so a surviving Button9 or a changed column order would fail.
  EXPECT_EQ(ReadIniBytes(ini),
            "[ButtonBar]\r\n"
            "1=Clientes,4\r\n"
            "[ButtonBar.Clientes]\r\n"
            "Button1=NEW,NEW2,,,Nuevo registro,Alta(),F,F,&Añadir,F\r\n"
            "Button2=,,salir.bmp,,,,T,T,Otra,T\r\n");
}

}  // namespace
