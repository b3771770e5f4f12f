// The window tab strip in a real 2007-look frame: CREADOWNTABS makes a TTabEx in the MDI client
// through the installed factory, and folding the left panel moves the splitter and back.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/tab_strip_link.h"
#include "desktop/ttabex.h"
#include "kit/procedure_guard.h"
#include "mdi_test_support.h"
#include "menus/tsplitterex.h"

namespace desktop::testing {
namespace {

// Builds a real frame with its left panel and tab strip for each test. The look hook and the frame
// link are members, so they are in place before SetUp runs and last until TearDown is over.
class TabStripLinkTest : public window::testing::WindowsTest {
 protected:
  void SetUp() override {
    ResetMainLayout();
    // The factory has to be installed before CREALEFT, after which the strip must exist. The
    // previous one is kept so that TearDown can put it back.
    previous_factory_ = InstallTabsFactory(MakeTabStrip);
    frame = TMdiFrame::New({.nTop = 0,
                            .nLeft = 0,
                            .nBottom = 699,
                            .nRight = 899,
                            .cTitle = "Principal",
                            .lPixel = true});
    ASSERT_TRUE(frame && frame->hWnd);
    ShowWindow(frame->hWnd, SW_SHOWNORMAL);
    CREALEFT();
    frame->Layout();
    kit::testing::Pump();
    ASSERT_NE(OTABSWNDS(), nullptr);
    // The cast proves that the installed factory made the strip. The pointer owns nothing and is
    // valid only while the layout holds the control.
    strip = dynamic_cast<TTabEx*>(&OTABSWNDS()->Control());
    ASSERT_NE(strip, nullptr);
  }
  // TearDown also runs when SetUp stopped early, hence the null checks. The child list and the
  // shared layout are released while the frame still exists; the window is destroyed next, and its
  // messages are pumped before the frame object goes.
  void TearDown() override {
    if (frame && frame->oWndClient) frame->oWndClient->aWnd.clear();
    ResetMainLayout();
    ResetShortcutTables();
    if (frame && frame->hWnd) DestroyWindow(frame->hWnd);
    kit::testing::Pump();
    frame.reset();
    InstallTabsFactory(previous_factory_);
    WindowsTest::TearDown();
    // No error raised inside a window procedure may wait for a later test's messages.
    EXPECT_FALSE(kit::HasPendingError());
    // The expectation above has already recorded the failure; rethrowing and swallowing the error
    // takes it out of the pending slot.
    try {
      kit::RethrowPendingError();
    } catch (...) {
    }
  }
  base::ScopedHook look_{"LLOOK07", [](std::span<const xb::Value>) { return xb::Value(true); }};
  kit::ScopedOverride<TabsFrameLink> link_{FrameTabsFrameLink()};
  std::shared_ptr<TMdiFrame> frame;
  // Not owned; the layout's control holds it.
  TTabEx* strip = nullptr;

 private:
  TabsFactory previous_factory_;
};

TEST_F(TabStripLinkTest, TheStripIsATabExInTheClientWithTheDesktopSelected) {
  EXPECT_EQ(GetParent(strip->hWnd), frame->oWndClient->hWnd);
  EXPECT_EQ(OTABSWNDS()->ItemCount(), 0);
  EXPECT_EQ(OTABSWNDS()->Option(), strip->nOption);
  EXPECT_EQ(strip->nHeight(), 26);
}

TEST_F(TabStripLinkTest, ZoomFoldsTheLeftPanelAndRestorePutsTheSplitterBack) {
  ASSERT_NE(OSPLIT(), nullptr);
  const int left = OSPLIT()->Position();
  // A folded panel leaves the splitter at 15, so it must start further right for the fold to show.
  ASSERT_GT(left, 15);
  strip->Zoom();
  EXPECT_EQ(OSPLIT()->Position(), 15);
  strip->Restore();
  EXPECT_EQ(OSPLIT()->Position(), left);
}

TEST_F(TabStripLinkTest, TabsFollowTheChildrenAndChoosingOneActivatesItsWindow) {
  const auto clientes = OpenMdiChild("Clientes");
  const auto facturas = OpenMdiChild("Facturas");
  ASSERT_TRUE(clientes && facturas);
  EXPECT_EQ(strip->aPrompts(), (std::vector<std::string>{"Clientes", "Facturas"}));
  // Tabs count from 1, in the order in which the windows were opened.
  EXPECT_EQ(OTABSWNDS()->ItemPrompt(2), "Facturas");

  OTABSWNDS()->SetOption(1);
  kit::testing::Pump();
  // The MDI client itself is asked which child is active, so the check does not rest on the
  // strip's own record.
  const auto active =
      reinterpret_cast<HWND>(SendMessageA(frame->oWndClient->hWnd, WM_MDIGETACTIVE, 0, 0));
  EXPECT_EQ(active, clientes->hWnd);
  EXPECT_EQ(OTABSWNDS()->Option(), 1);

  EXPECT_TRUE(facturas->End());
  // Pumping lets the messages of the closing window run before the tabs are compared.
  kit::testing::Pump();
  EXPECT_EQ(strip->aPrompts(), std::vector<std::string>{"Clientes"});
  EXPECT_FALSE(IsWindow(facturas->hWnd));
}

// Two windows with one title: closing either takes its own tab, never the other's.
TEST_F(TabStripLinkTest, ClosingOneOfTwoWindowsOfOneTitleTakesItsOwnTab) {
  // The titles are all alike, so tabs are told apart by the window each one refers to. The
  // reference is weak and gives null once its window object is gone.
  auto tabWindows = [this] {
    std::vector<window::TWindow*> list;
    for (const auto& item : strip->aItems) list.push_back(item->oAsociada.lock().get());
    return list;
  };
  const auto first = OpenMdiChild("Clientes");
  const auto second = OpenMdiChild("Clientes");
  const auto third = OpenMdiChild("Clientes");
  ASSERT_TRUE(first && second && third);
  ASSERT_EQ(strip->aPrompts(), (std::vector<std::string>(3, "Clientes")));
  // The last window is closed first: a search by title would find the first "Clientes" and remove
  // the wrong tab.
  EXPECT_TRUE(third->End());
  kit::testing::Pump();
  EXPECT_EQ(tabWindows(), (std::vector<window::TWindow*>{first.get(), second.get()}));
  EXPECT_TRUE(first->End());
  kit::testing::Pump();
  EXPECT_EQ(tabWindows(), std::vector<window::TWindow*>{second.get()});
}

}  // namespace
}  // namespace desktop::testing
