// The value axis of the chart: the scale end of a value and the labelled steps of the axis.
#pragma once

#include <vector>

namespace tools {

// The scale end of |n|: with p the largest power of ten (10^9 down to 1) that |n| holds at least
// once (1 below 1), the integer part of |n| / p plus its fraction rounded up to the next quarter,
// times p. 1234 -> 1250, 9 -> 9, 26 -> 27.5, 0 -> 0.
double DETMAXVAL(double n);

// The values at which the axis is labelled, lowest first, zero included. The positive end is
// DETMAXVAL of nMax, the step that end divided into nXRanges ranges; below zero the same step goes
// on down until it reaches DETMAXVAL of nMin (for a chart of negative values only, the negative
// end is divided into nXRanges ranges instead). nXRanges below 1 counts as 1.
std::vector<double> AxisTicks(double nMax, double nMin, int nXRanges);

}  // namespace tools
