// The chart's colours: hue, saturation and lightness on the 0..239 scale (240 steps, hue 240 is
// hue 0 again), the palette of the series and the darker colour of a 3D bar's side. Colours are
// 0x00BBGGRR (red in the low byte).
#pragma once

#include <cstdint>
#include <vector>

namespace tools {

using ChartColour = uint32_t;

// Not rounded: a colour converted and converted back is the same colour.
struct Hsl {
  double nHue = 0;  // 0..240 (the grey colours answer 160, as the system's colour dialog)
  double nSat = 0;  // 0..240
  double nLum = 0;  // 0..240
};

Hsl RGB2HSL(ChartColour nColor);
// Components outside 0..240 are brought into it (hue wraps, the others are clamped); each channel
// is rounded to the nearest whole value.
ChartColour HSL2RGB(double nHue, double nSat, double nLum);

// The palette of nColors colours: the base green's hue, saturation and lightness, nColors / 4
// steps (rounded up, at least one) of the component nMode chooses (1 hue, 2 saturation, 3
// lightness, any other value as 1) from 1 in steps of 240 / steps, each step again in the
// lightness bands 87.5, 125, 162.5 and 200, band after band, cut to nColors. Empty for nColors < 1.
std::vector<ChartColour> aGetPaleta(int nColors, int nMode = 1);

// Each channel divided by 1.5, truncated, plus 6.
ChartColour ClrShadow(ChartColour nColor);

}  // namespace tools
