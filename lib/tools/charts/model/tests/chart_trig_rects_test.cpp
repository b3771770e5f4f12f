// The own sine and cosine, angles, centimetre and pixel conversions and the rectangle helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/chart_rects.h"
#include "tools/chart_trig.h"

namespace tools {
namespace {

TEST(ChartTrig, SeriesAgreeWithTheLibraryOverManyTurns) {
  for (double x = -40; x <= 40; x += 0.0137) {
    ASSERT_NEAR(SIN(x), std::sin(x), 1e-12) << x;
    ASSERT_NEAR(COS(x), std::cos(x), 1e-12) << x;
  }
  EXPECT_EQ(SIN(0), 0);
  EXPECT_EQ(COS(0), 1);
  EXPECT_EQ(SIN(NAN), 0);  // never loops or answers a NaN into the drawing
}

TEST(ChartTrig, AnglesAndSigns) {
  struct Case {
    double in, angle360;
  };
  const Case cases[] = {{0, 0}, {360, 0}, {370, 10}, {-10, 350}, {-720, 0}, {719.5, 359.5}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ANGLE360(c.in), c.angle360) << c.in;
  EXPECT_DOUBLE_EQ(RADTODEG(PI()), 180);
  EXPECT_DOUBLE_EQ(DEGTORAD(90), PI() / 2);
  EXPECT_DOUBLE_EQ(RADTODEG(DEGTORAD(33.3)), 33.3);
  EXPECT_EQ(SIGNO(-0.5), -1);
  EXPECT_EQ(SIGNO(0), 0);
  EXPECT_EQ(SIGNO(7), 1);
}

struct ChartTestDevice final : printing::DeviceCapabilities {
  int hr, vr, hs, vs;
  ChartTestDevice(int hRes, int vRes, int hSize, int vSize)
      : hr(hRes), vr(vRes), hs(hSize), vs(vSize) {}
  int nVertRes() const override { return vr; }
  int nHorzRes() const override { return hr; }
  int nVertSize() const override { return vs; }
  int nHorzSize() const override { return hs; }
  int nLogPixelX() const override { return 0; }
  int nLogPixelY() const override { return 0; }
};

TEST(ChartTrig, CentimetresAndPixelsOfADevice) {
  // A 600 dpi A4 printer: 4960 x 7016 pixels over 210 x 297 mm.
  const ChartTestDevice printer(4960, 7016, 210, 297);
  EXPECT_NEAR(NWPIX2CM(printer, 4960), 21.0, 1e-9);
  EXPECT_NEAR(NHPIX2CM(printer, 7016), 29.7, 1e-9);
  EXPECT_EQ(NWCM2PIX(printer, 21.0), 4960);
  EXPECT_EQ(NHCM2PIX(printer, 29.7), 7016);
  EXPECT_EQ(NWCM2PIX(printer, 2.54), 600);  // 25.4 * 4960 / 210 = 599.9
  EXPECT_EQ(NWCM2PIX(printer, NWPIX2CM(printer, 1234)), 1234);
  EXPECT_EQ(NWCM2PIX(printer, -3), 0);
  EXPECT_EQ(NWPIX2CM(printer, -3), 0);
  const ChartTestDevice none(0, 0, 0, 0);
  EXPECT_EQ(NWPIX2CM(none, 100), 0);
  EXPECT_EQ(NHCM2PIX(none, 10), 0);
}

TEST(ChartRects, IntersectTable) {
  struct Case {
    ChartRect a, b;
    bool overlap;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, true},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, false},  // touching below
      {{0, 0, 10, 10}, {0, 10, 10, 20}, false},  // touching at the right
      {{0, 0, 10, 10}, {2, 2, 3, 3}, true},      // inside
      {{2, 2, 3, 3}, {0, 0, 10, 10}, true},
      {{0, 0, 10, 10}, {20, 20, 30, 30}, false},
      {{0, 0, 10, 10}, {-5, 3, 20, 4}, true},  // a bar across
      {{0, 0, 10, 10}, {5, 5, 5, 9}, false},   // empty
      {{0, 0, 10, 10}, {8, 8, 2, 2}, false},   // upside down
  };
  for (const Case& c : cases) {
    EXPECT_EQ(INTERSECT(c.a, c.b), c.overlap)
        << c.a.nTop << "," << c.a.nLeft << " / " << c.b.nTop << "," << c.b.nLeft;
  }
}

TEST(ChartRects, MetafileFrameInHundredthsOfAMillimetre) {
  // A 1024 x 768 screen of 320 x 240 mm: 0.3125 mm a pixel.
  EXPECT_EQ(PixelsToMetafileFrame({0, 0, 300, 400}, 320, 1024, 240, 768),
            (ChartRect{0, 0, 9375, 12500}));
  EXPECT_EQ(PixelsToMetafileFrame({10, 20, 11, 21}, 320, 1024, 240, 768),
            (ChartRect{313, 625, 344, 656}));
  EXPECT_EQ(PixelsToMetafileFrame({0, 0, 300, 400}, 0, 1024, 240, 768), ChartRect{});
}

TEST(ChartRects, PlayRectKeepsProportionsAndCentres) {
  struct Case {
    int w, h, pageW, pageH, marginX, marginY;
    ChartRect rect;
  };
  const Case cases[] = {
      // Wider than high: the width less the margin, centred up and down.
      {400, 200, 1000, 1400, 100, 100, {475, 50, 925, 950}},
      // Higher than wide: the height less the margin.
      {200, 400, 1000, 1400, 100, 100, {50, 175, 1350, 825}},
      // Square counts as not wider: its height, but the width is smaller: fitted to the width.
      {300, 300, 1000, 1400, 100, 100, {250, 50, 1150, 950}},
      // A very wide page and a nearly square chart: the width would overflow the height.
      {500, 400, 3000, 1000, 100, 100, {50, 937, 950, 2062}},
      {0, 400, 1000, 1400, 100, 100, {}},
      {400, 200, 100, 1400, 100, 100, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CentredPlayRect(c.w, c.h, c.pageW, c.pageH, c.marginX, c.marginY), c.rect)
        << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace tools
