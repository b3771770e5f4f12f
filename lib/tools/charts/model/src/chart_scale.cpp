#include "tools/chart_scale.h"

#include <algorithm>
#include <cmath>

namespace tools {

double DETMAXVAL(double n) {
  n = std::fabs(n);
  if (!std::isfinite(n) || n == 0) return 0;
  double p = 1;
  for (int e = 9; e >= 0; --e) {
    const double candidate = std::pow(10.0, e);
    if (n / candidate >= 1) {
      p = candidate;
      break;
    }
  }
  const double units = n / p;
  const double whole = std::floor(units);
  const double fraction = units - whole;
  double step = 1;
  for (double quarter : {0.0, 0.25, 0.5, 0.75}) {
    // A hair of tolerance: 2.75 read back from a division is not always 2.75 to the last bit.
    if (fraction <= quarter + 1e-9) {
      step = quarter;
      break;
    }
  }
  return (whole + step) * p;
}

std::vector<double> AxisTicks(double nMax, double nMin, int nXRanges) {
  const int ranges = std::max(1, nXRanges);
  const double top = nMax > 0 ? DETMAXVAL(nMax) : 0;
  const double bottom = nMin < 0 ? -DETMAXVAL(nMin) : 0;
  std::vector<double> ticks;
  if (top == 0 && bottom == 0) return {0};
  const double step = top > 0 ? top / ranges : -bottom / ranges;
  // Below zero: whole steps until the negative end is reached (bounded by the ratio of the ends).
  const int below = bottom < 0 ? static_cast<int>(std::ceil(-bottom / step - 1e-9)) : 0;
  const int above = top > 0 ? ranges : 0;
  for (int i = -below; i <= above; ++i) ticks.push_back(i * step);
  return ticks;
}

}  // namespace tools
