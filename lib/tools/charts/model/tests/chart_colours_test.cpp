// Hue, saturation and lightness on the 240 scale, the palette and the shadow colour, worked out
// by hand from the colour dialog's figures.
#include "tools/chart_colours.h"

#include <gtest/gtest.h>

#include <set>

namespace tools {
namespace {

constexpr ChartColour ColoursTestRgb(int r, int g, int b) {
  return static_cast<ChartColour>(r) | static_cast<ChartColour>(g) << 8 |
         static_cast<ChartColour>(b) << 16;
}

TEST(ChartColours, KnownColoursHaveTheColourDialogsFigures) {
  struct Case {
    ChartColour colour;
    double hue, sat, lum;
  };
  const Case cases[] = {
      {ColoursTestRgb(255, 0, 0), 0, 240, 120},
      {ColoursTestRgb(0, 255, 0), 80, 240, 120},
      {ColoursTestRgb(0, 0, 255), 160, 240, 120},
      {ColoursTestRgb(255, 255, 0), 40, 240, 120},
      {ColoursTestRgb(0, 255, 255), 120, 240, 120},
      {ColoursTestRgb(255, 0, 255), 200, 240, 120},
      {ColoursTestRgb(255, 255, 255), 160, 0, 240},
      {ColoursTestRgb(0, 0, 0), 160, 0, 0},
      {ColoursTestRgb(128, 128, 128), 160, 0, 120.470588},
      {ColoursTestRgb(128, 0, 0), 0, 240, 60.235294},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    const Hsl hsl = RGB2HSL(c.colour);
    EXPECT_NEAR(hsl.nHue, c.hue, 1e-6);
    EXPECT_NEAR(hsl.nSat, c.sat, 1e-6);
    EXPECT_NEAR(hsl.nLum, c.lum, 1e-6);
  }
  EXPECT_EQ(HSL2RGB(80, 240, 120), ColoursTestRgb(0, 255, 0));
  EXPECT_EQ(HSL2RGB(0, 240, 60), ColoursTestRgb(128, 0, 0));  // 60 * 2 * 255 / 240 = 127.5, rounded
  EXPECT_EQ(HSL2RGB(160, 0, 240), ColoursTestRgb(255, 255, 255));
  // Out of range components: hue wraps, the others are clamped.
  EXPECT_EQ(HSL2RGB(240 + 80, 300, 120), ColoursTestRgb(0, 255, 0));
  EXPECT_EQ(HSL2RGB(-160, 240, -5), ColoursTestRgb(0, 0, 0));
}

TEST(ChartColours, EveryColourComesBackFromItsHueSaturationAndLightness) {
  int mismatches = 0;
  for (int r = 0; r < 256; r += 5) {
    for (int g = 0; g < 256; g += 3) {
      for (int b = 0; b < 256; b += 7) {
        const Hsl hsl = RGB2HSL(ColoursTestRgb(r, g, b));
        if (HSL2RGB(hsl.nHue, hsl.nSat, hsl.nLum) != ColoursTestRgb(r, g, b)) ++mismatches;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(ChartColours, PaletteOfFortyFourIsElevenHuesInFourLightnessBands) {
  const std::vector<ChartColour> palette = aGetPaleta(44);
  ASSERT_EQ(palette.size(), 44u);
  const double bands[] = {87.5, 125, 162.5, 200};
  for (int i = 0; i < 44; ++i) {
    SCOPED_TRACE(i);
    const Hsl hsl = RGB2HSL(palette[i]);
    // Channels are whole numbers: lightness comes back within half a channel step.
    EXPECT_NEAR(hsl.nLum, bands[i / 11], 0.5);
    EXPECT_NEAR(hsl.nHue, 1 + (i % 11) * 240.0 / 11, 1.0);
  }
  // Band 1 of hue 1 worked by hand: saturation 240, lightness 87.5 give the bounds 0 and 175;
  // red 175 -> 185.9 -> 186, green 175 / 40 = 4.375 -> 4.6 -> 5, blue 0.
  EXPECT_EQ(palette[0], ColoursTestRgb(186, 5, 0));
  EXPECT_EQ(std::set<ChartColour>(palette.begin(), palette.end()).size(), 44u);
}

TEST(ChartColours, PaletteModesAndSizes) {
  struct Case {
    int n, mode;
    size_t size;
  };
  const Case cases[] = {{44, 1, 44}, {44, 2, 44}, {44, 3, 44}, {10, 1, 10},
                        {3, 1, 3},   {1, 2, 1},   {0, 1, 0},   {-4, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " mode " << c.mode);
    EXPECT_EQ(aGetPaleta(c.n, c.mode).size(), c.size);
  }
  // Saturation mode: the base hue (green) throughout, saturation rising within a band.
  const std::vector<ChartColour> bySat = aGetPaleta(8, 2);
  for (ChartColour c : bySat) {
    if (RGB2HSL(c).nSat > 0) {
      EXPECT_NEAR(RGB2HSL(c).nHue, 80, 1.0);
    }
  }
  EXPECT_LT(RGB2HSL(bySat[0]).nSat, RGB2HSL(bySat[1]).nSat);
  // Lightness mode: the band's lightness replaces the step's, so a band is one colour.
  const std::vector<ChartColour> byLum = aGetPaleta(8, 3);
  EXPECT_EQ(byLum[0], byLum[1]);
  EXPECT_NE(byLum[1], byLum[2]);
}

TEST(ChartColours, ShadowDividesEachChannelAndAddsSix) {
  struct Case {
    ChartColour colour, shadow;
  };
  const Case cases[] = {
      {ColoursTestRgb(255, 255, 255), ColoursTestRgb(176, 176, 176)},
      {ColoursTestRgb(0, 0, 0), ColoursTestRgb(6, 6, 6)},
      {ColoursTestRgb(255, 0, 128), ColoursTestRgb(176, 6, 91)},  // 128 / 1.5 = 85.33 -> 85 + 6
      {ColoursTestRgb(1, 2, 3), ColoursTestRgb(6, 7, 8)},
  };
  for (const Case& c : cases) EXPECT_EQ(ClrShadow(c.colour), c.shadow) << c.colour;
}

}  // namespace
}  // namespace tools
