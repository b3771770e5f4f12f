// TSplitter: a drag shows the inverted guide, moves the bar within the margins and sizes the
// controls on both sides; horizontal bars size heights; a static bar stays; the raised look.
#include <gtest/gtest.h>

#include <windows.h>

#include "kit/testing/capture.h"
#include "kit/testing/input.h"
#include "kit/testing/pump.h"
#include "stock/child_placement.h"
#include "stock/tsplitter.h"
#include "window/testing/host_window.h"

namespace {

// A colour the panels are unlikely to share, so a host pixel can be told apart. Inverted it would
// be RGB(5, 5, 5).
constexpr COLORREF kSplitterHostPane = RGB(250, 250, 250);

class SplitterTest : public ::testing::Test {
 protected:
  // Takes x before y, while the placement wants the row (y) first. The splitters are given plain
  // pointers to these panels, so the test must hold the returned pointer while the bar is in use.
  std::shared_ptr<window::TControl> Panel(int x, int y, int w, int h) {
    auto panel = std::make_shared<window::TControl>();
    stock::CreateChild(*panel, host_.get(), "STATIC", WS_VISIBLE,
                       {.nRow = y, .nCol = x, .nWidth = w, .nHeight = h, .lPixel = true});
    return panel;
  }
  static RECT InOwner(window::TWindow& w) { return kit::testing::RectInParent(w.hWnd); }
  static void Mouse(HWND h, UINT msg, int x, int y) { kit::testing::SendMouse(h, msg, x, y); }
  window::testing::HostWindow host_{{.nBottom = 340, .nRight = 500, .nClrBack = kSplitterHostPane}};
};

TEST_F(SplitterTest, DragMovesAndSizesBothSidesWithinTheMargins) {
  // Measured rather than assumed, because the frame may take part of the 500 given for the host.
  const int clientWidth = host_->GetCliRect().nWidth();
  auto left = Panel(0, 0, 100, 200);
  // Starts at 104, right after the bar, which covers 100 to 103.
  auto right = Panel(104, 0, clientWidth - 104, 200);
  int changes = 0;
  auto bar = stock::TSplitter::New({.nRow = 0,
                                    .nCol = 100,
                                    .aPrevCtrls = {left.get()},
                                    .aHindCtrls = {right.get()},
                                    .bMargin1 = [] { return 30; },
                                    .bMargin2 = [] { return 40; },
                                    .oWnd = host_.get(),
                                    .bChange = [&] { ++changes; },
                                    .nWidth = 4,
                                    .nHeight = 200});
  ASSERT_TRUE(bar->hWnd);
  kit::testing::Pump();

  const kit::testing::Pixels before = kit::testing::CaptureClient(host_->hWnd);
  ASSERT_FALSE(before.empty());
  // Press at x 2 of the bar and move 50 right: the guide is drawn inverted where the bar will go.
  Mouse(bar->hWnd, WM_LBUTTONDOWN, 2, 50);
  // Only the distance from the press counts: 52 - 2 = 50, so a bar at 100 puts the guide at 150.
  Mouse(bar->hWnd, WM_MOUSEMOVE, 52, 50);
  EXPECT_EQ(bar->nGuide, 150);
  const kit::testing::Pixels during = kit::testing::CaptureClient(host_->hWnd);
  ASSERT_FALSE(during.empty());
  EXPECT_EQ(during.At(151, 250), kSplitterHostPane);               // below the guide: untouched
  // The guide covers x 150 to 153. XOR with 0xFFFFFF inverts a colour, so 151 must be flipped,
  // while 149, just outside, keeps its colour.
  EXPECT_EQ(during.At(151, 100), before.At(151, 100) ^ 0xFFFFFF);  // inverted over the panel
  EXPECT_EQ(during.At(149, 100), before.At(149, 100));
  Mouse(bar->hWnd, WM_LBUTTONUP, 52, 50);
  kit::testing::Pump();
  // -1 means that no guide is being shown.
  EXPECT_EQ(bar->nGuide, -1);
  const kit::testing::Pixels after = kit::testing::CaptureClient(host_->hWnd);
  EXPECT_NE(after.At(151, 100), during.At(151, 100)) << "the guide is wiped after the drag";

  struct Expect {
    const char* step;
    int barLeft, leftRight, rightLeft, rightRight;
  };
  // Checks the four edges a drag may affect, in the owner's coordinates. The step text tells which
  // drag failed.
  auto check = [&](const Expect& e) {
    EXPECT_EQ(InOwner(*bar).left, e.barLeft) << e.step;
    EXPECT_EQ(InOwner(*left).right, e.leftRight) << e.step;
    EXPECT_EQ(InOwner(*right).left, e.rightLeft) << e.step;
    EXPECT_EQ(InOwner(*right).right, e.rightRight) << e.step;
  };
  // The panels meet the bar on both sides, ending at 150 and starting again at 154, while the far
  // right edge stays where it was.
  check({"50 right", 150, 150, 154, clientWidth});
  EXPECT_EQ(changes, 1);

  // Far left: stops at the first margin; far right: at the second.
  Mouse(bar->hWnd, WM_LBUTTONDOWN, 2, 50);
  // From 150 the bar would go to 150 - 502 = -352, so the first margin holds it at 30.
  Mouse(bar->hWnd, WM_MOUSEMOVE, -500, 50);
  Mouse(bar->hWnd, WM_LBUTTONUP, -500, 50);
  check({"to the first margin", 30, 30, 34, clientWidth});
  Mouse(bar->hWnd, WM_LBUTTONDOWN, 2, 50);
  // No move is sent this time, so the end position must be taken from the release itself.
  Mouse(bar->hWnd, WM_LBUTTONUP, 2000, 50);
  // The second margin is measured from the far edge to the bar's far side: with a client width of
  // 484 the bar would stop at 440.
  const int last = clientWidth - 4 - 40;
  check({"to the second margin", last, last, last + 4, clientWidth});
  // One call for each finished drag, including the two that a margin cut short.
  EXPECT_EQ(changes, 3);
}

TEST_F(SplitterTest, HorizontalBarSizesHeightsAndStaticBarStays) {
  auto top = Panel(0, 0, 300, 80);
  auto bottom = Panel(0, 84, 300, 150);
  // No height is given, so the bar takes its default thickness of 4, checked below. That fills the
  // gap from 80 to 84 between the panels.
  auto bar = stock::TSplitter::New({.nRow = 80,
                                    .nCol = 0,
                                    .lVertical = false,
                                    .aPrevCtrls = {top.get()},
                                    .aHindCtrls = {bottom.get()},
                                    .oWnd = host_.get(),
                                    .nWidth = 300,
                                    .l3D = true,
                                    .nClrPane = RGB(0, 0, 200)});
  ASSERT_TRUE(bar->hWnd);
  EXPECT_EQ(bar->nHeight(), 4);
  Mouse(bar->hWnd, WM_LBUTTONDOWN, 10, 1);
  // Going from y 1 to -19 is 20 up, so the bar moves from 80 to 60 and the lower panel starts at
  // 64. Its bottom stays at 84 + 150 = 234, so it grows from 150 to 170.
  Mouse(bar->hWnd, WM_LBUTTONUP, 10, -19);
  EXPECT_EQ(InOwner(*bar).top, 60);
  EXPECT_EQ(InOwner(*top).bottom, 60);
  EXPECT_EQ(InOwner(*bottom).top, 64);
  EXPECT_EQ(InOwner(*bottom).bottom, 234);

  // The raised look: a light edge on top, the pane inside.
  kit::testing::Pump();
  // Paints the bar at once, so that the capture does not depend on a pending paint message.
  RedrawWindow(bar->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const kit::testing::Pixels pixels = kit::testing::CaptureClient(bar->hWnd);
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(pixels.At(50, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pixels.At(50, 1), RGB(0, 0, 200));

  // The same press, move and release that drag a normal bar must neither move this one nor leave a
  // guide.
  auto fixed =
      stock::TSplitter::New({.nRow = 0, .nCol = 350, .oWnd = host_.get(), .lStatic = true});
  Mouse(fixed->hWnd, WM_LBUTTONDOWN, 2, 10);
  Mouse(fixed->hWnd, WM_MOUSEMOVE, 40, 10);
  Mouse(fixed->hWnd, WM_LBUTTONUP, 40, 10);
  EXPECT_EQ(InOwner(*fixed).left, 350);
  EXPECT_EQ(fixed->nGuide, -1);
}

}  // namespace
