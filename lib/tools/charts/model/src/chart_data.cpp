/*
 * Holds chart series twice: the shown lists aSeries, aData and aYVals, and the kept lists aSTemp,
 * aDTemp and aYTemp. Selecting a series or a period rebuilds the shown lists from the kept ones,
 * so one selection can follow another directly. aShownFrom_ links each shown row to its kept
 * index, and nSelPeriod_ holds the selected period or 0; edits use both to reach the kept copy.
 * Series and period numbers in calls start at 1.
 */
#include "tools/chart_data.h"

#include <algorithm>

namespace tools {

// Returns the number of shown series, which is the new one's position counted from 1. lShow goes
// only into the shown entry, so a later selection brings the series back as shown.
int ChartData::AddSerie(const std::vector<double>& aValues, const std::string& cName,
                        ChartColour nColor, bool lShow) {
  aSeries.push_back({cName, nColor, lShow});
  aData.push_back(aValues);
  aSTemp.push_back({cName, nColor});
  aDTemp.push_back(aValues);
  aShownFrom_.push_back(static_cast<int>(aSTemp.size()) - 1);
  nSelPeriod_ = 0;
  return static_cast<int>(aSeries.size());
}

int ChartData::Reset() {
  aSeries.clear();
  aData.clear();
  aSTemp.clear();
  aDTemp.clear();
  aShownFrom_.clear();
  nSelPeriod_ = 0;
  return 0;
}

// Replaces shown and kept labels alike but returns the earlier shown ones; after a period was
// selected that is a single label.
std::vector<std::string> ChartData::SetYVals(const std::vector<std::string>& aLabels) {
  std::vector<std::string> previous = aYVals;
  aYVals = aLabels;
  aYTemp = aLabels;
  return previous;
}

void ChartData::SelSerie(std::variant<bool, int> nSerie) {
  if (std::holds_alternative<bool>(nSerie)) {
    aSeries.clear();
    aShownFrom_.clear();
    for (size_t i = 0; i < aSTemp.size(); ++i) {
      aSeries.push_back({aSTemp[i].cName, aSTemp[i].nColor, true});
      aShownFrom_.push_back(static_cast<int>(i));
    }
    aData = aDTemp;
    aYVals = aYTemp;
    nSelPeriod_ = 0;
    return;
  }
  const int n = std::get<int>(nSerie);
  // A number out of range leaves the current selection as it is.
  if (n < 1 || n > static_cast<int>(aSTemp.size())) return;
  aSeries = {{aSTemp[n - 1].cName, aSTemp[n - 1].nColor, true}};
  aData = {aDTemp[n - 1]};
  aYVals = aYTemp;
  aShownFrom_ = {n - 1};
  nSelPeriod_ = 0;
}

void ChartData::SelPeriod(int nPeriod) {
  if (aYTemp.empty() || nPeriod < 1 || nPeriod > static_cast<int>(aYTemp.size())) return;
  aSeries.clear();
  aData.clear();
  aShownFrom_.clear();
  for (size_t i = 0; i < aSTemp.size(); ++i) {
    aSeries.push_back({aSTemp[i].cName, aSTemp[i].nColor, true});
    std::vector<double> one;
    // A series too short for this period keeps its row with no value, so rows stay aligned with
    // aSeries and aShownFrom_.
    if (nPeriod <= static_cast<int>(aDTemp[i].size())) one.push_back(aDTemp[i][nPeriod - 1]);
    aData.push_back(one);
    aShownFrom_.push_back(static_cast<int>(i));
  }
  aYVals = {aYTemp[nPeriod - 1]};
  nSelPeriod_ = nPeriod;
}

int ChartData::nMax() const {
  size_t most = 0;
  for (const auto& values : aData) most = std::max(most, values.size());
  return static_cast<int>(most);
}

std::optional<double> ChartData::Value(int nSerie, int nPeriod) const {
  if (nSerie < 1 || nSerie > static_cast<int>(aData.size())) return std::nullopt;
  const auto& values = aData[nSerie - 1];
  if (nPeriod < 1 || nPeriod > static_cast<int>(values.size())) return std::nullopt;
  return values[nPeriod - 1];
}

bool ChartData::SetValue(int nSerie, int nPeriod, double nValue) {
  if (nSerie < 1 || nSerie > static_cast<int>(aData.size()) || nPeriod < 1) return false;
  // A selection of one period shows one value: its kept period is the selected one.
  if (nSelPeriod_ > 0 && nPeriod != 1) return false;
  // With period 4 selected, editing shown period 1 writes shown index 0 but kept index 3.
  const int nKeptPeriod = nSelPeriod_ > 0 ? nSelPeriod_ : nPeriod;
  auto& shown = aData[nSerie - 1];
  if (nPeriod > static_cast<int>(shown.size())) shown.resize(nPeriod, 0.0);
  shown[nPeriod - 1] = nValue;
  auto& kept = aDTemp[aShownFrom_[nSerie - 1]];
  // The kept series can be shorter than the selected period; zeros fill the gap before the new
  // value.
  if (nKeptPeriod > static_cast<int>(kept.size())) kept.resize(nKeptPeriod, 0.0);
  kept[nKeptPeriod - 1] = nValue;
  return true;
}

bool ChartData::SetSerieName(int nSerie, const std::string& cName) {
  if (nSerie < 1 || nSerie > static_cast<int>(aSeries.size())) return false;
  aSeries[nSerie - 1].cName = cName;
  // The kept entry must change too, or the next selection would bring the old name back.
  aSTemp[aShownFrom_[nSerie - 1]].cName = cName;
  return true;
}

bool ChartData::SetSerieColor(int nSerie, ChartColour nColor) {
  if (nSerie < 1 || nSerie > static_cast<int>(aSeries.size())) return false;
  aSeries[nSerie - 1].nColor = nColor;
  aSTemp[aShownFrom_[nSerie - 1]].nColor = nColor;
  return true;
}

// Starts from the first value found instead of 0, so values 5 and 9 give 5 and 9, not 0 and 9.
std::pair<double, double> ChartData::ValueRange() const {
  std::optional<std::pair<double, double>> range;
  for (const auto& values : aData) {
    for (double v : values) {
      range = range ? std::pair{std::min(range->first, v), std::max(range->second, v)}
                    : std::pair{v, v};
    }
  }
  return range.value_or(std::pair{0.0, 0.0});
}

double ChartData::nMaxValue() const { return ValueRange().second; }
double ChartData::nMinValue() const { return ValueRange().first; }

std::optional<MenuChartType> MenuTypeOf(int nMenuType) {
  switch (nMenuType) {
    case 1:
      return MenuChartType{kChartPie, false};
    case 2:
      return MenuChartType{kChartPie, true};
    case 3:
      return MenuChartType{kChartBars, false};
    case 4:
      return MenuChartType{kChartBars, true};
    case 6:
      return MenuChartType{kChartLines, std::nullopt};
    case 8:
      return MenuChartType{kChartArea, std::nullopt};
    case 9:
      return MenuChartType{kChartSteps, std::nullopt};
    case 10:
      return MenuChartType{kChartThickLines, std::nullopt};
    case 11:
      return MenuChartType{kChartRadial, std::nullopt};
    default:
      return std::nullopt;
  }
}

}  // namespace tools
