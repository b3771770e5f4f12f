/*
 * Gives a series number its colour from a fixed list of 44, built once on first use and started
 * again after the last entry.
 */
#include "tools/chart_series_colours.h"

namespace tools {

const std::array<ChartColour, 44>& SeriesColourList() {
  static const std::array<ChartColour, 44> colours = [] {
    std::array<ChartColour, 44> list{};
    const ChartColour head[] = {16751001, 6697881, 13434879, 16764108, 8421631, 13395456};
    const ChartColour middle[] = {16764108, 16764108, 8421631, 13395456};
    const ChartColour tail[] = {16764108, 8388608, 16711935, 65535, 16776960, 10197401};
    size_t at = 0;
    for (ChartColour colour : head) list[at++] = colour;
    // 6 + 8 * 4 + 6 fills exactly 44 entries; list[at++] is not bounds checked, so these counts
    // and the array size must change together.
    for (int round = 0; round < 8; ++round) {
      for (ChartColour colour : middle) list[at++] = colour;
    }
    for (ChartColour colour : tail) list[at++] = colour;
    return list;
  }();
  return colours;
}

ChartColour SeriesColour(int nSerie) {
  const int index = nSerie < 1 ? 0 : (nSerie - 1) % static_cast<int>(SeriesColourList().size());
  return SeriesColourList()[static_cast<size_t>(index)];
}

}  // namespace tools
