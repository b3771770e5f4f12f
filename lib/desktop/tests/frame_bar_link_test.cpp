// The bars of the main window as the frame answers them: the frame's bar gives way to the
// favourites bar, and the buttons that join it land in the favourites group.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/process_state.h"
#include "base/testing/scratch_folder.h"
#include "desktop/favourites_bar.h"
#include "desktop/main_window_links.h"
#include "kit/seam.h"
#include "mdi_test_support.h"
#include "menus/bar_desktop.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "window/testing/host_window.h"

namespace desktop::testing {
namespace {

// The favourites table goes to a scratch start folder.
class FrameBarLinkTest : public MdiFrameTest {
 protected:
  // The previous start folder is read before the body replaces it, and the destructor puts it
  // back, since CPATHSTART is shared by the whole program.
  FrameBarLinkTest() : start_(base::CPATHSTART()) { base::CPATHSTART(folder_.Folder()); }
  ~FrameBarLinkTest() override { base::CPATHSTART(start_); }
  void TearDown() override {
    // The favourites bar goes before the base class takes the frame down, while the window it
    // belongs to still exists.
    if (frame) frame->oFavorBar.reset();
    MdiFrameTest::TearDown();
  }
  base::testing::ScratchFolder folder_;
  std::string start_;
  // The link is in place from construction, so it is ready before a test makes its first TBar.
  kit::ScopedOverride<menus::BarDesktop> link_{FrameBarLink()};
};

// Making the frame's TBar is the one step needed: it creates the favourites bar with two groups,
// and the TBar itself ends up hidden. A button added to the hidden bar afterwards turns up in the
// second group under the same id.
TEST_F(FrameBarLinkTest, TheFramesBarMakesTheFavouritesBarAndItsButtonsJoinTheGroup) {
  auto bar = menus::TBar::New({.oWnd = frame.get()});
  ASSERT_TRUE(bar && bar->hWnd);
  auto favourites = std::dynamic_pointer_cast<TRbFav>(frame->oFavorBar);
  ASSERT_TRUE(favourites && favourites->hWnd);
  ASSERT_EQ(favourites->aItems.size(), 2u);
  EXPECT_EQ(favourites->aItems[0]->cText, "Carrusel pantallas");
  EXPECT_EQ(favourites->aItems[1]->cText, "Favoritos Qelb QZ");
  EXPECT_FALSE(IsWindowVisible(bar->hWnd));
  EXPECT_TRUE(IsWindowVisible(favourites->hWnd));

  int runs = 0;
  auto btn = menus::TBtnBmp::NewBar({.cResName1 = "BMP_CLI",
                                     .cMsg = "Clientes Alt-C",
                                     .bAction = [&runs](menus::TBtnBmp&) { ++runs; },
                                     .oBar = bar.get(),
                                     .cToolTip = "Clientes"});
  ASSERT_TRUE(btn);
  ASSERT_EQ(favourites->aItems[1]->aItems.size(), 1u);
  TRbFavItem& item = *favourites->aItems[1]->aItems[0];
  EXPECT_EQ(item.nIDBtn, btn->nId);
  EXPECT_EQ(item.cToolTip, "Clientes");
  // Running the item reaches the action of the button in the hidden bar, hence one run.
  item.Run();
  EXPECT_EQ(runs, 1);
}

// A bar on another window stays visible and leaves oFavorBar null on both windows.
TEST_F(FrameBarLinkTest, ABarOfAnotherWindowMakesNoFavouritesBar) {
  window::testing::HostWindow other({.nBottom = 200, .nRight = 300});
  auto bar = menus::TBar::New({.oWnd = other.get()});
  ASSERT_TRUE(bar && bar->hWnd);
  EXPECT_EQ(other->oFavorBar, nullptr);
  EXPECT_EQ(frame->oFavorBar, nullptr);
  EXPECT_TRUE(IsWindowVisible(bar->hWnd));
}

}  // namespace
}  // namespace desktop::testing
