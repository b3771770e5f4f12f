// TSplitterEx: a drag within the margins remembers the position and has the main window laid out;
// the grip's double click collapses (15 beside the journal-entry window, else 1) and restores;
// the grip's look; the ratio menu through the menu builder's popup; side-by-side MDI children
// tiled again in the 2007 look.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/testing/capture.h"
#include "kit/testing/input.h"
#include "kit/testing/pump.h"
#include "menus/tsplitterex.h"
#include "menus_test_support.h"
#include "stock/child_placement.h"
#include "window/testing/host_window.h"
#include "xbase/settings.h"

namespace {

using menus::TSplitterEx;
using menus_test::Look;
using menus_test::MenusTest;
using menus_test::ScopedLook;
using menus_test::ScriptedTracker;

// The host and the bar have different pane colours, so a captured bar pixel cannot be mistaken for
// the window behind it.
constexpr COLORREF kSplitHostPane = RGB(250, 250, 250);
constexpr COLORREF kSplitPane = RGB(128, 128, 128);

// The main window as the desktop would answer for it.
struct FakeSplitterDesktop : menus::SplitterDesktop {
  int nClientWidth = 0;
  // Counts the requests for a new layout and never resets, so the expectations below are running
  // totals for one desktop.
  int layouts = 0;
  std::string cTitle;
  // Plain pointers that own nothing; the test keeps the windows alive while the desktop lists
  // them.
  std::vector<window::TWindow*> aTiled;
  SIZE client{0, 0};
  int nTabs = 0;
  int MainClientWidth() override { return nClientWidth; }
  void MainLayout() override { ++layouts; }
  std::string ActiveChildTitle() override { return cTitle; }
  std::vector<window::TWindow*> SideBySideChildren() override { return aTiled; }
  SIZE MdiClientSize() override { return client; }
  int WindowTabsHeight() override { return nTabs; }
};

class SplitterExTest : public MenusTest {
 protected:
  // Creates a child at pixel coordinates and keeps it in panels_, so tests that reuse the host can
  // end every child between cases.
  std::shared_ptr<window::TControl> Panel(int x, int y, int w, int h) {
    auto panel = std::make_shared<window::TControl>();
    stock::CreateChild(*panel, host_.get(), "STATIC", WS_VISIBLE,
                       {.nRow = y, .nCol = x, .nWidth = w, .nHeight = h, .lPixel = true});
    panels_.push_back(panel);
    return panel;
  }
  // The left panel up to the bar at nAt and one panel after it to the client's right edge.
  std::shared_ptr<TSplitterEx> Split(int nAt, const stock::SplitterArgs& extra = {}) {
    left_ = Panel(0, 0, nAt, ClientHeight());
    // The right panel starts after the 8-pixel bar and fills the rest: with nAt 200 it begins at
    // 208.
    right_ = Panel(nAt + 8, 0, ClientWidth() - nAt - 8, ClientHeight());
    stock::SplitterArgs args = extra;
    // From here the fixture's own values replace those in extra. Only aHindCtrls is kept when the
    // caller gives one, and then right_ exists but the bar does not move it.
    args.nCol = nAt;
    args.aPrevCtrls = {left_.get()};
    if (args.aHindCtrls.empty()) args.aHindCtrls = {right_.get()};
    args.oWnd = host_.get();
    args.nWidth = 8;
    args.nHeight = ClientHeight();
    args.nClrPane = kSplitPane;
    return TSplitterEx::New(args);
  }
  int ClientWidth() { return host_->GetCliRect().nWidth(); }
  int ClientHeight() { return host_->GetCliRect().nHeight(); }
  static RECT InOwner(window::TWindow& w) { return kit::testing::RectInParent(w.hWnd); }
  static void Mouse(HWND h, UINT msg, int x, int y) { kit::testing::SendMouse(h, msg, x, y); }
  // A double click as Windows sends it.
  static void DoubleClick(HWND h, int x, int y) {
    // The second press arrives as WM_LBUTTONDBLCLK instead of another WM_LBUTTONDOWN, and each
    // press has its own release.
    Mouse(h, WM_LBUTTONDOWN, x, y);
    Mouse(h, WM_LBUTTONUP, x, y);
    Mouse(h, WM_LBUTTONDBLCLK, x, y);
    Mouse(h, WM_LBUTTONUP, x, y);
  }
  static void Drag(HWND h, int dx) {
    // The points are in the bar's own client area, so only the difference counts: pressing at 2
    // and releasing at 2 + dx moves the bar by dx unless a margin stops it.
    Mouse(h, WM_LBUTTONDOWN, 2, 5);
    Mouse(h, WM_MOUSEMOVE, 2 + dx, 5);
    Mouse(h, WM_LBUTTONUP, 2 + dx, 5);
  }
  // A point of the bar inside its grip band.
  static POINT OnGrip(TSplitterEx& bar) {
    const RECT grip = bar.GripRect();
    // The middle of the 40-pixel band, in the bar's coordinates, so the point still hits the grip
    // after the bar has moved.
    return {3, grip.top + 20};
  }

  // Declared before the panels so that it is destroyed after them, as they are its child windows.
  window::testing::HostWindow host_{{.nBottom = 360, .nRight = 700, .nClrBack = kSplitHostPane}};
  std::vector<std::shared_ptr<window::TControl>> panels_;
  std::shared_ptr<window::TControl> left_, right_;
};

TEST_F(SplitterExTest, DragStaysWithinTheMarginsAndRemembersTheOpenPosition) {
  FakeSplitterDesktop desk;
  kit::ScopedOverride<menus::SplitterDesktop> link(desk);
  const auto bar = Split(200, {.bMargin1 = [] { return 12; }, .bMargin2 = [] { return 100; }});
  ASSERT_TRUE(bar->hWnd);
  // Before any drag the remembered position is 215, not the 200 where the bar stands.
  EXPECT_EQ(bar->nOldLeft, 215);
  EXPECT_EQ(bar->nOldWidth, 8);

  struct Step {
    const char* what;
    int dx;
    int barLeft, oldLeft, layouts;
  };
  // The furthest left edge that still leaves the bar's 8 pixels and the second margin's 100 before
  // the client's edge.
  const int last = ClientWidth() - 8 - 100;
  const Step steps[] = {
      {"50 right", 50, 250, 250, 1},
      {"past the second margin", 2000, last, last, 2},
      {"to the first margin: too narrow to remember", -2000, 12, last, 3},
  };
  for (const Step& s : steps) {
    // Each drag starts where the one before ended. The 2000-pixel drags go well past both margins,
    // so the bar stops at last and then at 12, while nOldLeft keeps last.
    Drag(bar->hWnd, s.dx);
    EXPECT_EQ(InOwner(*bar).left, s.barLeft) << s.what;
    EXPECT_EQ(InOwner(*left_).right, s.barLeft) << s.what;
    EXPECT_EQ(InOwner(*right_).left, s.barLeft + 8) << s.what;
    // The panel after the bar changes width instead of sliding: its right edge stays at the
    // client's edge.
    EXPECT_EQ(InOwner(*right_).right, ClientWidth()) << s.what;
    EXPECT_EQ(bar->nOldLeft, s.oldLeft) << s.what;
    EXPECT_EQ(desk.layouts, s.layouts) << s.what;
  }
  // A click that drags nothing asks no new layout.
  Mouse(bar->hWnd, WM_LBUTTONUP, 2, 5);
  // The release comes with no press before it, so the total stays at the three drags.
  EXPECT_EQ(desk.layouts, 3);
}

// The programs' collation, under which capitals of accented letters are compared.
class SplitterCollation {
 public:
  // Remembers the name it replaces, so the destructor can put it back, or EN when there was none.
  SplitterCollation() : previous_(xb::settings::SetCollationName("ESWIN")) {}
  ~SplitterCollation() { xb::settings::SetCollationName(previous_.value_or("EN")); }
  // Not copyable, since each copy would restore the setting once more when it is destroyed.
  SplitterCollation(const SplitterCollation&) = delete;
  SplitterCollation& operator=(const SplitterCollation&) = delete;

 private:
  std::optional<std::string> previous_;
};

// A title counts as the journal-entry window in capitals or small letters and also with more text
// after it, as the second case shows.
TEST_F(SplitterExTest, GripDoubleClickCollapsesAndRestores) {
  const SplitterCollation collation;
  struct Case {
    const char* what;
    std::optional<std::string> title;  // unset: no desktop at all
    int collapsed;
  };
  const Case cases[] = {
      {"journal entries", "GESTIÓN DE ASIENTOS", 15},
      {"journal entries, any case", "Gestión de asientos - Empresa 01", 15},
      {"another child", "Clientes", 1},
      {"no active child", "", 1},
      {"no desktop", std::nullopt, 1},
  };
  for (const Case& c : cases) {
    FakeSplitterDesktop desk;
    desk.cTitle = c.title.value_or("");
    // Declared after desk so that it is destroyed first, and the link is gone before the desktop
    // it points to.
    std::optional<kit::ScopedOverride<menus::SplitterDesktop>> link;
    if (c.title) link.emplace(desk);
    const auto bar = Split(180);
    // The grip answers a double click only while it is painted, so the flag must be set before the
    // click.
    bar->lPaintGrip = true;
    const POINT grip = OnGrip(*bar);

    DoubleClick(bar->hWnd, grip.x, grip.y);
    EXPECT_EQ(InOwner(*bar).left, c.collapsed) << c.what;
    EXPECT_EQ(InOwner(*left_).right, c.collapsed) << c.what;
    EXPECT_EQ(InOwner(*right_).left, c.collapsed + 8) << c.what;
    // The collapse stores the position it leaves, even though nothing was dragged, and the second
    // double click goes back to it.
    EXPECT_EQ(bar->nOldLeft, 180) << c.what;
    if (c.title) {
      EXPECT_EQ(desk.layouts, 2) << c.what << ": the click's release and the collapse";
    }

    DoubleClick(bar->hWnd, grip.x, grip.y);
    EXPECT_EQ(InOwner(*bar).left, 180) << c.what;
    EXPECT_EQ(InOwner(*left_).right, 180) << c.what;
    EXPECT_EQ(InOwner(*right_).left, 188) << c.what;
    // The cases share one host window, so the bar and its panels are ended before the next case
    // builds its own.
    bar->End();
    for (auto& p : panels_) p->End();
    panels_.clear();
  }
}

TEST_F(SplitterExTest, DoubleClickOutsideThePaintedGripDoesNothingAndAFirstRestoreGoesTo215) {
  // At 1 the bar already stands where a collapse would leave it, with no open position stored, so
  // the double click restores to the initial 215.
  const auto bar = Split(1);
  const POINT grip = OnGrip(*bar);
  DoubleClick(bar->hWnd, grip.x, grip.y);
  EXPECT_EQ(InOwner(*bar).left, 1) << "no grip painted";
  bar->lPaintGrip = true;
  // The point sits 20 below the band's top, so 30 higher is 10 pixels above the band.
  DoubleClick(bar->hWnd, grip.x, grip.y - 30);
  EXPECT_EQ(InOwner(*bar).left, 1) << "above the band";
  DoubleClick(bar->hWnd, grip.x, grip.y);
  EXPECT_EQ(InOwner(*bar).left, 215);
  EXPECT_EQ(InOwner(*right_).left, 223);
}

TEST_F(SplitterExTest, TheHandOverThePaintedGripTheSizingArrowsElsewhere) {
  const auto bar = Split(120);
  const POINT grip = OnGrip(*bar);
  struct Case {
    const char* what;
    bool lPaintGrip;
    int y;
    LPCSTR cursor;
  };
  const Case cases[] = {
      {"on the painted grip", true, grip.y, IDC_HAND},
      {"above it", true, grip.y - 30, IDC_SIZEWE},
      {"on a grip not painted", false, grip.y, IDC_SIZEWE},
  };
  for (const Case& c : cases) {
    bar->lPaintGrip = c.lPaintGrip;
    // Clears the cursor, so one left by the case before cannot satisfy the check.
    SetCursor(nullptr);
    Mouse(bar->hWnd, WM_MOUSEMOVE, grip.x, c.y);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor)) << c.what;
    // The mouse moves with no button pressed, so no drag begins and nGuide has to stay at -1.
    EXPECT_EQ(bar->nGuide, -1) << c.what;
  }
}

TEST_F(SplitterExTest, GripBandShowsTheLinesTheChevronsAndTheGrip) {
  const auto bar = Split(60);
  const int ownerMiddle = ClientHeight() / 2;
  const RECT band = bar->GripRect();
  // The band is 40 high and centred on the owner's client area. With a client 320 high it runs
  // from 140 to 180.
  EXPECT_EQ(band.top, ownerMiddle - 20);
  EXPECT_EQ(band.bottom - band.top, 40);
  // aBtn holds top, left, bottom, right, which is not the order of a RECT.
  EXPECT_EQ(bar->aBtn, (std::vector<int>{band.top, 0, band.bottom, 8}));

  auto capture = [&] {
    // Repaints at once, so the capture shows the flag and position just set and not an earlier
    // picture.
    RedrawWindow(bar->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return kit::testing::CaptureClient(bar->hWnd);
  };
  const COLORREF line = TSplitterEx::kLineColour;
  const kit::testing::Pixels plain = capture();
  ASSERT_FALSE(plain.empty());
  // The lines take the first and last of the bar's 8 columns, checked at a row above the grip
  // band.
  EXPECT_EQ(plain.At(0, 5), line);
  EXPECT_EQ(plain.At(7, 5), line);
  EXPECT_EQ(plain.At(3, 5), kSplitPane);
  EXPECT_EQ(plain.At(2, band.top + 13), kSplitPane) << "no grip unless asked";

  bar->lPaintGrip = true;
  // Narrow panel (left below 100): the chevrons point right, their tip at x 4 in the middle row.
  const kit::testing::Pixels narrow = capture();
  // Each chevron is 7 rows high. They cover rows 2 to 8 and 31 to 37 of the band, which leaves two
  // free rows at either end.
  for (const int top : {static_cast<int>(band.top) + 2, static_cast<int>(band.bottom) - 9}) {
    EXPECT_EQ(narrow.At(1, top), line) << top;
    EXPECT_EQ(narrow.At(4, top + 3), line) << top;
    EXPECT_EQ(narrow.At(1, top + 6), line) << top;
    EXPECT_EQ(narrow.At(4, top), kSplitPane) << top;
  }
  // The grip's dots, each a coloured pixel pair with its white shadow, 12 below the band's top.
  EXPECT_EQ(narrow.At(2, band.top + 13), line);
  EXPECT_EQ(narrow.At(4, band.top + 15), RGB(255, 255, 255));
  EXPECT_EQ(narrow.At(2, band.top + 25), line);

  bar->SetPosition(150);  // a wide panel: the chevrons point left
  const kit::testing::Pixels wide = capture();
  // The mirror image: the upper arm now starts at x 4 and the tip is at x 1, three rows down.
  EXPECT_EQ(wide.At(4, band.top + 2), line);
  EXPECT_EQ(wide.At(1, band.top + 5), line);
  EXPECT_EQ(wide.At(1, band.top + 2), kSplitPane);
}

TEST_F(SplitterExTest, RatioMenuPutsTheBarAtAShareOfTheMainWindow) {
  FakeSplitterDesktop desk;
  // The shares are taken from this width and not from the host window's, so 50/50 must give 300.
  desk.nClientWidth = 600;
  kit::ScopedOverride<menus::SplitterDesktop> link(desk);
  const auto bar = Split(100);
  bar->SetContextual();

  ScriptedTracker tracker;
  std::vector<std::string> listed;
  int pick = 3;
  // Stands in for the user. It reads the prompts of the menu about to be shown and answers with
  // the command id at position pick, which the loop below changes by reference.
  tracker.choose = [&](HMENU h) -> std::optional<int> {
    listed.clear();
    for (int i = 0; i < GetMenuItemCount(h); ++i) {
      const auto item = menus::RegisteredItem(0, GetMenuItemID(h, i));
      listed.push_back(item ? item->cPrompt : "?");
    }
    return static_cast<int>(GetMenuItemID(h, pick));
  };
  kit::ScopedOverride<menus::MenuTracker> scripted(tracker);

  struct Case {
    int pick;
    const char* prompt;
    int barLeft;
  };
  for (const Case c : {Case{3, "50/50", 300}, Case{0, "20/80", 120}, Case{6, "80/20", 480}}) {
    pick = c.pick;
    Mouse(bar->hWnd, WM_RBUTTONDOWN, 3, 40);
    // The chosen entry may act through the message queue, so the queue is emptied before the bar's
    // position is read.
    kit::testing::Pump();
    ASSERT_EQ(listed.size(), 7u);
    EXPECT_EQ(listed[static_cast<size_t>(c.pick)], c.prompt);
    // The first number of the prompt is the left side's share: 20 per cent of 600 is 120 and 80
    // per cent is 480.
    EXPECT_EQ(InOwner(*bar).left, c.barLeft) << c.prompt;
    EXPECT_EQ(InOwner(*left_).right, c.barLeft) << c.prompt;
    EXPECT_EQ(InOwner(*right_).left, c.barLeft + 8) << c.prompt;
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"20/80", "30/70", "40/60", "50/50", "60/40", "70/30",
                                              "80/20"}));
  EXPECT_EQ(tracker.calls, 3);

  desk.nClientWidth = 0;  // no main window: the entry changes nothing
  pick = 0;
  Mouse(bar->hWnd, WM_RBUTTONDOWN, 3, 40);
  kit::testing::Pump();
  // A 20 per cent share of a width of 0 would have put the bar at 0, so staying at 480 shows that
  // the entry was ignored.
  EXPECT_EQ(InOwner(*bar).left, 480);
}

TEST_F(SplitterExTest, SideBySideChildrenAreTiledAgainInThe2007Look) {
  struct Case {
    const char* what;
    Look look;
    int children;  // how many the desktop lists as tiled side by side
    bool tiled;
  };
  const Case cases[] = {
      {"2007, three side by side", Look::Y2007, 3, true},
      {"classic look", Look::Classic, 3, false},
      {"2007, one child", Look::Y2007, 1, false},
      {"2007, not side by side", Look::Y2007, 0, false},
  };
  for (const Case& c : cases) {
    ScopedLook look(c.look, *host_.get());
    FakeSplitterDesktop desk;
    kit::ScopedOverride<menus::SplitterDesktop> link(desk);
    // Three children as the MDI client holds them: each 100 wide from x 208.
    std::vector<std::shared_ptr<window::TControl>> kids;
    std::vector<window::TWindow*> hind;
    for (int k = 0; k < 3; ++k) {
      // The children start at 208, 308 and 408, the first right after the bar, and each spans rows
      // 10 to 130.
      kids.push_back(Panel(208 + 100 * k, 10, 100, 120));
      hind.push_back(kids.back().get());
    }
    desk.client = {ClientWidth(), ClientHeight()};
    desk.nTabs = 25;
    // Only the desktop's list changes from case to case; the bar always has all three children
    // behind it.
    desk.aTiled.assign(hind.begin(), hind.begin() + c.children);
    const auto bar = Split(200, {.aHindCtrls = hind});

    Drag(bar->hWnd, 40);  // the bar to 240, its right edge at 248
    ASSERT_EQ(InOwner(*bar).left, 240) << c.what;
    EXPECT_EQ(InOwner(*left_).right, 240) << c.what;
    // Integer division, so up to two pixels may stay free at the right. A client 684 wide gives
    // 436 / 3 = 145, with left edges at 248, 393 and 538.
    const int share = (ClientWidth() - 248) / 3;
    for (int k = 0; k < 3; ++k) {
      const RECT r = InOwner(*kids[static_cast<size_t>(k)]);
      if (c.tiled) {
        EXPECT_EQ(r.left, 248 + k * share) << c.what << " " << k;
        EXPECT_EQ(r.right - r.left, share) << c.what << " " << k;
        EXPECT_EQ(r.top, 0) << c.what << " " << k;
        // The tiled children fill the MDI client's height less the 25 of the window tabs.
        EXPECT_EQ(r.bottom, ClientHeight() - 25) << c.what << " " << k;
      } else {
        // Without tiling, each child moves its left edge by the 40 of the drag and keeps its right
        // edge: the first goes from 208-308 to 248-308, so its width falls from 100 to 60.
        EXPECT_EQ(r.left, 248 + 100 * k) << c.what << " " << k;
        EXPECT_EQ(r.right - r.left, 60) << c.what << " " << k;
        EXPECT_EQ(r.top, 10) << c.what << " " << k;
        EXPECT_EQ(r.bottom, 130) << c.what << " " << k;
      }
    }
    bar->End();
    for (auto& p : panels_) p->End();
    panels_.clear();
  }
}

}  // namespace
