// The stock controls on real windows: buttons, check boxes, radio menus, scroll bars and list
// boxes driven by the notifications Windows sends their owner.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kit/testing/find_windows.h"
#include "kit/testing/pump.h"
#include "stock/tbutton.h"
#include "stock/tcheckbox.h"
#include "stock/tlistbox.h"
#include "stock/tradmenu.h"
#include "stock/tscrollbar.h"
#include "stock_test_support.h"
#include "window/testing/host_window.h"
#include "xbase/settings.h"

namespace {

using stock_test::Notify;
using Owner = window::testing::HostWindow;
using kit::testing::Pump;
using stock_test::Variable;

// The action clicks its own button while it is still running. A count of 1 shows that the inner
// click is ignored, and 2 after the next click shows that the button accepts clicks again once the
// action has ended.
TEST(StockButton, ClickRunsTheActionOnceEvenWhenPressedAgainInside) {
  Owner owner;
  int runs = 0;
  auto button = stock::TButton::New({.nRow = 10,
                                     .nCol = 10,
                                     .cCaption = "&Aceptar",
                                     .oWnd = owner.get(),
                                     .bAction =
                                         [&](stock::TButton& b) {
                                           ++runs;
                                           SendMessageA(b.hWnd, BM_CLICK, 0, 0);
                                         },
                                     .nWidth = 80,
                                     .nHeight = 24,
                                     .lPixel = true});
  ASSERT_NE(button->hWnd, nullptr);
  EXPECT_EQ(GetParent(button->hWnd), owner->hWnd);
  EXPECT_EQ(kit::testing::WindowText(button->hWnd), "&Aceptar");
  SendMessageA(button->hWnd, BM_CLICK, 0, 0);
  EXPECT_EQ(runs, 1);
  SendMessageA(button->hWnd, BM_CLICK, 0, 0);
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(button->IsKindOf("TBUTTON"));
  EXPECT_TRUE(button->IsKindOf("TCONTROL"));
  EXPECT_FALSE(button->IsKindOf("TCHECKBOX"));
}

// Click is called directly, so the exception comes straight back to the test instead of crossing a
// window procedure. If lProcessing stayed set after the throw, the second Click would be ignored
// and runs would remain 1.
TEST(StockButton, AnActionThatFailsLeavesTheButtonUsable) {
  Owner owner;
  int runs = 0;
  auto button = stock::TButton::New(
      {.cCaption = "&Grabar", .oWnd = owner.get(), .bAction = [&](stock::TButton&) {
         if (++runs == 1) throw std::runtime_error("fallo");
       }});
  EXPECT_THROW(button->Click(), std::runtime_error);
  EXPECT_FALSE(button->lProcessing);
  button->Click();
  EXPECT_EQ(runs, 2);
}

TEST(StockButton, CellsAreFourteenByEightPixels) {
  Owner owner;
  auto button = stock::TButton::New({.nRow = 2, .nCol = 3, .cCaption = "Ok", .oWnd = owner.get()});
  RECT r;
  GetWindowRect(button->hWnd, &r);
  // Turns the screen rectangle into the owner's client coordinates by treating it as two points.
  MapWindowPoints(nullptr, owner->hWnd, reinterpret_cast<POINT*>(&r), 2);
  // Row 2 times 14 is 28 and column 3 times 8 is 24. The size was not given, so 40 by 12 pixels is
  // the default.
  EXPECT_EQ(r.top, 28);
  EXPECT_EQ(r.left, 24);
  EXPECT_EQ(r.right - r.left, 40);
  EXPECT_EQ(r.bottom - r.top, 12);
}

TEST(StockButton, HotLetterIsTheUpperCasedLetterAfterTheFirstAmpersand) {
  // The programs run under the collation "ESWIN", whose upper case knows the Spanish letters.
  const auto previous = xb::settings::SetCollationName("ESWIN");
  struct Case {
    const char* caption;
    char letter;
  } cases[] = {
      {"&Cancelar", 'C'}, {"A&yuda", 'Y'}, {"Sin letra", 0}, {"Fin &", 0}, {"&ñandú", '\xD1'}};
  for (const Case& c : cases) EXPECT_EQ(stock::HotLetterOf(c.caption), c.letter) << c.caption;
  // The collation is a setting outside this test, so it is put back for the tests that follow.
  xb::settings::SetCollationName(previous.value_or("EN"));
}

TEST(StockCheckBox, ShowsTheValueAndWritesEveryClickBack) {
  Owner owner;
  Variable var{.value = true};
  int changes = 0;
  auto box = stock::TCheckBox::New({.nRow = 10,
                                    .nCol = 10,
                                    .cCaption = "Marcar",
                                    .bSetGet = var.Block(),
                                    .oWnd = owner.get(),
                                    .bChange = [&](auto, auto, window::TControl*) { ++changes; },
                                    .lPixel = true});
  ASSERT_NE(box->hWnd, nullptr);
  EXPECT_TRUE(box->GetCheck());
  // BM_CLICK makes Windows act as for a real click, so the notification travels through the owner
  // to the check box.
  SendMessageA(box->hWnd, BM_CLICK, 0, 0);
  EXPECT_FALSE(box->GetCheck());
  ASSERT_TRUE(var.value.IsLogical());
  EXPECT_FALSE(var.value.AsLogical());
  EXPECT_EQ(changes, 1);
  SendMessageA(box->hWnd, BM_CLICK, 0, 0);
  EXPECT_TRUE(var.value.AsLogical());
  EXPECT_EQ(changes, 2);
  // The last click left the value true, so the false read below shows that SetCheck writes to the
  // variable as well as to the window.
  box->SetCheck(false);
  EXPECT_FALSE(box->GetCheck());
  EXPECT_FALSE(var.value.AsLogical());
}

TEST(StockCheckBox, ARedefinedPlainCheckBoxTogglesOnEveryClick) {
  // A resource's CHECKBOX statement makes a box that does not check itself.
  Owner owner;
  // The window must exist before ReDefine, which finds it by its number, 900. With BS_CHECKBOX
  // Windows reports the click but leaves the mark alone, so the class has to change it.
  HWND hBox = CreateWindowExA(0, "BUTTON", "Plano", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, 10, 10, 80,
                              16, owner->hWnd, reinterpret_cast<HMENU>(intptr_t{900}),
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(hBox, nullptr);
  Variable var{.value = false};
  int changes = 0;
  auto box =
      stock::TCheckBox::ReDefine(900, var.Block(), owner.get(),
                                 {.bChange = [&](auto, auto, window::TControl*) { ++changes; }});
  // The same handle shows that the existing window was taken over and no second one was made.
  ASSERT_EQ(box->hWnd, hBox);
  EXPECT_FALSE(box->GetCheck());
  SendMessageA(hBox, BM_CLICK, 0, 0);
  EXPECT_TRUE(box->GetCheck());
  EXPECT_TRUE(var.value.AsLogical());
  SendMessageA(hBox, BM_CLICK, 0, 0);
  EXPECT_FALSE(box->GetCheck());
  EXPECT_FALSE(var.value.AsLogical());
  // Two clicks give two changes, so a click is not counted or toggled twice.
  EXPECT_EQ(changes, 2);
}

// The variable starts at 2, so the second button must be checked before any click.
TEST(StockRadMenu, ChoosingAButtonChecksItAloneAndWritesItsNumber) {
  Owner owner;
  Variable var{.value = 2};
  std::vector<int> changed;
  auto menu = stock::TRadMenu::New({.nRow = 10,
                                    .nCol = 10,
                                    .acItems = {"Uno", "Dos", "Tres"},
                                    .bSetGet = var.Block(),
                                    .oWnd = owner.get(),
                                    .bChange =
                                        [&](auto, auto, window::TControl* c) {
                                          // The closure receives the chosen button as a plain
                                          // control; in a radio menu that is a TRadio, which knows
                                          // its number.
                                          changed.push_back(static_cast<stock::TRadio*>(c)->nPos);
                                        },
                                    .lPixel = true});
  ASSERT_EQ(menu->aItems.size(), 3u);
  // Collects the numbers of all checked buttons, so comparing with a list of one also proves that
  // the others are off.
  auto checked = [&] {
    std::vector<int> on;
    for (const auto& item : menu->aItems) {
      if (SendMessageA(item->hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED) on.push_back(item->nPos);
    }
    return on;
  };
  EXPECT_EQ(checked(), std::vector<int>{2});
  EXPECT_EQ(kit::testing::WindowText(menu->aItems[2]->hWnd), "Tres");

  SendMessageA(menu->aItems[2]->hWnd, BM_CLICK, 0, 0);
  EXPECT_EQ(checked(), std::vector<int>{3});
  EXPECT_EQ(menu->nOption(), 3);
  EXPECT_EQ(changed, std::vector<int>{3});

  // Choosing the chosen button again changes nothing.
  SendMessageA(menu->aItems[2]->hWnd, BM_CLICK, 0, 0);
  // SetOption writes the 3 again, but the value was already 3, so bChange does not run a second
  // time.
  EXPECT_EQ(changed.size(), 1u);
  // Only the first button starts the group (Windows gives the tab stop to the checked one).
  EXPECT_TRUE(GetWindowLongPtrA(menu->aItems[0]->hWnd, GWL_STYLE) & WS_GROUP);
  EXPECT_FALSE(GetWindowLongPtrA(menu->aItems[1]->hWnd, GWL_STYLE) & WS_GROUP);
}

// The range is 0 to 10 with pages of 3, small enough for the steps below to run into both ends.
TEST(StockScrollBar, StepsStayInTheRangeAndRunTheirClosures) {
  Owner owner;
  std::vector<std::string> calls;
  auto bar =
      stock::TScrollBar::New({.nRow = 10,
                              .nCol = 300,
                              .nMin = 0,
                              .nMax = 10,
                              .nPgStep = 3,
                              .oWnd = owner.get(),
                              .bGoUp = [&] { calls.push_back("up"); },
                              .bGoDown = [&] { calls.push_back("down"); },
                              .bPageUp = [&] { calls.push_back("pgup"); },
                              .bPageDown = [&] { calls.push_back("pgdn"); },
                              .bPos = [&](int n) { calls.push_back("pos " + std::to_string(n)); },
                              .lPixel = true});
  ASSERT_NE(bar->hWnd, nullptr);
  const auto scroll = [&](int code, int pos = 0) {
    // Windows sends scroll messages to the parent with the bar's handle in the last parameter, so
    // sending them to the owner also tests the way from there to the control.
    SendMessageA(owner->hWnd, WM_VSCROLL, MAKEWPARAM(code, pos),
                 reinterpret_cast<LPARAM>(bar->hWnd));
  };
  // The position goes from 0 to 1 with a line, to 4 with a page, and to 9 with the thumb. The next
  // page would reach 12 and stops at 10.
  scroll(SB_LINEDOWN);
  EXPECT_EQ(bar->GetPos(), 1);
  scroll(SB_PAGEDOWN);
  EXPECT_EQ(bar->GetPos(), 4);
  scroll(SB_THUMBPOSITION, 9);
  EXPECT_EQ(bar->GetPos(), 9);
  scroll(SB_PAGEDOWN);
  EXPECT_EQ(bar->GetPos(), 10);
  bar->SetPos(1);
  // From 1 a page up would reach -2 and stops at 0, where the line up then leaves it.
  scroll(SB_PAGEUP);
  EXPECT_EQ(bar->GetPos(), 0);
  scroll(SB_LINEUP);
  EXPECT_EQ(bar->GetPos(), 0);
  // The last "up" is there although the position was already 0: the closures answer the request,
  // not a movement. SetPos adds no entry.
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "pgdn", "pos 9", "pgdn", "pgup", "up"}));
  // Neither lVertical nor lTabStop was given, so these two lines check their defaults.
  EXPECT_TRUE(GetWindowLongPtrA(bar->hWnd, GWL_STYLE) & SBS_VERT);
  EXPECT_TRUE(GetWindowLongPtrA(bar->hWnd, GWL_STYLE) & WS_TABSTOP);
}

TEST(StockScrollBar, ABarWithoutTabStopNeverTakesTheFocusByTab) {
  Owner owner;
  auto bar = stock::TScrollBar::New({.lVertical = false, .oWnd = owner.get(), .lTabStop = false});
  EXPECT_FALSE(GetWindowLongPtrA(bar->hWnd, GWL_STYLE) & WS_TABSTOP);
  RECT r;
  GetWindowRect(bar->hWnd, &r);
  // No size was given, so this is the default of a horizontal bar.
  EXPECT_EQ(r.right - r.left, 100);
  EXPECT_EQ(r.bottom - r.top, 17);
}

TEST(StockScrollBar, GivenColoursAreWhatTheOwnerAnswersForTheBar) {
  Owner owner;
  auto plain = stock::TScrollBar::New({.oWnd = owner.get()});
  auto coloured = stock::TScrollBar::New(
      {.nCol = 40, .oWnd = owner.get(), .lPixel = true, .nClrBack = RGB(10, 20, 30)});
  // Without a given colour the bar has no brush of its own.
  EXPECT_EQ(plain->oBrush, nullptr);
  ASSERT_NE(coloured->oBrush, nullptr);
  EXPECT_EQ(coloured->nClrPane, RGB(10, 20, 30));
  // Only the background was given, so the text colour falls back to the system's window colour.
  EXPECT_EQ(coloured->nClrText, GetSysColor(COLOR_WINDOW));
  HDC hdc = GetDC(coloured->hWnd);
  // Windows asks the parent for a scroll bar's colours with this message, so the test asks the
  // same way. The answer must be the brush the bar itself holds, and the device context must have
  // received its background colour.
  const LRESULT brush =
      SendMessageA(owner->hWnd, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(hdc),
                   reinterpret_cast<LPARAM>(coloured->hWnd));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), coloured->oBrush->hBrush());
  EXPECT_EQ(GetBkColor(hdc), RGB(10, 20, 30));
  ReleaseDC(coloured->hWnd, hdc);
}

// Gives each test an owner window, a bound variable and a count of changes. The list is created by
// Make, not by the fixture, because each test chooses the starting value. The owner is declared
// before the list and is therefore destroyed after it.
class StockListBox : public ::testing::Test {
 protected:
  // Reads the items from Windows itself, so they can be compared with the copy that the class
  // keeps.
  std::vector<std::string> WindowItems() const {
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageA(list->hWnd, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // LB_GETTEXT does not ask for the buffer's size, so the items used in these tests must stay
      // under 128 characters.
      char buffer[128] = {};
      SendMessageA(list->hWnd, LB_GETTEXT, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(buffer));
      items.push_back(buffer);
    }
    return items;
  }
  // The type of the starting value matters: a text is matched with an item, a number is taken as a
  // position.
  void Make(xb::Value initial) {
    var.value = std::move(initial);
    list = stock::TListBox::New({.nRow = 10,
                                 .nCol = 10,
                                 .bSetGet = var.Block(),
                                 .aItems = {"Uno", "Dos", "Tres"},
                                 .nWidth = 150,
                                 .nHeight = 90,
                                 .bChange = [&](auto, auto, window::TControl*) { ++changes; },
                                 .oWnd = owner.get(),
                                 .lPixel = true});
    // A failed assertion here leaves Make but not the calling test, which would go on.
    ASSERT_NE(list->hWnd, nullptr);
  }
  // Positions count from 1 here and from 0 in Windows, hence the subtraction. LB_SETCURSEL sends
  // no notification, so the one a user's choice would cause is sent by hand.
  void Choose(int nAt) {
    SendMessageA(list->hWnd, LB_SETCURSEL, static_cast<WPARAM>(nAt - 1), 0);
    Notify(owner->hWnd, list->hWnd, LBN_SELCHANGE);
  }

  Owner owner;
  Variable var;
  int changes = 0;
  std::shared_ptr<stock::TListBox> list;
};

TEST_F(StockListBox, ATextValueChoosesItsItemAndFollowsTheUser) {
  Make("Dos");
  EXPECT_EQ(list->GetPos(), 2);
  Choose(3);
  // The variable began as a text, so the choice is written back as the item's text and not as its
  // position.
  EXPECT_EQ(var.value.AsText(), "Tres");
  EXPECT_EQ(list->GetSelText(), "Tres");
  EXPECT_EQ(changes, 1);
}

TEST_F(StockListBox, ANumericValueHoldsThePosition) {
  Make(3);
  EXPECT_EQ(list->GetSelText(), "Tres");
  Choose(1);
  // The value stays a number after a choice: picking the first item stores 1, not "Uno".
  ASSERT_TRUE(var.value.IsNumber());
  EXPECT_EQ(var.value.AsNumber(), 1);
}

TEST_F(StockListBox, EditsKeepTheItemsAndTheWindowInStep) {
  Make("Uno");
  // After Add and Insert the list is Cero, Uno, Dos, Tres, Cuatro. Position 3 is then "Dos", which
  // becomes "DOS", and position 4 is "Tres", which goes.
  list->Add("Cuatro");
  list->Insert("Cero", 1);
  list->Modify("DOS", 3);
  list->Del(4);  // "Tres"
  const std::vector<std::string> expected{"Cero", "Uno", "DOS", "Cuatro"};
  EXPECT_EQ(list->GetItems(), expected);
  EXPECT_EQ(WindowItems(), expected);
  // Set reports whether the item exists: "Cuatro" was added above and is also written to the
  // variable, while "Cinco" is not in the list.
  EXPECT_TRUE(list->Set("Cuatro"));
  EXPECT_EQ(var.value.AsText(), "Cuatro");
  EXPECT_FALSE(list->Set("Cinco"));
  list->SetItems({"A", "B"});
  EXPECT_EQ(WindowItems(), (std::vector<std::string>{"A", "B"}));
  list->Reset();
  EXPECT_EQ(list->Len(), 0);
  // Position 0 stands for no choice, and the chosen text is then empty.
  EXPECT_EQ(list->GetPos(), 0);
  EXPECT_EQ(list->GetSelText(), "");
}

TEST_F(StockListBox, ASortedListKeepsTheWindowsOrder) {
  // This list is built without Make because it needs lSort, and it has no variable bound to it.
  list = stock::TListBox::New({.aItems = {"Pera", "Manzana"}, .oWnd = owner.get(), .lSort = true});
  list->Add("Higo");
  // Windows places items alphabetically whatever the order of adding, so the class has to store
  // each item at the place Windows gave it. Otherwise the two lists would differ and positions
  // would point to the wrong text.
  EXPECT_EQ(list->GetItems(), (std::vector<std::string>{"Higo", "Manzana", "Pera"}));
  EXPECT_EQ(WindowItems(), list->GetItems());
}

TEST_F(StockListBox, DoubleClickRunsItsClosure) {
  Make("Uno");
  int clicks = 0;
  list->bLDblClick = [&](int, int, WPARAM) { ++clicks; };
  // The mouse message goes to the list box window itself, not to the owner as a notification. The
  // position 5, 5 lies inside the box.
  SendMessageA(list->hWnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
