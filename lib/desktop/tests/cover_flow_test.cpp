// The cover flow on a real window: the centre and the covers drawn for several counts, the
// cover under a column, the keys (arrows, Enter, Space) and the arrows pressed during a move
// gathered into one jump, the click rules, and the picture: the centre flat, a side cover's near
// edge, the reflection and the black ground.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "desktop/cover_flow.h"
#include "kit/testing/capture.h"
#include "kit/testing/input.h"
#include "kit/testing/pump.h"
#include "window/testing/host_window.h"
#include "window/testing/solid_bitmap.h"
#include "window/testing/windows_test.h"

namespace {

using desktop::TCoverFlow;

COLORREF FlowColour(int n) { return RGB(20 * n, 250 - 20 * n, 100 + 10 * n); }

class CoverFlowTest : public window::testing::WindowsTest {
 protected:
  // A flow 800 x 400 with `count` covers of 100 x 80, cover n in FlowColour(n).
  std::shared_ptr<TCoverFlow> MakeFlow(int count) {
    auto flow = TCoverFlow::New({.nBottom = 400, .nRight = 800, .oWnd = host.get()});
    for (int n = 1; n <= count; ++n) {
      EXPECT_TRUE(flow->AddCoverH(window::testing::SolidBitmap(100, 80, FlowColour(n)),
                                  "Ventana " + std::to_string(n)));
    }
    return flow;
  }
  static void Key(TCoverFlow& flow, UINT vk) { SendMessageA(flow.hWnd, WM_KEYDOWN, vk, 0); }
  static void Click(TCoverFlow& flow, int x, int y) {
    kit::testing::SendMouse(flow.hWnd, WM_LBUTTONDOWN, x, y);
    kit::testing::SendMouse(flow.hWnd, WM_LBUTTONUP, x, y);
  }
  window::testing::HostWindow host{{.nTop = 10, .nLeft = 10, .nBottom = 470, .nRight = 840}};
};

TEST_F(CoverFlowTest, TheCentreAndTheCoversDrawnForSeveralCounts) {
  struct Case {
    int count, centre, first, last;
  };
  const Case cases[] = {{1, 1, 1, 1},   {2, 2, 1, 2},   {3, 2, 1, 3},  {5, 3, 1, 5},
                        {12, 7, 1, 12}, {13, 7, 1, 13}, {20, 7, 1, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    auto flow = MakeFlow(c.count);
    EXPECT_EQ(flow->nAt, -1);
    flow->Initialize();
    EXPECT_EQ(flow->nAt, c.centre);
    EXPECT_EQ(flow->nCoversL, c.first);
    EXPECT_EQ(flow->nCoversR, c.last);
    flow->End();
  }
  // Once centred, the covers drawn are the centre's neighbours within nMaxCover.
  auto flow = MakeFlow(20);
  flow->nAt = 15;
  flow->Initialize();
  EXPECT_EQ(flow->nAt, 15);
  EXPECT_EQ(flow->nCoversL, 9);
  EXPECT_EQ(flow->nCoversR, 20);
  // The first cover fixed the sizes and the horizon.
  EXPECT_EQ(flow->nCoverWidth, 100);
  EXPECT_EQ(flow->nCoverHeight, 80);
  EXPECT_EQ(flow->nOrgSep, 20);
  EXPECT_EQ(flow->nOrgCSep, 110);
  EXPECT_EQ(flow->nHorizon, 30 + 50 + 80);
  EXPECT_FALSE(flow->AddCoverH(nullptr, "nada"));
  EXPECT_EQ(flow->nCovers(), 20);
}

TEST_F(CoverFlowTest, TheCoverUnderAColumn) {
  auto flow = MakeFlow(9);
  flow->Initialize();
  ASSERT_EQ(flow->nAt, 5);
  ASSERT_EQ(flow->CalcPosC(), 350);  // (800 - 100) / 2
  EXPECT_EQ(flow->CalcPosL(4), 240);
  EXPECT_EQ(flow->CalcPosL(1), 180);
  EXPECT_EQ(flow->CalcPosR(6) + flow->nSideWidth(), 560);
  const std::pair<int, int> cases[] = {
      {360, 5}, {449, 5},  // the centre cover
      {349, 4}, {240, 4},  // within the centre separation: the neighbour
      {239, 3}, {220, 3}, {219, 2}, {200, 2}, {199, 1}, {180, 1},  // steps of nSeparation
      {179, 5}, {0, 5},  // left of every cover: the centre
      {450, 6}, {559, 6}, {560, 7}, {579, 7}, {580, 8}, {619, 9}, {620, 5}, {799, 5}};
  for (const auto& [column, cover] : cases) {
    EXPECT_EQ(flow->AtCover(100, column), cover) << "column " << column;
  }
  // At the first cover there is no left neighbour.
  flow->nAt = 1;
  flow->Initialize();
  EXPECT_EQ(flow->AtCover(100, 300), 1);
  EXPECT_EQ(flow->AtCover(100, 500), 2);
}

TEST_F(CoverFlowTest, KeysMoveChooseAndEnlarge) {
  auto flow = MakeFlow(5);
  flow->Initialize();
  std::vector<std::pair<int, int>> chosen;
  flow->bAction = [&](TCoverFlow&, int n, int previous) { chosen.emplace_back(n, previous); };
  Key(*flow, VK_RIGHT);
  EXPECT_EQ(flow->nAt, 4);
  EXPECT_FALSE(flow->lWork);
  EXPECT_EQ(flow->nMoveType, 0);
  Key(*flow, VK_RIGHT);
  Key(*flow, VK_RIGHT);
  EXPECT_EQ(flow->nAt, 5) << "the last stays";
  Key(*flow, VK_LEFT);
  EXPECT_EQ(flow->nAt, 4);
  EXPECT_EQ(flow->nCoversL, 1);
  EXPECT_EQ(flow->nCoversR, 5);
  Key(*flow, VK_RETURN);
  EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{4, 4}}));

  flow->lSpcAction = false;
  Key(*flow, VK_SPACE);
  EXPECT_EQ(flow->nMoveType, 0) << "without lSpcAction the space bar does nothing";
  EXPECT_EQ(flow->hBmpResize, nullptr);
  flow->lSpcAction = true;
  Key(*flow, VK_SPACE);
  EXPECT_EQ(flow->nMoveType, 5);
  ASSERT_NE(flow->hBmpResize, nullptr);
  BITMAP info{};
  GetObjectA(flow->hBmpResize, sizeof info, &info);
  EXPECT_EQ(info.bmHeight, 400 * 80 / 100);
  EXPECT_EQ(info.bmWidth, 100 * 320 / 80);
  Key(*flow, VK_LEFT);
  EXPECT_EQ(flow->nMoveType, 0) << "a move ends the enlargement";
  EXPECT_EQ(flow->hBmpResize, nullptr);
  EXPECT_EQ(flow->nAt, 3);

  int escapes = 0;
  flow->bEscape = [&](TCoverFlow&) { ++escapes; };
  Key(*flow, VK_ESCAPE);
  EXPECT_EQ(escapes, 1);
}

TEST_F(CoverFlowTest, ArrowsPressedDuringAMoveMakeOneJumpWhenItEnds) {
  auto flow = MakeFlow(12);
  flow->Initialize();
  ASSERT_EQ(flow->nAt, 7);
  // Three repeats wait in the queue; the move lets them run: gathered, not moved one by one.
  std::vector<int> centres;
  flow->bAction = nullptr;
  for (int i = 0; i < 3; ++i) PostMessageA(flow->hWnd, WM_KEYDOWN, VK_RIGHT, 0);
  Key(*flow, VK_RIGHT);
  EXPECT_EQ(flow->nAt, 7 + 1 + 3);
  EXPECT_EQ(flow->nRepeatRight, 0);
  EXPECT_FALSE(flow->lWork);
  // Left and right repeats count against each other.
  PostMessageA(flow->hWnd, WM_KEYDOWN, VK_LEFT, 0);
  PostMessageA(flow->hWnd, WM_KEYDOWN, VK_RIGHT, 0);
  PostMessageA(flow->hWnd, WM_KEYDOWN, VK_RIGHT, 0);
  PostMessageA(flow->hWnd, WM_KEYDOWN, VK_RIGHT, 0);
  Key(*flow, VK_LEFT);
  EXPECT_EQ(flow->nAt, 10 + 2);
  kit::testing::Pump();
  EXPECT_EQ(flow->nAt, 12);
}

TEST_F(CoverFlowTest, TheClickRules) {
  auto flow = MakeFlow(9);
  flow->Initialize();
  std::vector<int> chosen;
  flow->bAction = [&](TCoverFlow&, int n, int) { chosen.push_back(n); };
  const int top = flow->nCoverTop(), bottom = top + flow->nCoverHeight;
  ASSERT_EQ(top, 80);
  // Above or below the covers, or pressed on one and let go on another: nothing.
  Click(*flow, 590, top - 1);
  Click(*flow, 590, bottom + 1);
  kit::testing::SendMouse(flow->hWnd, WM_LBUTTONDOWN, 590, top + 10);
  kit::testing::SendMouse(flow->hWnd, WM_LBUTTONUP, 610, top + 10);
  EXPECT_EQ(flow->nAt, 5);
  EXPECT_TRUE(chosen.empty());
  // A side cover becomes the centre (two covers away: one animated jump).
  Click(*flow, 590, top + 10);
  EXPECT_EQ(flow->nAt, 8);
  Click(*flow, flow->CalcPosL(6) + 5, bottom);
  EXPECT_EQ(flow->nAt, 6);
  EXPECT_TRUE(chosen.empty());
  // The centre runs the action, enlarged first.
  Click(*flow, flow->CalcPosC() + 50, top + 40);
  EXPECT_EQ(chosen, std::vector<int>{6});
  EXPECT_EQ(flow->nMoveType, 5);
  flow->lAnimaOnClick = false;
  Key(*flow, VK_RIGHT);
  Click(*flow, flow->CalcPosC() + 50, top + 40);
  EXPECT_EQ(chosen, (std::vector<int>{6, 7}));
  EXPECT_EQ(flow->nMoveType, 0);

  // The cover under the mouse, in the covers' band only, until the mouse leaves.
  kit::testing::SendMouse(flow->hWnd, WM_MOUSEMOVE, 565, top + 10);
  EXPECT_EQ(flow->nOnMoveCovers, 9);
  kit::testing::SendMouse(flow->hWnd, WM_MOUSEMOVE, 565, bottom + 5);
  EXPECT_EQ(flow->nOnMoveCovers, 0);
  kit::testing::SendMouse(flow->hWnd, WM_MOUSEMOVE, flow->CalcPosC() + 1, top + 10);
  EXPECT_EQ(flow->nOnMoveCovers, 7);
  SendMessageA(flow->hWnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(flow->nOnMoveCovers, 0);
}

TEST_F(CoverFlowTest, AShortWindowScalesTheCoversDownAndATallOneBackUp) {
  auto flow = MakeFlow(5);
  flow->Initialize();
  // Covers, their top and half a reflection need 30 + 50 + 80 x 1.5 = 200 rows.
  struct Case {
    int height, porcent, width, coverHeight, separation, centreSeparation;
  };
  const Case cases[] = {
      {150, 75, 75, 60, 15, 82}, {100, 50, 50, 40, 10, 55}, {400, 100, 100, 80, 20, 110}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    SetWindowPos(flow->hWnd, nullptr, 0, 0, 800, c.height, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(flow->nPorcent, c.porcent);
    EXPECT_EQ(flow->nCoverWidth, c.width);
    EXPECT_EQ(flow->nCoverHeight, c.coverHeight);
    EXPECT_EQ(flow->nSeparation, c.separation);
    EXPECT_EQ(flow->nCenterSeparation, c.centreSeparation);
    EXPECT_EQ(flow->nHorizon, 30 + c.width / 2 + c.coverHeight);
  }
  flow->lAdjust = false;
  SetWindowPos(flow->hWnd, nullptr, 0, 0, 800, 100, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(flow->nCoverWidth, 100) << "without lAdjust the sizes stay";
}

TEST_F(CoverFlowTest, ThePictureAndWhetherAFlowExists) {
  EXPECT_FALSE(desktop::LHAYCOVERFLOW());
  auto flow = MakeFlow(5);
  EXPECT_TRUE(desktop::LHAYCOVERFLOW());
  flow->Initialize();
  RedrawWindow(flow->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  kit::testing::Pump();
  const kit::testing::Pixels shown = kit::testing::CaptureClient(flow->hWnd);
  ASSERT_FALSE(shown.empty());
  const int top = flow->nCoverTop(), centre = flow->CalcPosC();
  EXPECT_EQ(shown.At(5, 5), RGB(0, 0, 0)) << "the ground";
  EXPECT_EQ(shown.At(centre + 50, top + 40), FlowColour(3)) << "the centre, flat";
  EXPECT_EQ(shown.At(centre + 2, top + 1), FlowColour(3));
  // The left neighbour's near edge (its right one) at full height, its far edge shorter.
  const int nearEdge = flow->CalcPosL(2) + flow->nSideWidth() - 1;
  const int farEdge = flow->CalcPosL(1);
  EXPECT_EQ(shown.At(nearEdge - 1, top + 1), FlowColour(2));
  EXPECT_EQ(shown.At(farEdge + 1, top + 1), RGB(0, 0, 0)) << "the far edge is shorter";
  EXPECT_EQ(shown.At(farEdge + 1, top + 40), FlowColour(1));
  // The reflection: a quarter of the cover's colour just under it, fading.
  const COLORREF reflex = shown.At(centre + 50, top + 80 + 1);
  EXPECT_NEAR(GetGValue(reflex), GetGValue(FlowColour(3)) / 4, 3);
  EXPECT_NEAR(GetBValue(reflex), GetBValue(FlowColour(3)) / 4, 3);
  const COLORREF faded = shown.At(centre + 50, top + 80 + 35);
  EXPECT_LT(GetGValue(faded), GetGValue(reflex));
  flow->End();
  kit::testing::Pump();
  EXPECT_FALSE(desktop::LHAYCOVERFLOW());
}

}  // namespace
