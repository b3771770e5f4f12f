// Fitting a window between its parent's bars.
#include <gtest/gtest.h>

#include "desktop/window_geometry.h"
#include "kit/testing/pump.h"

namespace desktop {
namespace {

TEST(WindowGeometry, FitClientByTheBarsAndTheFlag) {
  struct Case {
    const char* name;
    ClientBars bars;
    bool flag;
    int margin;
    ClientFit expected;
  };
  // Take "all four bars": left is 100 - 1 = 99, width 800 - 100 - 50 + 2 = 652, top 29 - 1 = 28
  // and height 600 - 29 - 20 + 2 = 553. A margin of 4 moves left and top in by 5 and takes 10 off
  // the width and height, giving 104, 33, 642, 543.
  const Case cases[] = {
      {"toolbar 26 high, flag", {29, 0, 0, 0, 800, 600, false}, true, 0, {-1, 28, 802, 573}},
      {"no top bar, flag", {0, 0, 0, 0, 800, 600, false}, true, 0, {-1, -1, 802, 601}},
      {"no top bar, no flag", {0, 0, 0, 0, 800, 600, false}, false, 0, {-1, -1, 802, 603}},
      {"top bar, no flag", {29, 0, 0, 0, 800, 600, false}, false, 0, {-1, 27, 802, 574}},
      {"all four bars", {29, 20, 100, 50, 800, 600, false}, true, 0, {99, 28, 652, 553}},
      {"inside a child", {29, 20, 100, 50, 800, 600, true}, true, 0, {100, 27, 650, 553}},
      {"child, no top bar", {0, 0, 0, 0, 800, 600, true}, true, 0, {0, 0, 800, 601}},
      {"margin", {29, 20, 100, 50, 800, 600, false}, true, 4, {104, 33, 642, 543}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitClient(c.bars, c.flag, c.margin), c.expected) << c.name;
  }
}

TEST(WindowGeometry, WndAdjClientMeasuresTheBars) {
  // A popup without a border, so its client area is the full 400 by 300.
  const HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                      nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  RECT area{};
  GetClientRect(parent, &area);
  auto child = [&](int y, int h) {
    return CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, y, 400, h, parent, nullptr,
                           nullptr, nullptr);
  };
  const HWND top = child(0, 26), bottom = child(270, 20), client = child(30, 100);
  const ClientFit fit = WNDADJCLIENT(client, top, bottom, nullptr, nullptr, true);
  // With a client area 300 high this is 300 - 27 + 1 - 20 + 1 = 255: the top band takes 27, one
  // more than its own height, and the bottom band its 20.
  EXPECT_EQ(fit, (ClientFit{-1, 26, area.right + 2, area.bottom - 27 + 1 - 20 + 1}));
  // A hidden bar takes no room, so the 20 come back and the height becomes 275.
  ShowWindow(bottom, SW_HIDE);
  EXPECT_EQ(WNDADJCLIENT(client, top, bottom, nullptr, nullptr, true).nHeight,
            area.bottom - 27 + 1 + 1);
  // The call also moves the window and does not just compute the fit, so the real rectangle is
  // checked too.
  RECT placed{};
  GetWindowRect(client, &placed);
  EXPECT_EQ(placed.bottom - placed.top, area.bottom - 27 + 2);
  // Stretches the band across the parent, 2 wider than its client area, and keeps its height of
  // 26.
  WNDADJTOP(top);
  RECT band{};
  GetWindowRect(top, &band);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&band), 2);
  EXPECT_EQ(band.left, 1);
  EXPECT_EQ(band.top, 0);
  EXPECT_EQ(band.right - band.left, area.right + 2);
  EXPECT_EQ(band.bottom - band.top, 26);
  EXPECT_EQ(GETSCROLLINFOPOS(client, SB_VERT), 0);  // no scroll bar
  QUITARESTILO(parent, WS_BORDER);
  SUMARESTILO(client, WS_BORDER);
  // Masked with WS_BORDER because the other style bits are of no concern here.
  EXPECT_EQ(GetWindowLongPtrA(client, GWL_STYLE) & WS_BORDER, WS_BORDER);
  QUITARESTILO(client, WS_BORDER);
  EXPECT_EQ(GetWindowLongPtrA(client, GWL_STYLE) & WS_BORDER, 0);
  // Destroying the parent destroys its three children with it.
  DestroyWindow(parent);
  kit::testing::Pump();
}

}  // namespace
}  // namespace desktop
