/*
 * Converts packed colours to hue, saturation and lightness and back, and derives chart colours
 * from that. The palette builder takes the hue and saturation of a base green, varies one
 * component in steps, and turns each step back into a packed colour at four rising lightness
 * levels. The shadow colour skips the conversion and works on the channels directly. The functions
 * share only constants and keep no state.
 */
#include "tools/chart_colours.h"

#include <algorithm>
#include <cmath>

namespace tools {
namespace {

constexpr double kHslMax = 240;
constexpr double kHslRgbMax = 255;
constexpr double kHslGreyHue = kHslMax * 2 / 3;  // what the colour dialog shows for a grey
constexpr ChartColour kPaletteBase = 65280;      // green

int HslRed(ChartColour c) { return static_cast<int>(c & 0xFF); }
int HslGreen(ChartColour c) { return static_cast<int>((c >> 8) & 0xFF); }
int HslBlue(ChartColour c) { return static_cast<int>((c >> 16) & 0xFF); }
ChartColour HslRgb(int r, int g, int b) {
  // Nothing is masked here, so each channel must already be 0..255 or it would spill into its
  // neighbour.
  return static_cast<ChartColour>(r) | static_cast<ChartColour>(g) << 8 |
         static_cast<ChartColour>(b) << 16;
}

// One channel from the two lightness bounds and a hue (all on the 0..240 scale).
double HslHueToChannel(double n1, double n2, double nHue) {
  // One wrap is enough, because callers pass a hue within a third of a turn of the scale.
  if (nHue < 0) nHue += kHslMax;
  if (nHue >= kHslMax) nHue -= kHslMax;
  // Over the hue circle a channel climbs from n1 to n2 below 40, stays at n2 up to 120, falls back
  // by 160 and then rests at n1.
  if (nHue < kHslMax / 6) return n1 + (n2 - n1) * nHue / (kHslMax / 6);
  if (nHue < kHslMax / 2) return n2;
  if (nHue < kHslMax * 2 / 3) return n1 + (n2 - n1) * (kHslMax * 2 / 3 - nHue) / (kHslMax / 6);
  return n1;
}

int HslToChannel(double v) {
  return std::clamp(static_cast<int>(std::lround(v * kHslRgbMax / kHslMax)), 0, 255);
}

}  // namespace

Hsl RGB2HSL(ChartColour nColor) {
  const double r = HslRed(nColor), g = HslGreen(nColor), b = HslBlue(nColor);
  const double cMax = std::max({r, g, b}), cMin = std::min({r, g, b});
  Hsl hsl;
  hsl.nLum = (cMax + cMin) * kHslMax / (2 * kHslRgbMax);
  // Greys must leave here: delta is 0 and would divide the hue terms below.
  if (cMax == cMin) {
    hsl.nSat = 0;
    hsl.nHue = kHslGreyHue;
    return hsl;
  }
  const double delta = cMax - cMin;
  hsl.nSat = (cMax + cMin) <= kHslRgbMax ? delta * kHslMax / (cMax + cMin)
                                         : delta * kHslMax / (2 * kHslRgbMax - cMax - cMin);
  const double rDelta = (cMax - r) * (kHslMax / 6) / delta;
  const double gDelta = (cMax - g) * (kHslMax / 6) / delta;
  const double bDelta = (cMax - b) * (kHslMax / 6) / delta;
  double hue = 0;
  if (r == cMax) {
    hue = bDelta - gDelta;
  } else if (g == cMax) {
    hue = kHslMax / 3 + rDelta - bDelta;
  } else {
    hue = kHslMax * 2 / 3 + gDelta - rDelta;
  }
  // A red-dominant colour with more blue than green comes out negative: 255, 0, 128 gives about
  // -20, stored as 220.
  if (hue < 0) hue += kHslMax;
  if (hue >= kHslMax) hue -= kHslMax;
  hsl.nHue = hue;
  return hsl;
}

ChartColour HSL2RGB(double nHue, double nSat, double nLum) {
  // fmod keeps the sign, so -10 stays -10 until the next line makes it 230.
  nHue = std::fmod(nHue, kHslMax);
  if (nHue < 0) nHue += kHslMax;
  nSat = std::clamp(nSat, 0.0, kHslMax);
  nLum = std::clamp(nLum, 0.0, kHslMax);
  if (nSat == 0) {
    const int v = HslToChannel(nLum);
    return HslRgb(v, v, v);
  }
  const double n2 =
      nLum <= kHslMax / 2 ? nLum * (kHslMax + nSat) / kHslMax : nLum + nSat - nLum * nSat / kHslMax;
  const double n1 = 2 * nLum - n2;
  return HslRgb(HslToChannel(HslHueToChannel(n1, n2, nHue + kHslMax / 3)),
                HslToChannel(HslHueToChannel(n1, n2, nHue)),
                HslToChannel(HslHueToChannel(n1, n2, nHue - kHslMax / 3)));
}

std::vector<ChartColour> aGetPaleta(int nColors, int nMode) {
  std::vector<ChartColour> colours;
  if (nColors < 1) return colours;
  const Hsl base = RGB2HSL(kPaletteBase);
  // Ten colours need 3 steps, 80 apart, so mode 1 uses hues 1, 81 and 161; the fourth band then
  // supplies just one colour.
  const int nSteps = std::max(1, (nColors + 3) / 4);
  const double nWidth = kHslMax / nSteps;
  std::vector<Hsl> steps;
  for (int i = 0; i < nSteps; ++i) {
    const double v = 1 + i * nWidth;
    Hsl step = base;
    if (nMode == 2) {
      step.nSat = v;
    } else if (nMode == 3) {
      step.nLum = v;
    } else {
      step.nHue = v;
    }
    steps.push_back(step);
  }
  for (int k = 1; k <= 4 && static_cast<int>(colours.size()) < nColors; ++k) {
    for (const Hsl& step : steps) {
      if (static_cast<int>(colours.size()) == nColors) break;
      colours.push_back(HSL2RGB(step.nHue, step.nSat, 50 + k * 37.5));
    }
  }
  return colours;
}

ChartColour ClrShadow(ChartColour nColor) {
  // 255 becomes 176 and 0 becomes 6, so the result fits a byte without clamping.
  const auto darker = [](int c) { return static_cast<int>(c / 1.5) + 6; };
  return HslRgb(darker(HslRed(nColor)), darker(HslGreen(nColor)), darker(HslBlue(nColor)));
}

}  // namespace tools
