// The scale end of a value and the labelled steps of the value axis.
#include "tools/chart_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tools {
namespace {

// DETMAXVAL counts in a power of ten and rounds the fraction up to a quarter: 26 is 2.6 tens,
// giving 2.75 and so 27.5. Below 1 the unit stays 1, so 0.3 becomes 0.5; above 10^9 it stays 10^9,
// so 12345678901 becomes 12.5 units.
TEST(ChartScale, ScaleEndRoundsTheFractionUpToAQuarter) {
  struct Case {
    double n, end;
  };
  const Case cases[] = {
      {1234, 1250}, {9, 9},           {26, 27.5},         {27.5, 27.5},
      {25, 25},     {26.1, 27.5},     {28, 30},           {100, 100},
      {101, 125},   {0, 0},           {-1234, 1250},      {0.3, 0.5},
      {0.8, 1},     {999, 1000},      {7500000, 7500000}, {12345678901.0, 12500000000.0},
      {1e9, 1e9},   {1.000001, 1.25},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(DETMAXVAL(c.n), c.end) << c.n;
  EXPECT_EQ(DETMAXVAL(std::nan("")), 0);
  EXPECT_EQ(DETMAXVAL(INFINITY), 0);
}

TEST(ChartScale, AxisTicksDivideTheEndsIntoRanges) {
  struct Case {
    double max, min;
    int ranges;
    std::vector<double> ticks;
  };
  // The step comes from the positive end when there is one: 100 over 2 ranges gives 50, and -26,
  // rounded out to -27.5, takes one whole step down to -50.
  const Case cases[] = {
      {1234, 0, 4, {0, 312.5, 625, 937.5, 1250}},
      {1234, 10, 4, {0, 312.5, 625, 937.5, 1250}},  // a positive smallest value keeps zero
      {100, -30, 4, {-50, -25, 0, 25, 50, 75, 100}},
      {100, -26, 2, {-50, 0, 50, 100}},
      {0, -80, 4, {-80, -60, -40, -20, 0}},
      {9, 0, 0, {0, 9}},  // no ranges counts as one
      {0, 0, 4, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.max << " " << c.min << " " << c.ranges);
    const std::vector<double> ticks = AxisTicks(c.max, c.min, c.ranges);
    // Stops on a size mismatch, since the loop below indexes both lists.
    ASSERT_EQ(ticks.size(), c.ticks.size());
    for (size_t i = 0; i < ticks.size(); ++i) EXPECT_DOUBLE_EQ(ticks[i], c.ticks[i]);
  }
}

}  // namespace
}  // namespace tools
