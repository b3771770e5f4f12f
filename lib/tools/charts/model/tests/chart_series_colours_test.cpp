// The series colours of the chart window: the list read literally and its cycling.
#include "tools/chart_series_colours.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

// The expected colours are written out again here instead of being taken from the list, so a
// change to any entry fails. The middle group fills indexes 6 to 37, which is 8 rounds of 4.
TEST(ChartSeriesColours, TheListHasItsHeadEightMiddleRoundsAndItsTail) {
  const auto& list = SeriesColourList();
  const ChartColour head[] = {16751001, 6697881, 13434879, 16764108, 8421631, 13395456};
  const ChartColour middle[] = {16764108, 16764108, 8421631, 13395456};
  const ChartColour tail[] = {16764108, 8388608, 16711935, 65535, 16776960, 10197401};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(list[i], head[i]) << i;
  for (size_t i = 6; i < 38; ++i) EXPECT_EQ(list[i], middle[(i - 6) % 4]) << i;
  for (size_t i = 38; i < 44; ++i) EXPECT_EQ(list[i], tail[i - 38]) << i;
}

TEST(ChartSeriesColours, SeriesTakeTheListInOrderAndStartAgainAfterTheLast) {
  struct Case {
    int serie;
    ChartColour colour;
  };
  // Series numbers are one above the list index: 7 is the first middle entry, 39 the first of the
  // tail. 45 and 88 check the wrap, and 0 and -3 fall back to the first colour.
  const Case cases[] = {{1, 16751001},  {2, 6697881},   {6, 13395456},  {7, 16764108},
                        {9, 8421631},   {15, 16764108}, {17, 8421631},  {39, 16764108},
                        {40, 8388608},  {44, 10197401}, {45, 16751001}, {46, 6697881},
                        {88, 10197401}, {0, 16751001},  {-3, 16751001}};
  for (const Case& c : cases) EXPECT_EQ(SeriesColour(c.serie), c.colour) << c.serie;
}

}  // namespace
}  // namespace tools
