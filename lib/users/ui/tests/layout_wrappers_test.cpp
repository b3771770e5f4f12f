// The windows and lists that keep each user's layout, with real windows: a window with three
// lists saved when it closes and made again from what was saved, the minimised and maximised
// states, the caller's values kept when nothing was saved, and where a list goes beside its bar.
#include "users_ui/layout_wrappers.h"

#include <gtest/gtest.h>

#include "base/process_state.h"
#include "kit/font.h"
#include "kit/testing/pump.h"
#include "users/user_look.h"
#include "users/window_layouts.h"
#include "users_ui_test_support.h"
#include "window/links.h"
#include "window/testing/host_window.h"
#include "window/window_table.h"

namespace users_ui {
namespace {

// The title is what ties a window to its saved layout: MakeWindow always passes this one, so a
// second window picks up what the first one saved, and a layout stored by hand under kTitle
// reaches the next window made.
constexpr const char* kTitle = "Ventana con tres listas";

// Records the arguments of the MDI children it is asked for, made as plain windows.
struct RecordingChildMaker final : MdiChildMaker {
  // The arguments are copied before the base class makes the window, so a test sees the place that
  // CONFMDICHILDNEW worked out from the saved layout, not what the window did with it later.
  std::shared_ptr<window::TWindow> Make(const window::WindowArgs& args) override {
    made.push_back(args);
    return MdiChildMaker::Make(args);
  }
  std::vector<window::WindowArgs> made;
};

class LayoutWrappersTest : public testing::UsersScreenTest {
 protected:
  LayoutWrappersTest() {
    base::CCODUSER("05");
    users::INITSTATICS(true);
  }
  ~LayoutWrappersTest() override { users::INITSTATICS(true); }

  // Holds the window and its lists together because each list is given a plain pointer to the
  // window. Members are destroyed in reverse order, so the lists release their references before
  // the window does.
  struct Made {
    std::shared_ptr<window::TWindow> wnd;
    std::vector<std::shared_ptr<controls::TWBrowse>> lists;
    // Borrowed pointers in the order the lists were made, valid while this Made lives. The order
    // matters: what is saved for the first list comes back to the first list of the next window.
    std::vector<controls::TWBrowse*> raw() const {
      std::vector<controls::TWBrowse*> lists_raw;
      for (const auto& list : lists) lists_raw.push_back(list.get());
      return lists_raw;
    }
  };

  // The window of three lists as its caller makes it: these coordinates, widths and font.
  Made MakeWindow(int top = 60, int left = 70, int bottom = 360, int right = 570) {
    Made made;
    made.wnd = CONFMDICHILDNEW({.nTop = top,
                                .nLeft = left,
                                .nBottom = bottom,
                                .nRight = right,
                                .cTitle = kTitle,
                                .lPixel = true});
    for (int n = 0; n < 3; ++n) {
      controls::BrowseArgs args;
      // The lists start at rows 10, 90 and 170 and are 70 high, so 10 pixels separate them and the
      // last ends at 240, within the 300 the window is given.
      args.nRow = 10 + 80 * n, args.nCol = 10, args.nWidth = 400, args.nHeight = 70,
      args.lPixel = true;
      args.oWnd = made.wnd.get();
      args.cAlias = "ARRAY";
      args.aHeaders = {"Uno", "Dos", "Tres"};
      args.aColSizes = {20, 30, 40};
      args.oFont = caller_font_;
      args.nClrFore = RGB(1, 2, 3);
      // Only the third list is made with the flag set; the first test expects that one to be a
      // TWBROWSEEX and the first list not to be.
      made.lists.push_back(CONFBRWNEW(args, n == 2));
    }
    return made;
  }

  // Weight and bold flag are separate arguments so that a test can make a font in which they
  // disagree.
  static std::shared_ptr<kit::TFont> Font(const std::string& face, int weight, bool bold) {
    return kit::TFont::New({.cFaceName = face, .nHeight = -13, .lBold = bold, .nWeight = weight});
  }

  // Kept as one shared object so that tests can compare pointers: the same pointer means the
  // caller's font was left in place, another one means a font was made from saved data.
  std::shared_ptr<kit::TFont> caller_font_ = Font("Arial", 400, false);
  RecordingChildMaker maker_;
  // Declared after maker_, so it is destroyed first and the override never refers to a maker that
  // is gone.
  kit::ScopedOverride<MdiChildMaker> use_maker_{maker_};
};

TEST_F(LayoutWrappersTest, AWindowWithThreeListsComesBackAsItWasClosed) {
  Made first = MakeWindow();
  ASSERT_TRUE(first.wnd && first.wnd->hWnd);
  // MoveWindow takes left, top, width and height, unlike MakeWindow: this puts the window at left
  // 90, top 80, right 610, bottom 410, away from the caller's place on all four sides.
  MoveWindow(first.wnd->hWnd, 90, 80, 520, 330, TRUE);
  const RECT closed = first.wnd->GetRect().ToRECT();
  // The 40000 is there to be lost: it comes back as 0 while 55 and 65 survive in their own
  // columns, so a width that cannot be kept does not shift its neighbours.
  first.lists[0]->aColSizes = {55, 40000, 65};
  first.lists[0]->oFont = Font("Tahoma", 400, true);  // bold flag, normal weight
  first.lists[1]->oFont = Font("Verdana", 700, true);
  first.lists[1]->nClrText = RGB(200, 10, 20);
  first.lists[2]->aColSizes = {7, 8, 9};
  first.lists[0]->cAlias = "CLIENTES";
  // Called while the window still exists, since its rectangle and its lists are read from live
  // objects. It also empties the list's alias, which is why one was set just before.
  CONFBROWSE(*first.wnd, first.raw());
  EXPECT_TRUE(first.lists[0]->cAlias.empty());
  DestroyWindow(first.wnd->hWnd);

  Made second = MakeWindow();
  ASSERT_TRUE(second.wnd && second.wnd->hWnd);
  const RECT opened = second.wnd->GetRect().ToRECT();
  EXPECT_EQ(opened.left, closed.left);
  EXPECT_EQ(opened.top, closed.top);
  EXPECT_EQ(opened.right, closed.right);
  EXPECT_EQ(opened.bottom, closed.bottom);
  EXPECT_EQ(second.lists[0]->aColSizes, (std::vector<int>{55, 0, 65}));
  // The second list's widths were never changed, so the caller's values return through the saved
  // layout.
  EXPECT_EQ(second.lists[1]->aColSizes, (std::vector<int>{20, 30, 40}));
  EXPECT_EQ(second.lists[2]->aColSizes, (std::vector<int>{7, 8, 9}));
  ASSERT_TRUE(second.lists[0]->oFont && second.lists[1]->oFont);
  EXPECT_EQ(second.lists[0]->oFont->cFaceName(), "Tahoma");
  // Bold is decided by the weight, not the flag: Tahoma was saved with the flag on but weight 400
  // and returns as not bold, while Verdana at 700 returns bold.
  EXPECT_FALSE(second.lists[0]->oFont->lBold());
  EXPECT_EQ(second.lists[1]->oFont->cFaceName(), "Verdana");
  EXPECT_TRUE(second.lists[1]->oFont->lBold());
  EXPECT_EQ(second.lists[1]->oFont->nHeight(), -13);
  EXPECT_NE(second.lists[0]->oFont, caller_font_);
  EXPECT_EQ(second.lists[1]->nClrText, RGB(200, 10, 20));
  EXPECT_TRUE(second.lists[2]->IsKindOf("TWBROWSEEX"));
  EXPECT_FALSE(second.lists[0]->IsKindOf("TWBROWSEEX"));
  EXPECT_EQ(second.lists[0]->nLineStyle, users::NLINESTYLE());
  // Both windows went through the maker, so index 1 holds the arguments of the reopened one.
  ASSERT_EQ(maker_.made.size(), 2u);
  EXPECT_TRUE(maker_.made[1].lPixel);
  EXPECT_EQ(maker_.made[1].cTitle, kTitle);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(LayoutWrappersTest, NothingSavedKeepsTheCallersPlaceWidthsAndFont) {
  Made made = MakeWindow(60, 70, 360, 570);
  const RECT rect = made.wnd->GetRect().ToRECT();
  EXPECT_EQ(rect.left, 70);
  EXPECT_EQ(rect.top, 60);
  // The caller's right edge counts as the last pixel inside the window, whereas a RECT ends one
  // past it: 70 to 570 inclusive gives 571.
  EXPECT_EQ(rect.right, 571);
  for (const auto& list : made.lists) {
    EXPECT_EQ(list->aColSizes, (std::vector<int>{20, 30, 40}));
    EXPECT_EQ(list->oFont, caller_font_);
  }
  // An absent answer is turned into true and fails as well, so this asks for a reading that took
  // place and found nothing.
  EXPECT_FALSE(users::CurrentLayoutReading().found.value_or(true));
}

TEST_F(LayoutWrappersTest, MinimisedKeepsThePreviousLayoutAndMaximisedOpensMaximised) {
  Made first = MakeWindow();
  MoveWindow(first.wnd->hWnd, 100, 110, 500, 300, TRUE);
  const RECT normal = first.wnd->GetRect().ToRECT();
  CONFBROWSE(*first.wnd, first.raw());
  ShowWindow(first.wnd->hWnd, SW_MINIMIZE);
  kit::testing::Pump();
  // This save happens while the window is minimised and must leave the one made just above
  // untouched; the second window is then expected at the left and top of the normal rectangle.
  CONFBROWSE(*first.wnd, first.raw());
  DestroyWindow(first.wnd->hWnd);

  Made second = MakeWindow();
  EXPECT_EQ(second.wnd->GetRect().nLeft, normal.left);
  EXPECT_EQ(second.wnd->GetRect().nTop, normal.top);
  ShowWindow(second.wnd->hWnd, SW_MAXIMIZE);
  kit::testing::Pump();
  CONFBROWSE(*second.wnd, second.raw());
  DestroyWindow(second.wnd->hWnd);

  Made third = MakeWindow();
  EXPECT_TRUE(users::CurrentLayoutReading().zoomed);
  HWND third_hwnd = third.wnd->hWnd;
  bool zoomed = false;
  // The script has to be started before CONFACTIVMDICHILD, which does not return until the window
  // closes. The maximised state is read inside it because afterwards there is no window left to
  // ask.
  kit::testing::Script close;
  close.WaitFor("shown", [&] { return IsWindowVisible(third_hwnd) != FALSE; })
      .Do("look and close", [&] {
        zoomed = IsZoomed(third_hwnd) != FALSE;
        // Posted rather than sent, so the close is handled by the message loop after this step has
        // returned.
        PostMessageA(third_hwnd, WM_CLOSE, 0, 0);
      });
  close.Start();
  CONFACTIVMDICHILD(*third.wnd);  // a top-level window runs the message loop until it closes
  EXPECT_TRUE(close.Finished());
  EXPECT_TRUE(zoomed);
}

// A desktop whose main window's MDI client is a window of the test.
struct StandInMdiDesktop final : window::DesktopLink {
  window::TWindow* MdiClient(window::TWindow&) override { return client; }
  window::TWindow* client = nullptr;
};

TEST_F(LayoutWrappersTest, InAnMdiFrameTheSavedPlaceIsReadInTheClientsCoordinates) {
  window::testing::HostWindow main({.cTitle = "Principal"});
  // The client stands away from the screen's corner so that screen and client coordinates differ;
  // a place passed on without conversion would fail the checks below.
  window::testing::HostWindow client(
      {.nTop = 80, .nLeft = 90, .nBottom = 480, .nRight = 690, .cTitle = "Cliente"});
  StandInMdiDesktop desktop;
  desktop.client = client.get();
  kit::ScopedOverride<window::DesktopLink> use_desktop(desktop);
  window::SETWNDAPP(main->hWnd);
  RECT area{};
  GetClientRect(client->hWnd, &area);
  EXPECT_EQ(NMDITOP(), 0);
  EXPECT_EQ(NMDIRIGHT(), area.right);
  EXPECT_EQ(NMDIBOTTOM(), area.bottom);

  // The numbers are top 300, left 200, bottom 500 and right 600, in screen coordinates. The POINT
  // below names the same corner with x first.
  ASSERT_TRUE(users::SaveWindowLayout({kTitle, 300, 200, 500, 600}, {}));
  Made made = MakeWindow();
  ASSERT_EQ(maker_.made.size(), 1u);
  POINT corner{200, 300};
  ScreenToClient(client->hWnd, &corner);
  EXPECT_EQ(maker_.made[0].nTop, corner.y);
  EXPECT_EQ(maker_.made[0].nLeft, corner.x);
  // The saved height of 500 - 300 = 200 pixels ends on pixel 199 counted from the top, and the
  // width of 400 on pixel 399, as the arguments name the last pixel inside.
  EXPECT_EQ(maker_.made[0].nBottom, corner.y + 199);
  EXPECT_EQ(maker_.made[0].nRight, corner.x + 399);

  // A special window saved maximised covers the whole client when it is activated.
  const std::string entries(users::kEntriesWindowTitle);
  ASSERT_TRUE(users::SaveWindowLayout({entries, -4, -4, 300, 300, false, true}, {}));
  auto special = CONFMDICHILDNEW({.nTop = 10,
                                  .nLeft = 10,
                                  .nBottom = 100,
                                  .nRight = 100,
                                  .cTitle = entries,
                                  .oWnd = client.get(),
                                  .lPixel = true});
  ASSERT_TRUE(special && special->hWnd);
  EXPECT_TRUE(users::LastReadIsEntriesWindow());
  CONFACTIVMDICHILD(*special);  // owned: no message loop of its own
  // Can be checked directly here, as the activation returned at once with the window still open.
  EXPECT_TRUE(IsZoomed(special->hWnd));
  window::SETWNDAPP(nullptr);
}

TEST_F(LayoutWrappersTest, AListStandsBesideItsBarInsideTheMargins) {
  const RECT client{0, 0, 400, 300};
  // The four margins all differ, as do the bar's width 29 and height 28, so using one in place of
  // another changes the result.
  const BrowseMargins margins{.top = 3, .left = 4, .right = 5, .bottom = 6};
  struct Case {
    int mode;
    RECT expected;  // left, top, right, bottom
  };
  // Modes 1 to 4 put the bar at the top, left, right and bottom; mode 5 leaves no room for one.
  // Mode 1 starts at 3 + 28 = 31, mode 3 ends at 400 - 35 = 365 and mode 4 at 300 - 36 = 264.
  // Where no bar pushes them, right is 400 - 5 and bottom 300 - 6. From mode 2 on the top is one
  // pixel less than its margin, and from mode 3 on so is the left.
  const std::vector<Case> cases{
      {1, {4, 3 + 28, 395, 294}},
      {2, {4 + 29 - 1 + 0, 2, 395, 294}},
      {3, {3, 2, 400 - (5 + 29 + 1), 294}},
      {4, {3, 2, 395, 300 - (6 + 28 + 2)}},
      {5, {3, 2, 395, 294}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const RECT place = BrowsePlace(client, c.mode, 29, 28, margins);
    EXPECT_EQ(place.left, c.expected.left);
    EXPECT_EQ(place.top, c.expected.top);
    EXPECT_EQ(place.right, c.expected.right);
    EXPECT_EQ(place.bottom, c.expected.bottom);
  }
}

}  // namespace
}  // namespace users_ui
