// Colour maths: blends, the bands of the stepped gradients, the per-row gradient and the
// classic colour pairs.
#include <gtest/gtest.h>

#include "window/colour_maths.h"

namespace {

using namespace window;

// Checks the colour arithmetic on plain values, without a device context: two-colour blends,
// gradients cut into bands, gradients worked out per row, and colours read from letters. Red sits
// in the low byte, so 0x0000FF is red and 0xFF0000 is blue. Several expected values are truncated
// fractions, so a switch to rounding shows up as a channel off by one.
TEST(ColourBlend, MidColourAndPercentagesFollowTheirOwnTruncation) {
  // The mix is not symmetric: 130 is 255 * 50 / 98 truncated, so the second colour weighs slightly
  // more than the first and swapping the arguments changes the result.
  EXPECT_EQ(COLORMEDIO(0x000000, 0xFFFFFF), 0x828282u);
  EXPECT_EQ(COLORMEDIO(0xFFFFFF, 0x000000), 0x7C7C7Cu);  // 255 * 48 / 98 = 124
  EXPECT_EQ(COLORMEDIO(0x0000FF, 0xFF0000), MakeColour(124, 0, 130));
  EXPECT_EQ(COLORPORCIENTO(0x000000, 0xFFFFFF, 50), 0x7F7F7Fu);
  EXPECT_EQ(COLORPORCIENTO(0x123456, 0xABCDEF, 0), 0x123456u);
  EXPECT_EQ(COLORPORCIENTO(0x123456, 0xABCDEF, 100), 0xABCDEFu);
  // 25 per cent of the way from 200 to 0 on red only: trunc(200 * 0.75) = 150.
  EXPECT_EQ(COLORPORCIENTO(MakeColour(200, 0, 0), 0, 25), MakeColour(150, 0, 0));
}

TEST(SteppedGradient, BandsCoverTheExtentAndTheLastOneEndsAtTheEdge) {
  const auto bands = SteppedGradientBands(0x000000, 0x0000FF, 10, 100, 4, 1000);
  ASSERT_EQ(bands.size(), 4u);
  EXPECT_EQ(bands[0], (GradientBand{10, 35, 0}));
  // The step is kept in 256ths: 16320 / 256 = 63.75 gives 63, and three steps give 191.25, so 191.
  // The last band therefore stops short of the second colour.
  EXPECT_EQ(bands[1], (GradientBand{35, 60, MakeColour(63, 0, 0)}));  // 255*256/4 = 16320
  EXPECT_EQ(bands[2], (GradientBand{60, 85, MakeColour(127, 0, 0)}));
  EXPECT_EQ(bands[3], (GradientBand{85, 110, MakeColour(191, 0, 0)}));
  // Uneven: 10 pixels in 3 bands of 3, the last one reaching the edge.
  const auto uneven = SteppedGradientBands(0, 0, 0, 10, 3, 1000);
  ASSERT_EQ(uneven.size(), 3u);
  EXPECT_EQ(uneven[2].nStart, 6);
  EXPECT_EQ(uneven[2].nEnd, 10);
}

TEST(SteppedGradient, StepsFallingChannelsTruncateTowardZeroAndTheCountIsCapped) {
  // From 255 down to 0 in 3 steps: -255*256/3 = -21760 exactly; 100 to 0 in 3: -8533.33 -> -8533.
  const auto falling = SteppedGradientBands(MakeColour(100, 0, 0), 0, 0, 30, 3, 1000);
  ASSERT_EQ(falling.size(), 3u);
  EXPECT_EQ(RedOf(falling[1].nColor), (100 * 256 - 8533) / 256);
  EXPECT_EQ(RedOf(falling[2].nColor), (100 * 256 - 2 * 8533) / 256);
  // The final argument caps the count, so ten requested steps become eight bands; zero steps give
  // an empty list instead of a division by zero.
  EXPECT_EQ(SteppedGradientBands(0, 0xFFFFFF, 0, 40, 10, 8).size(), 8u);
  EXPECT_EQ(SteppedGradientBands(0, 0xFFFFFF, 0, 40, 1, 8).size(), 1u);
  EXPECT_EQ(SteppedGradientBands(0, 0xFFFFFF, 0, 40, 0, 8).size(), 0u);
}

TEST(VerticalGradient, RowsRunFromTheFirstColourToTheSecond) {
  // A height of 6 yields 5 rows, one fewer than the height, and both end colours are hit exactly.
  const auto rows = VerticalGradientRows(0x0000FF, 0xFF0000, 6, false, 1);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows.front(), 0x0000FFu);
  EXPECT_EQ(rows.back(), 0xFF0000u);
  // Row 2 of 4 spans: w = 0.5: trunc(127.5) on both channels.
  EXPECT_EQ(rows[2], MakeColour(127, 0, 127));
  EXPECT_TRUE(VerticalGradientRows(0, 0xFFFFFF, 1, false, 1).empty());
  // A single row has no span to divide by and must simply take the first colour.
  EXPECT_EQ(VerticalGradientRows(0x00AA00, 0xFFFFFF, 2, false, 1), (std::vector<Colour>{0x00AA00}));
}

TEST(VerticalGradient, GammaBendsEachChannel) {
  // Equal end colours take the blend out of the result, leaving only the effect of the gamma.
  const auto rows = VerticalGradientRows(0x808080, 0x808080, 3, true, 2.0);
  ASSERT_EQ(rows.size(), 2u);
  // (128 / 255)^2 * 255 = 64.25...
  EXPECT_EQ(rows[0], MakeColour(64, 64, 64));
}

TEST(ColourPairs, ClassicLettersAndBrightShades) {
  const struct {
    const char* letters;
    Colour colour;
  } cases[] = {
      {"N", 0x000000},  {"B", 0x800000},  {"G", 0x008000},   {"BG", 0x808000},  {"GB", 0x808000},
      {"R", 0x000080},  {"RB", 0x800080}, {"GR", 0x008080},  {"W", 0xC0C0C0},   {"W+", 0xFFFFFF},
      {"N+", 0x808080}, {"R+", 0x0000FF}, {"gr+", 0x00FFFF}, {" b ", 0x800000}, {"BG+", 0xFFFF00},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(ColourFromLetters(c.letters)) << c.letters;
    EXPECT_EQ(*ColourFromLetters(c.letters), c.colour) << c.letters;
  }
  // Black and white combine with no other letter, and a plus sign needs a letter before it.
  for (const char* bad : {"", "X", "NW", "+", "WR"}) EXPECT_FALSE(ColourFromLetters(bad)) << bad;

  const auto pair = ColourPairFromText("N/W");
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->nFore, 0x000000u);
  EXPECT_EQ(pair->nBack, 0xC0C0C0u);
  EXPECT_FALSE(ColourPairFromText("N"));
  EXPECT_FALSE(ColourPairFromText("N/Q"));
}

}  // namespace
