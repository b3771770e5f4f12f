/*
 * Works out colours as plain numbers: mixes of two colours, the bands and rows of a gradient, and
 * colours written as letters. The two mixing functions and the row gradient go channel by channel
 * through PerChannel, while the banded gradient steps its channels in integers. Nothing is drawn
 * and no state is kept, so calls can come in any order. Text that names no colour gives an unset
 * result.
 */
#include "window/colour_maths.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace window {
namespace {

// Per channel f(c1, c2), rebuilt into a colour with each channel cut to its low byte.
template <typename F>
Colour PerChannel(Colour c1, Colour c2, F f) {
  return MakeColour(f(RedOf(c1), RedOf(c2)), f(GreenOf(c1), GreenOf(c2)),
                    f(BlueOf(c1), BlueOf(c2)));
}

int Blend(int c1, int c2, double w) {
  return static_cast<int>(std::trunc(c1 * w)) + static_cast<int>(std::trunc(c2 * (1 - w)));
}

}  // namespace

Colour COLORMEDIO(Colour nColor1, Colour nColor2) {
  return PerChannel(nColor1, nColor2, [](int a, int b) { return a * 48 / 98 + b * 50 / 98; });
}

// nPercent is the share of nColor2: 0 gives nColor1, 100 gives nColor2, and at 25 channels of 200
// and 100 give 150 + 25 = 175.
Colour COLORPORCIENTO(Colour nColor1, Colour nColor2, double nPercent) {
  const double x = 1 - nPercent / 100;
  return PerChannel(nColor1, nColor2, [x](int a, int b) { return Blend(a, b, x); });
}

std::vector<GradientBand> SteppedGradientBands(Colour nColorFrom, Colour nColorTo, int nOrigin,
                                               int nExtent, int nSteps, int nMaxBands) {
  const int divisor = nSteps < 2 ? 1 : nSteps;
  // Channels in 8.8 fixed point; the steps truncated toward zero, as C division does.
  const int stepRed = (RedOf(nColorTo) - RedOf(nColorFrom)) * 256 / divisor;
  const int stepGreen = (GreenOf(nColorTo) - GreenOf(nColorFrom)) * 256 / divisor;
  const int stepBlue = (BlueOf(nColorTo) - BlueOf(nColorFrom)) * 256 / divisor;
  int red = RedOf(nColorFrom) * 256;
  int green = GreenOf(nColorFrom) * 256;
  int blue = BlueOf(nColorFrom) * 256;
  const int bandSize = nExtent / divisor;
  // Never more bands than nSteps, so the channels cannot step past nColorTo; zero or negative
  // counts give no bands.
  const int count = std::max(0, std::min(nSteps, nMaxBands));

  std::vector<GradientBand> bands;
  bands.reserve(static_cast<size_t>(count));
  int start = nOrigin;
  for (int i = 0; i < count; ++i) {
    // The last band runs to the end of the extent and takes up the division's remainder: 100
    // pixels in 3 steps give 0-33, 33-66 and 66-100. It also covers whatever nMaxBands cut off.
    const int end = i + 1 == count ? nOrigin + nExtent : start + bandSize;
    bands.push_back({start, end, MakeColour(red / 256, green / 256, blue / 256)});
    start = end;
    red += stepRed;
    green += stepGreen;
    blue += stepBlue;
  }
  return bands;
}

// Gives nHeight - 1 rows, none below a height of 2. At height 5 the weight of nColorFrom runs 1,
// 2/3, 1/3, 0, so both end colours appear. Gamma is applied after mixing; an nGamma above 1
// darkens the middle tones.
std::vector<Colour> VerticalGradientRows(Colour nColorFrom, Colour nColorTo, int nHeight,
                                         bool lGamma, double nGamma) {
  std::vector<Colour> rows;
  if (nHeight < 2) return rows;
  auto gamma = [&](int channel) {
    if (!lGamma) return channel;
    return static_cast<int>(std::trunc(std::pow(channel / 255.0, nGamma) * 255));
  };
  for (int i = 0; i < nHeight - 1; ++i) {
    // Two pixels high leaves one row and no span to divide: it takes the first colour.
    const double w = nHeight == 2 ? 1.0 : 1 - static_cast<double>(i) / (nHeight - 2);
    const Colour mixed =
        PerChannel(nColorFrom, nColorTo, [w](int a, int b) { return Blend(a, b, w); });
    rows.push_back(MakeColour(gamma(RedOf(mixed)), gamma(GreenOf(mixed)), gamma(BlueOf(mixed))));
  }
  return rows;
}

std::optional<Colour> ColourFromLetters(std::string_view cLetters) {
  bool red = false, green = false, blue = false, white = false, black = false, bright = false;
  bool any = false;
  for (const char raw : cLetters) {
    // The cast keeps characters above 127 from reaching toupper as negative values, for which it
    // is undefined.
    switch (std::toupper(static_cast<unsigned char>(raw))) {
      case 'R':
        red = any = true;
        break;
      case 'G':
        green = any = true;
        break;
      case 'B':
        blue = any = true;
        break;
      case 'W':
        white = any = true;
        break;
      case 'N':
        black = any = true;
        break;
      case '+':
        bright = true;
        break;
      case ' ':
      case '*':
        break;
      default:
        return std::nullopt;
    }
  }
  // A "+" or blanks alone name no colour, and N and W combine with no other colour letter; "RG" is
  // valid and gives 0x80 in red and green.
  if (!any || (black && (red || green || blue || white)) || (white && (red || green || blue))) {
    return std::nullopt;
  }
  if (white) return bright ? 0xFFFFFFu : 0xC0C0C0u;
  if (black) return bright ? 0x808080u : 0x000000u;
  const int level = bright ? 0xFF : 0x80;
  return MakeColour(red ? level : 0, green ? level : 0, blue ? level : 0);
}

// Splits at the first slash, so a second one falls into the back half and makes the pair unset.
// "W+/B" gives 0xFFFFFF on a blue of 0x80.
std::optional<ColourPair> ColourPairFromText(std::string_view cPair) {
  const size_t slash = cPair.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<Colour> fore = ColourFromLetters(cPair.substr(0, slash));
  const std::optional<Colour> back = ColourFromLetters(cPair.substr(slash + 1));
  if (!fore || !back) return std::nullopt;
  return ColourPair{*fore, *back};
}

}  // namespace window
