// Colour arithmetic of the painters: blends, the bands of the stepped gradients, the rows of the
// per-row gradient and the classic colour pairs ("N/W"). Pure integer and floating maths on
// 0x00BBGGRR colours (red in the low byte); nothing here touches a device context.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace window {

using Colour = uint32_t;  // 0x00BBGGRR

constexpr int RedOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }
// Rebuilds a colour from channels, each reduced to its low byte.
constexpr Colour MakeColour(int red, int green, int blue) {
  return static_cast<Colour>(red & 0xFF) | static_cast<Colour>(green & 0xFF) << 8 |
         static_cast<Colour>(blue & 0xFF) << 16;
}

// The mid colour of two: per channel trunc(c1 * 48 / 98) + trunc(c2 * 50 / 98).
Colour COLORMEDIO(Colour nColor1, Colour nColor2);
// nColor1 moved nPercent per cent toward nColor2 (0 gives nColor1, 100 nColor2).
Colour COLORPORCIENTO(Colour nColor1, Colour nColor2, double nPercent);

// One band of a stepped gradient: it covers [nStart, nEnd) along the gradient's direction.
struct GradientBand {
  int nStart = 0;
  int nEnd = 0;
  Colour nColor = 0;
  friend bool operator==(const GradientBand&, const GradientBand&) = default;
};

// The bands of a stepped gradient over [nOrigin, nOrigin + nExtent): nSteps colour steps in 8.8
// fixed point (the divisor is 1 below 2 steps), each band nExtent / divisor long, at most
// nMaxBands bands, the last one ending at the far edge.
std::vector<GradientBand> SteppedGradientBands(Colour nColorFrom, Colour nColorTo, int nOrigin,
                                               int nExtent, int nSteps, int nMaxBands);

// The colours of the per-row gradient over a rectangle nHeight pixels high: one colour for each
// row top + 1 ... bottom - 1 (nHeight - 1 rows), the first colour first; none below 2 pixels.
// A rectangle two pixels high gets its one row in the first colour. With lGamma every channel
// becomes trunc((channel / 255) ^ nGamma * 255).
std::vector<Colour> VerticalGradientRows(Colour nColorFrom, Colour nColorTo, int nHeight,
                                         bool lGamma, double nGamma);

// A colour of the classic 16-colour palette by its letters: N black, B blue, G green, R red, W
// white (light grey), letters combined ("BG", "GR", "RB") and "+" for the bright shade; case
// and blanks do not matter. Unset for a text that is not a colour.
std::optional<Colour> ColourFromLetters(std::string_view cLetters);

struct ColourPair {
  Colour nFore = 0;
  Colour nBack = 0;
};
// A pair such as "N/W" (text / background); unset when either side is not a colour.
std::optional<ColourPair> ColourPairFromText(std::string_view cPair);

}  // namespace window
