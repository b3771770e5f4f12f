// The window tab strip in a real 2007-look frame: CREADOWNTABS makes a TTabEx in the MDI client
// through the installed factory, and folding the left panel moves the splitter and back.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/tab_strip_link.h"
#include "desktop/ttabex.h"
#include "mdi_test_support.h"
#include "menus/tsplitterex.h"

namespace desktop::testing {
namespace {

class TabStripLinkTest : public window::testing::WindowsTest {
 protected:
  void SetUp() override {
    ResetMainLayout();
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
    strip = dynamic_cast<TTabEx*>(&OTABSWNDS()->Control());
    ASSERT_NE(strip, nullptr);
  }
  void TearDown() override {
    if (frame && frame->oWndClient) frame->oWndClient->aWnd.clear();
    ResetMainLayout();
    ResetShortcutTables();
    if (frame && frame->hWnd) DestroyWindow(frame->hWnd);
    kit::testing::Pump();
    frame.reset();
    InstallTabsFactory(previous_factory_);
    WindowsTest::TearDown();
  }
  base::ScopedHook look_{"LLOOK07", [](std::span<const xb::Value>) { return xb::Value(true); }};
  kit::ScopedOverride<TabsFrameLink> link_{FrameTabsFrameLink()};
  std::shared_ptr<TMdiFrame> frame;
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
  ASSERT_GT(left, 15);
  strip->Zoom();
  EXPECT_EQ(OSPLIT()->Position(), 15);
  strip->Restore();
  EXPECT_EQ(OSPLIT()->Position(), left);
}

}  // namespace
}  // namespace desktop::testing
