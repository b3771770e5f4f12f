// The drawing layer checked in pixels on DIB sections: fills and outlines, the stepped and
// per-row gradients, boxes, arrows and the owner-draw readers.
#include <gtest/gtest.h>

#include "window/drawing.h"
#include "window/testing/dib_canvas.h"

namespace {

using namespace window;
using window::testing::DibCanvas;

constexpr COLORREF kWhite = 0xFFFFFF;

TEST(FillSolidRect, FillsWithoutOutlineAndKeepsTheBackgroundColour) {
  DibCanvas canvas(40, 30);
  SetBkColor(canvas.hDC, 0x010203);
  FILLSOLIDRECT(canvas.hDC, {5, 10, 20, 30}, 0x00FF00);
  EXPECT_EQ(GetBkColor(canvas.hDC), 0x010203u);
  EXPECT_EQ(canvas.At(10, 5), 0x00FF00u);
  EXPECT_EQ(canvas.At(29, 19), 0x00FF00u);
  EXPECT_EQ(canvas.At(30, 19), kWhite);
  EXPECT_EQ(canvas.At(29, 20), kWhite);
  EXPECT_EQ(canvas.At(9, 5), kWhite);
}

TEST(FillSolidRect, TheOutlineRunsThreePixelsInsideOnTheRight) {
  DibCanvas canvas(40, 30);
  FILLSOLIDRECT(canvas.hDC, {5, 10, 20, 30}, 0x00FF00, 0x0000FF);
  EXPECT_EQ(canvas.At(10, 5), 0x0000FFu);   // top-left corner
  EXPECT_EQ(canvas.At(27, 12), 0x0000FFu);  // right side at right - 3
  EXPECT_EQ(canvas.At(28, 12), 0x00FF00u);  // the fill beyond it
  EXPECT_EQ(canvas.At(10, 12), 0x0000FFu);  // left side
  EXPECT_EQ(canvas.At(15, 12), 0x00FF00u);  // inside
  EXPECT_EQ(canvas.At(15, 20), 0x0000FFu);  // bottom side on the bottom edge
}

TEST(SteppedGradients, VerticalBandsAreCappedByTheWidth) {
  // Ten steps over a rectangle eight pixels wide: only eight bands, the last reaching the
  // bottom; the first band starts in the first colour.
  DibCanvas canvas(8, 40);
  VGRADIENTFILL(canvas.hDC, {0, 0, 40, 8}, 0x000000, 0x0000FF, 10);
  EXPECT_EQ(canvas.At(3, 0), 0x000000u);
  EXPECT_EQ(canvas.At(3, 3), 0x000000u);
  EXPECT_EQ(canvas.At(3, 4), RGB(25, 0, 0));  // 255 * 256 / 10 = 6528 -> 25
  EXPECT_EQ(canvas.At(3, 28), RGB(7 * 6528 / 256, 0, 0));
  EXPECT_EQ(canvas.At(3, 39), RGB(7 * 6528 / 256, 0, 0));  // the eighth band runs to the end
}

TEST(SteppedGradients, HorizontalBandsRunLeftToRight) {
  DibCanvas canvas(40, 10);
  HGRADIENTFILL(canvas.hDC, {0, 0, 10, 40}, 0xFF0000, 0x000000, 4);
  EXPECT_EQ(canvas.At(0, 4), 0xFF0000u);
  EXPECT_EQ(canvas.At(9, 4), 0xFF0000u);
  EXPECT_EQ(canvas.At(10, 4), RGB(0, 0, 255 - 64));  // -255 * 256 / 4 = -16320 -> 191.25
  EXPECT_EQ(canvas.At(39, 4), RGB(0, 0, (255 * 256 - 3 * 16320) / 256));
}

TEST(Degradaso, AtMostOneHundredFiftyBandsAndTheLastEndsAtTheEdge) {
  DibCanvas canvas(420, 6);
  DEGRADASO(canvas.hDC, {0, 10, 6, 410}, 0x000000, 0xFFFFFF, false);
  // 400 pixels in 150 bands of 2: the 150th band starts at 10 + 298 and runs to 410.
  EXPECT_EQ(canvas.At(10, 3), 0x000000u);
  const COLORREF last = canvas.At(409, 3);
  EXPECT_EQ(canvas.At(308, 3), last);
  EXPECT_NE(canvas.At(307, 3), last);
  EXPECT_EQ(canvas.At(410, 3), kWhite);  // nothing beyond the edge
  const int step = 255 * 256 / 150;
  EXPECT_EQ(last, RGB(149 * step / 256, 149 * step / 256, 149 * step / 256));
}

TEST(VerticalGradientDrawing, FirstColourOnTopPlusOneSecondOnBottomMinusOne) {
  DibCanvas canvas(10, 20, 0x123456);
  VERTICALGRADIENT(canvas.hDC, {2, 0, 12, 10}, 0x0000FF, 0x00FF00);
  EXPECT_EQ(canvas.At(5, 2), 0x123456u);  // the row at top is not painted
  EXPECT_EQ(canvas.At(5, 3), 0x0000FFu);
  EXPECT_EQ(canvas.At(5, 11), 0x00FF00u);
  EXPECT_EQ(canvas.At(5, 12), 0x123456u);

  DibCanvas twoHigh(4, 4, 0x123456);
  VERTICALGRADIENT(twoHigh.hDC, {0, 0, 2, 4}, 0x0000FF, 0x00FF00);
  EXPECT_EQ(twoHigh.At(1, 1), 0x0000FFu);
  EXPECT_EQ(twoHigh.At(1, 0), 0x123456u);
}

TEST(Boxes, BoxDrawsAClosedOutlineAndBoxExLeavesTheInsideAlone) {
  DibCanvas canvas(30, 30);
  BOX(canvas.hDC, {2, 3, 20, 25}, 0x0000FF);
  EXPECT_EQ(canvas.At(3, 2), 0x0000FFu);
  EXPECT_EQ(canvas.At(25, 10), 0x0000FFu);
  EXPECT_EQ(canvas.At(10, 20), 0x0000FFu);
  EXPECT_EQ(canvas.At(3, 10), 0x0000FFu);
  EXPECT_EQ(canvas.At(10, 10), kWhite);

  DibCanvas ex(30, 30, 0x00FF00);
  BOXEX(ex.hDC, {2, 3, 20, 25}, 0xFF0000);
  EXPECT_EQ(ex.At(3, 2), 0xFF0000u);
  EXPECT_EQ(ex.At(24, 10), 0xFF0000u);  // Rectangle: right edge at right - 1
  EXPECT_EQ(ex.At(10, 10), 0x00FF00u);  // hollow brush
}

TEST(Boxes, ADottedPenStyleDrawsADottedOutline) {
  DibCanvas canvas(40, 10);
  BOX(canvas.hDC, {2, 2, 8, 38}, 0x000000, PS_DOT);
  int dark = 0;
  for (int x = 2; x < 38; ++x) dark += canvas.At(x, 2) == 0 ? 1 : 0;
  EXPECT_GT(dark, 5);
  EXPECT_LT(dark, 36);
}

TEST(Arrows, TheCircleIsFilledAndTheChevronDrawnInThePenColour) {
  DibCanvas canvas(30, 30);
  ARROWDOWN(canvas.hDC, 0, 0, 21, 21, 0x0000FF, 0x00FF00);
  EXPECT_EQ(canvas.At(10, 10), 0x0000FFu);  // (cx, cy) lies on the first chevron
  EXPECT_EQ(canvas.At(5, 15), 0x00FF00u);   // inside the circle, off the chevron
  EXPECT_EQ(canvas.At(0, 0), kWhite);       // outside the circle
  DibCanvas up(30, 30);
  ARROWUP(up.hDC, 0, 0, 21, 21, 0x0000FF, 0x00FF00);
  EXPECT_EQ(up.At(10, 6), 0x0000FFu);  // (cx, cy - 4)
}

TEST(Regions, PointsAndTextRegions) {
  EXPECT_TRUE(PTINRECT(5, 10, {0, 0, 10, 20}));
  EXPECT_FALSE(PTINRECT(10, 10, {0, 0, 10, 20}));
  EXPECT_FALSE(PTINRECT(5, 20, {0, 0, 10, 20}));
  HRGN ellipse = CreateEllipticRgn(10, 20, 50, 40);
  HRGN box = GETTEXTRGN(ellipse);
  RECT r{}, expected{};
  GetRgnBox(ellipse, &expected);
  GetRgnBox(box, &r);
  EXPECT_EQ(r.left, expected.left);
  EXPECT_EQ(r.top, expected.top);
  EXPECT_EQ(r.right, expected.right);
  EXPECT_EQ(r.bottom, expected.bottom);
  EXPECT_TRUE(PtInRegion(box, expected.left, expected.top));  // a corner the ellipse leaves out
  EXPECT_FALSE(PtInRegion(ellipse, expected.left, expected.top));
  EXPECT_EQ(GetRgnBox(box, &r), SIMPLEREGION);
  DeleteObject(ellipse);
  DeleteObject(box);
}

TEST(OwnerDrawReaders, DrawAndMeasureStructuresReadInTheirOrder) {
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_MENU;
  draw.CtlID = 7;
  draw.itemID = 1234;
  draw.rcItem = RECT{1, 2, 3, 4};
  draw.itemData = 99;
  const DrawItemInfo info = GETDRAWISR(&draw);
  EXPECT_EQ(info.nCtlType, static_cast<UINT>(ODT_MENU));
  EXPECT_EQ(info.nItemId, 1234u);
  EXPECT_EQ(info.rect, (kit::TRect{2, 1, 4, 3}));
  EXPECT_EQ(info.nItemData, 99u);

  MEASUREITEMSTRUCT measure{};
  measure.itemID = 55;
  EXPECT_EQ(GETMEAUSUR(&measure).nItemId, 55u);
  CHGMENUMEA(&measure, 120, 22);
  EXPECT_EQ(measure.itemWidth, 120u);
  EXPECT_EQ(measure.itemHeight, 22u);
}

TEST(BitmapsAndFonts, SizesAndHeightsReadBack) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 17, 9);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(BMPWIDTH(bitmap), 17);
  EXPECT_EQ(BMPHEIGHT(bitmap), 9);
  DeleteObject(bitmap);
  HFONT font = CreateFontA(-15, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  EXPECT_EQ(GETFONTHEIGHT(font), -15);
  DeleteObject(font);
  HFONT caption = CREATECAPTIONFONT();
  EXPECT_NE(caption, nullptr);
  DeleteObject(caption);
}

}  // namespace
