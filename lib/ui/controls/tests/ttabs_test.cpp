// TTabs: the scroll buttons (only when the tabs do not fit; the right one stops once the last
// tab shows), the tabs painted in the user's list colours, choosing by click and hot key, the
// 2007 look's combo on a button bar, and the prompts editor driven as a person would.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/program_hooks.h"
#include "controls/ttabs.h"
#include "kit/testing/capture.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/pump.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "stock/child_placement.h"
#include "users/user_look.h"
#include "window/testing/host_window.h"
#include "window/testing/windows_test.h"

namespace {

using controls::TTabs;

// A button bar as the menu subsystem's bar looks to its window: a child window that takes the
// tab strip's combo box.
class FakeBar : public window::TControl, public window::ButtonBar {
 public:
  // CreateChild is later given this same name, so the class that Register sets up and the one the
  // bar's window is made from have to agree.
  std::string ClassName() const override { return "TBAR"; }
  window::TWindow* Window() override { return this; }
  void Adjust() override {}
  // Keeps a shared reference to the combo it is handed, so a test can check that the bar and the
  // tabs hold the very same object.
  void SetCombo(std::shared_ptr<window::TWindow> oNewCombo) override { oCombo = oNewCombo; }
  std::shared_ptr<window::TWindow> oCombo;
};

// Members are destroyed in reverse order, so the host window goes while the look_ hook still
// answers. The bAction lambdas hold `this`, so no strip made here may run its action once the
// fixture is gone.
class TabsTest : public window::testing::WindowsTest {
 protected:
  // Sizes and positions are in pixels here (lPixel), which is what lets the tests work with exact
  // coordinates. The strip is painted once before it is returned, so a test starts from a drawn
  // state.
  std::shared_ptr<TTabs> Tabs(std::vector<std::string> prompts, int width = 300) {
    auto tabs = TTabs::New({.nRow = 10,
                            .nCol = 10,
                            .aPrompts = std::move(prompts),
                            .bAction = [this](int n) { picked_.push_back(n); },
                            .oWnd = host_.get(),
                            .lPixel = true,
                            .nWidth = width});
    Repaint(*tabs);
    return tabs;
  }
  // RDW_UPDATENOW has the window painted before RedrawWindow returns; the pump then handles
  // whatever the painting left in the queue.
  static void Repaint(TTabs& tabs) {
    if (!tabs.hWnd) return;
    RedrawWindow(tabs.hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    kit::testing::Pump();
  }
  // IsWindowVisible also looks at the ancestors, so a true answer needs the strip and the host to
  // be visible too.
  static bool ButtonsShown(const TTabs& tabs) {
    return tabs.oBtns && tabs.oBtns->hWnd && IsWindowVisible(tabs.oBtns->hWnd);
  }

  // Not the 2007 look unless a test says so.
  base::ScopedHook look_{"LLOOK07", [](std::span<const xb::Value>) { return xb::Value(false); }};
  window::testing::HostWindow host_{{.nClrFore = 0, .nClrBack = RGB(230, 230, 230)}};
  kit::testing::Watchdog watchdog_{std::chrono::seconds(20)};
  std::vector<int> picked_;
};

TEST_F(TabsTest, ScrollButtonsShowOnlyWhenTheTabsDoNotFit) {
  auto few = Tabs({"&Uno", "&Dos"});
  ASSERT_NE(few->hWnd, nullptr);
  EXPECT_EQ(few->GetCliRect().nHeight(), 22);
  EXPECT_FALSE(ButtonsShown(*few));
  EXPECT_TRUE(few->lBottom) << "the last tab is drawn";

  const std::vector<std::string> prompts = {"&Clientes", "&Proveedores", "&Articulos",
                                            "&Facturas", "A&lbaranes",   "&Recibos"};
  auto many = Tabs(prompts, 240);
  ASSERT_TRUE(ButtonsShown(*many));
  RECT placed{};
  GetWindowRect(many->oBtns->hWnd, &placed);
  // With a null source window the points are screen coordinates, and a count of 2 converts the
  // RECT as its two corners. The placement can then be compared in the strip's own coordinates.
  MapWindowPoints(nullptr, many->hWnd, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 240 - 32);
  EXPECT_EQ(placed.top, 2);
  EXPECT_EQ(placed.right - placed.left, 32);
  EXPECT_FALSE(many->lBottom);
  EXPECT_FALSE(many->oBtns->nStyle & WS_TABSTOP) << "the buttons never take the focus";

  // The first tab from which every tab fits: where the right button stops.
  int expectedFirst = static_cast<int>(prompts.size());
  // Works out the stop apart from the control: the first tab starts at 5, each takes its size plus
  // 10, and a tab fits when its start plus size plus 8 is within 240. With six tabs of size 50,
  // three end at 183 and four would end at 243, so the answer would be 4.
  for (int first = 1; first <= static_cast<int>(prompts.size()); ++first) {
    int x = 5;
    bool fits = true;
    for (size_t n = static_cast<size_t>(first); n <= prompts.size(); ++n) {
      // Once a tab has failed, `fits` stays false for the rest of this starting point.
      fits = fits && x + many->aSizes[n - 1] + 8 <= 240;
      x += many->aSizes[n - 1] + 10;
    }
    if (fits) {
      expectedFirst = first;
      break;
    }
  }
  // Proves that the prompts really overflow; with a first tab of 1 the presses below would have
  // nothing to move.
  ASSERT_GT(expectedFirst, 1);
  // Six tabs allow at most five steps, so ten presses also try to go past the stop, and the ten
  // back try to go below the first tab.
  for (int i = 0; i < 10; ++i) many->oBtns->GoDown();
  EXPECT_EQ(many->nFirst, expectedFirst);
  EXPECT_TRUE(many->lBottom);
  for (int i = 0; i < 10; ++i) many->oBtns->GoUp();
  EXPECT_EQ(many->nFirst, 1);

  // Fewer tabs fit again: the buttons go and the strip starts at the first tab.
  many->oBtns->GoDown();
  // The press just before moved nFirst off 1, so finding it at 1 afterwards shows that SetTabs put
  // it back.
  many->SetTabs({"&Uno", "&Dos"}, 2);
  EXPECT_FALSE(ButtonsShown(*many));
  EXPECT_EQ(many->nFirst, 1);
  EXPECT_EQ(many->nOption(), 2);
}

TEST_F(TabsTest, TabsArePaintedInTheUsersListColours) {
  const COLORREF focusBack = RGB(200, 30, 30), headerBack = RGB(30, 160, 30);
  users::NCLRBACKFOCUS(focusBack);
  users::NCLRBHDR(headerBack);
  auto tabs = Tabs({"&Uno", "&Dos"});
  kit::testing::ShotOnFailure shot(host_->hWnd, "tabs_colours");
  const kit::testing::Pixels pixels = kit::testing::CaptureClient(tabs->hWnd);
  // Both colours are set again before the first ASSERT, which could leave the test early with its
  // own colours still in force for the tests that follow.
  users::NCLRBACKFOCUS(8750724);
  users::NCLRBHDR(13292503);
  ASSERT_FALSE(pixels.empty());
  // The second tab starts after the left offset of 5, the first tab's size and 10 more: a first
  // size of 30 gives 45.
  const int secondLeft = 5 + tabs->aSizes[0] + 10;
  EXPECT_EQ(pixels.At(7, 4), focusBack) << "the current tab";
  EXPECT_EQ(pixels.At(secondLeft + 2, 4), headerBack) << "the other tab";
  EXPECT_EQ(pixels.At(5, 5), RGB(128, 128, 128)) << "the outline";
  EXPECT_EQ(pixels.At(6, 18), RGB(215, 211, 202)) << "outside the rounded corner";
}

TEST_F(TabsTest, TheClassicLookDrawsSheetsOnTheTabsBrush) {
  // The classic setting is on just while the strip is created and first painted. The checks run
  // after it is off, so they also show that the strip keeps the look it was made with.
  users::LCLASSIC(true);
  auto tabs = Tabs({"&Uno", "&Dos"});
  users::LCLASSIC(false);
  EXPECT_EQ(tabs->nLineStyle, 1);
  kit::testing::ShotOnFailure shot(host_->hWnd, "tabs_classic");
  const kit::testing::Pixels pixels = kit::testing::CaptureClient(tabs->hWnd);
  ASSERT_FALSE(pixels.empty());
  // Near the right end the two short tabs are far away, so the samples hit the sheet's edge and
  // the brush: a strip 300 wide is read at x 295.
  const int right = pixels.width - 5;
  EXPECT_EQ(pixels.At(right, 0), GetSysColor(COLOR_BTNSHADOW)) << "the shadow line on top";
  EXPECT_EQ(pixels.At(right, 1), RGB(0, 0, 0));
  EXPECT_EQ(pixels.At(right, 3), RGB(240, 238, 231)) << "the brush's light band";
  EXPECT_EQ(pixels.At(right, 16), RGB(222, 218, 210)) << "fading down";
}

TEST_F(TabsTest, ClicksAndHotKeysChooseTabs) {
  auto tabs = Tabs({"&Uno", "&Dos", "&Tres"});
  const int secondLeft = 5 + tabs->aSizes[0] + 10;
  SendMessageA(tabs->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(secondLeft + 4, 8));
  SendMessageA(tabs->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(secondLeft + 4, 8));
  EXPECT_EQ(tabs->nOption(), 2);
  SendMessageA(tabs->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(secondLeft + 4, 19));
  EXPECT_EQ(tabs->nOption(), 2) << "below the tabs";
  SendMessageA(tabs->hWnd, WM_SYSCOMMAND, SC_KEYMENU, 't');
  EXPECT_EQ(tabs->nOption(), 3);
  // Tab 3 is already chosen here, so the option alone can't tell whether 'T' matched; the list of
  // picks below is the stricter check.
  SendMessageA(tabs->hWnd, WM_SYSCOMMAND, SC_KEYMENU, 'T');
  EXPECT_EQ(tabs->nOption(), 3) << "the key's code is compared as it comes";
  EXPECT_EQ(picked_, (std::vector<int>{2, 3}));
  // The deleted tab is both the last and the current one, so the choice has to fall back to the
  // tab that is now last.
  tabs->DelItem(3);
  EXPECT_EQ(tabs->nOption(), 2);
  EXPECT_EQ(tabs->aPrompts, (std::vector<std::string>{"&Uno", "&Dos"}));
  tabs->AddItem("&Cuatro");
  EXPECT_EQ(tabs->aSizes.size(), 3u);
}

TEST_F(TabsTest, InThe2007LookAComboOnTheOwnersBarStandsInForTheStrip) {
  // Answers in place of the fixture's hook of the same name until this test ends.
  base::ScopedHook look("LLOOK07", [](std::span<const xb::Value>) { return xb::Value(true); });
  // Without a bar the strip stays.
  auto alone = Tabs({"&Uno", "&Dos"});
  EXPECT_EQ(alone->oCombo, nullptr);
  EXPECT_EQ(alone->GetCliRect().nWidth(), 300);

  auto bar = std::make_shared<FakeBar>();
  bar->Register();
  stock::CreateChild(*bar, host_.get(), bar->ClassName(), WS_VISIBLE,
                     {.nRow = 0, .nCol = 0, .nWidth = 400, .nHeight = 40, .lPixel = true});
  ASSERT_NE(bar->hWnd, nullptr);
  // Nothing hands the bar to the tabs: they get the host as their owner and have to reach the bar
  // through it.
  auto tabs = TTabs::New({.nRow = 60,
                          .nCol = 10,
                          .aPrompts = {"&Uno", "&Dos", "&Tres"},
                          .bAction = [this](int n) { picked_.push_back(n); },
                          .oWnd = host_.get(),
                          .nOption = 2,
                          .lPixel = true,
                          .nWidth = 300});
  kit::testing::Pump();
  ASSERT_NE(tabs->oCombo, nullptr);
  EXPECT_EQ(bar->oCombo, tabs->oCombo) << "the bar's oCombo";
  EXPECT_EQ(GetParent(tabs->oCombo->hWnd), bar->hWnd);
  EXPECT_EQ(std::count(bar->aControls.begin(), bar->aControls.end(), tabs->oCombo), 0)
      << "not one of the bar's buttons";
  EXPECT_EQ(tabs->GetCliRect().nWidth(), 1);
  EXPECT_EQ(tabs->nOption(), 2) << "read from the combo";
  EXPECT_EQ(SendMessageA(tabs->oCombo->hWnd, CB_GETCOUNT, 0, 0), 3);

  // Picking an entry runs bAction with its position.
  SendMessageA(tabs->oCombo->hWnd, CB_SETCURSEL, 2, 0);
  // CB_SETCURSEL doesn't notify the parent, so the test sends the message a user's pick would
  // cause, to the bar because it is the combo's parent. The combo counts from 0 and bAction from
  // 1, hence index 2 and a pick of 3.
  SendMessageA(bar->hWnd, WM_COMMAND, MAKEWPARAM(tabs->oCombo->nId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(tabs->oCombo->hWnd));
  EXPECT_EQ(picked_, std::vector<int>{3});
  tabs->nOption(1);
  EXPECT_EQ(SendMessageA(tabs->oCombo->hWnd, CB_GETCURSEL, 0, 0), 0);
}

TEST_F(TabsTest, ThePromptsEditorReplacesThePromptsWithItsLines) {
  auto tabs = Tabs({"&Uno", "&Dos"});
  // Starts from the second tab so that the final check for option 1 shows a reset.
  tabs->SetOption(2);
  auto edit = tabs->Inspect("aPrompts");
  ASSERT_TRUE(edit);
  EXPECT_FALSE(tabs->Inspect("nOption"));
  // Cancel goes first: the second pass must be shown the old prompts again, which proves that the
  // first one changed nothing.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "Ok" : "Cancel");
    kit::testing::Script script;
    std::string shown;
    script.WaitForDialog("Edit prompts")
        .Do("read and change the memo",
            [&] {
              HWND memo = FindWindowExA(script.Target(), nullptr, "EDIT", nullptr);
              shown = kit::testing::WindowText(memo);
              // Covers blanks on both sides, an empty line and a last line without a line break;
              // three trimmed prompts must come out of it.
              SetWindowTextA(memo, "  &Enero \r\n&Febrero\r\n\r\n  &Marzo");
            })
        .Do("leave", [&] {
          HWND button = FindWindowExA(script.Target(), nullptr, "BUTTON", ok ? "&Ok" : "&Cancel");
          SendMessageA(button, BM_CLICK, 0, 0);
        });
    // The script has to be running before edit() is called, since edit() returns after the dialog
    // is closed and the script is what closes it.
    script.Start();
    edit();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(shown, "&Uno\r\n&Dos\r\n") << "one prompt per line (a cancel changes nothing)";
  }
  EXPECT_EQ(tabs->aPrompts, (std::vector<std::string>{"&Enero", "&Febrero", "&Marzo"}));
  EXPECT_EQ(tabs->nOption(), 1);
}

}  // namespace
