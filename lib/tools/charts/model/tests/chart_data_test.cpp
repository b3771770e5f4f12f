// Series x periods: the kept copy that SelSerie and SelPeriod rebuild from, value editing and the
// menu's type codes.
#include "tools/chart_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools {
namespace {

// Three series of twelve monthly values: series s, month m holds s * 100 + m.
ChartData ThreeSeriesOfAYear() {
  ChartData data;
  std::vector<std::string> months;
  for (int m = 1; m <= 12; ++m) months.push_back("M" + std::to_string(m));
  data.SetYVals(months);
  for (int s = 1; s <= 3; ++s) {
    std::vector<double> values;
    for (int m = 1; m <= 12; ++m) values.push_back(s * 100 + m);
    EXPECT_EQ(data.AddSerie(values, "S" + std::to_string(s), 0x10 * s, s != 2), s);
  }
  return data;
}

TEST(ChartData, SelectionsRebuildFromTheKeptCopy) {
  ChartData data = ThreeSeriesOfAYear();
  EXPECT_EQ(data.nMax(), 12);
  EXPECT_FALSE(data.aSeries[1].lShow);

  data.SelPeriod(2);
  ASSERT_EQ(data.aSeries.size(), 3u);
  for (int s = 1; s <= 3; ++s) {
    ASSERT_EQ(data.aData[s - 1].size(), 1u);
    EXPECT_EQ(data.aData[s - 1][0], s * 100 + 2);
  }
  EXPECT_EQ(data.aYVals, std::vector<std::string>{"M2"});
  EXPECT_EQ(data.nMax(), 1);

  // From one period straight to one series: all its values and labels come back.
  data.SelSerie(3);
  ASSERT_EQ(data.aSeries.size(), 1u);
  EXPECT_EQ(data.aSeries[0], (ChartSeries{"S3", 0x30, true}));
  EXPECT_EQ(data.aData[0].size(), 12u);
  EXPECT_EQ(data.aData[0][11], 312);
  EXPECT_EQ(data.aYVals.size(), 12u);

  // Out of range selections change nothing.
  data.SelSerie(0);
  data.SelSerie(4);
  data.SelPeriod(13);
  EXPECT_EQ(data.aSeries.size(), 1u);
  EXPECT_EQ(data.aYVals.size(), 12u);

  data.SelSerie(true);
  ASSERT_EQ(data.aSeries.size(), 3u);
  EXPECT_TRUE(data.aSeries[1].lShow);
  EXPECT_EQ(data.aData, data.aDTemp);
}

TEST(ChartData, PeriodsNeedLabelsAndShortSeriesGiveNoValue) {
  ChartData data;
  data.AddSerie({1, 2, 3}, "A", 1);
  data.AddSerie({4}, "B", 2);
  data.SelPeriod(1);  // no labels: nothing
  EXPECT_EQ(data.aData[0].size(), 3u);
  EXPECT_EQ(data.SetYVals({"x", "y", "z"}), std::vector<std::string>{});
  data.SelPeriod(3);
  EXPECT_EQ(data.aData[0], std::vector<double>{3});
  EXPECT_TRUE(data.aData[1].empty());
  EXPECT_EQ(data.SetYVals({"p"}), std::vector<std::string>{"z"});
  EXPECT_EQ(data.aYTemp, std::vector<std::string>{"p"});
}

TEST(ChartData, EditingReachesTheKeptCopyThroughASelection) {
  ChartData data = ThreeSeriesOfAYear();
  data.SelSerie(2);
  EXPECT_TRUE(data.SetValue(1, 5, -7.5));
  EXPECT_TRUE(data.SetSerieName(1, "Dos"));
  EXPECT_TRUE(data.SetSerieColor(1, 0x123456));  // the shown series 1 is the kept series 2
  data.SelPeriod(4);
  EXPECT_FALSE(data.SetValue(2, 2, 1));  // one period shown: only its value
  EXPECT_TRUE(data.SetValue(2, 1, 44));
  EXPECT_FALSE(data.SetValue(4, 1, 1));
  EXPECT_FALSE(data.SetSerieName(0, "x"));
  EXPECT_FALSE(data.SetSerieColor(4, 1));
  EXPECT_FALSE(data.SetSerieColor(0, 1));
  data.SelSerie(true);
  EXPECT_EQ(data.Value(2, 5), -7.5);
  EXPECT_EQ(data.Value(2, 4), 44);
  EXPECT_EQ(data.Value(1, 4), 104);
  EXPECT_EQ(data.aSeries[1].cName, "Dos");
  EXPECT_EQ(data.aSeries[1].nColor, 0x123456u);
  EXPECT_NE(data.aSeries[0].nColor, 0x123456u);
  EXPECT_EQ(data.Value(2, 13), std::nullopt);
  EXPECT_EQ(data.nMinValue(), -7.5);
  EXPECT_EQ(data.nMaxValue(), 312);
  // A value past the end grows the series with zeros.
  EXPECT_TRUE(data.SetValue(1, 14, 9));
  EXPECT_EQ(data.Value(1, 13), 0);
  EXPECT_EQ(data.nMax(), 14);

  EXPECT_EQ(data.Reset(), 0);
  EXPECT_EQ(data.nMax(), 0);
  EXPECT_EQ(data.nMaxValue(), 0);
  EXPECT_TRUE(data.aSTemp.empty());
}

TEST(ChartData, MenuTypeCodes) {
  struct Case {
    int code;
    std::optional<MenuChartType> type;
  };
  const Case cases[] = {
      {1, MenuChartType{kChartPie, false}},
      {2, MenuChartType{kChartPie, true}},
      {3, MenuChartType{kChartBars, false}},
      {4, MenuChartType{kChartBars, true}},
      {6, MenuChartType{kChartLines, {}}},
      {8, MenuChartType{kChartArea, {}}},
      {9, MenuChartType{kChartSteps, {}}},
      {10, MenuChartType{kChartThickLines, {}}},
      {11, MenuChartType{kChartRadial, {}}},
      {5, std::nullopt},
      {7, std::nullopt},
      {0, std::nullopt},
      {12, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MenuTypeOf(c.code), c.type) << c.code;
}

}  // namespace
}  // namespace tools
