// The values of a chart: series x periods, with the labels of the periods, and the second copy
// that SelSerie and SelPeriod rebuild the shown data from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tools/chart_colours.h"

namespace tools {

// The chart types (nType).
enum ChartType : int {
  kChartBars = 1,
  kChartLines = 2,
  kChartPoints = 3,
  kChartPie = 4,
  kChartLinePoints = 5,
  kChartArea = 6,
  kChartSteps = 7,       // lines drawn as steps
  kChartThickLines = 8,  // lines with a wide pen and points
  kChartRadial = 9,
};

struct ChartSeries {
  std::string cName;
  ChartColour nColor = 0;
  bool lShow = true;
  bool operator==(const ChartSeries&) const = default;
};

// The kept copy of a series: name and colour.
struct ChartSeriesCopy {
  std::string cName;
  ChartColour nColor = 0;
  bool operator==(const ChartSeriesCopy&) const = default;
};

class ChartData {
 public:
  // Adds a series (to the shown data and to the kept copy); answers the number of series.
  int AddSerie(const std::vector<double>& aValues, const std::string& cName, ChartColour nColor,
               bool lShow = true);
  // Removes every series (both copies); answers 0. The labels stay.
  int Reset();
  // Replaces both label lists; answers the previous shown labels.
  std::vector<std::string> SetYVals(const std::vector<std::string>& aLabels);
  // A logical brings back every series of the kept copy, shown, with all their values and labels;
  // a number 1..n keeps only that series (all its values). Another number changes nothing.
  void SelSerie(std::variant<bool, int> nSerie);
  // With labels: every series of the kept copy with only its value of period n (none for a series
  // that has no such value) and only that label. Without labels, or n outside them, nothing.
  void SelPeriod(int nPeriod);
  // The largest number of values of any shown series.
  int nMax() const;

  // The value of period nPeriod (1-based) of series nSerie; unset outside the data.
  std::optional<double> Value(int nSerie, int nPeriod) const;
  // Sets the value of period nPeriod of series nSerie in both copies (a period past the end of
  // the series grows it with zeros; after SelPeriod only period 1, the chosen one, is there);
  // false outside the series.
  bool SetValue(int nSerie, int nPeriod, double nValue);
  // Renames series nSerie in both copies; false outside the series.
  bool SetSerieName(int nSerie, const std::string& cName);
  // Gives series nSerie another colour in both copies; false outside the series.
  bool SetSerieColor(int nSerie, ChartColour nColor);

  // The largest and smallest shown value (0 and 0 without values).
  double nMaxValue() const;
  double nMinValue() const;

  std::vector<ChartSeries> aSeries;        // shown series
  std::vector<std::vector<double>> aData;  // per shown series, its values
  std::vector<std::string> aYVals;         // shown period labels
  std::vector<ChartSeriesCopy> aSTemp;     // kept copy
  std::vector<std::vector<double>> aDTemp;
  std::vector<std::string> aYTemp;

 private:
  // The smallest and largest shown value ({0, 0} without values).
  std::pair<double, double> ValueRange() const;
  // The kept copy's index of shown series n (the shown list may be a selection).
  std::vector<int> aShownFrom_;
  int nSelPeriod_ = 0;  // the period SelPeriod chose; 0 while every period is shown
};

// What a type code of the chart window's menu sets: the type and, for pies and bars, the 3D look.
struct MenuChartType {
  int nType = 0;
  std::optional<bool> l3D;
  bool operator==(const MenuChartType&) const = default;
};
// Codes 1 pie flat, 2 pie 3D, 3 bars flat, 4 bars 3D, 6 lines, 8 area, 9 and 10 the further line
// types, 11 radial; unset for any other code.
std::optional<MenuChartType> MenuTypeOf(int nMenuType);

}  // namespace tools
