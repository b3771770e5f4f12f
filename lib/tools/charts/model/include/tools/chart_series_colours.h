// The colours the chart window gives its series as it loads them: a fixed list of 44, cycled when
// there are more series.
#pragma once

#include <array>

#include "tools/chart_colours.h"

namespace tools {

// The 44 colours in order: six, then "16764108, 16764108, 8421631, 13395456" eight times, then six.
const std::array<ChartColour, 44>& SeriesColourList();
// The colour of series n (1-based); the list starts again after its 44th. n < 1 is taken as 1.
ChartColour SeriesColour(int nSerie);

}  // namespace tools
