/*
 * Converts between page measures and device pixels and works out where texts and images go, as
 * pure functions over the capabilities passed in. The conversions share one scaling helper that
 * answers 0 instead of dividing by 0. Positions lose the printer's margin and stop at 0, while
 * sizes are only scaled.
 */
#include "printing/page_geometry.h"

namespace printing {
namespace {

constexpr double kMmPerInch = 25.4;

// A position inside the non-printable margin comes out negative once the offset is taken off; it
// is moved to the edge.
double NotBelowZero(double value) { return value < 0 ? 0 : value; }

// nValue x nTimes / nPer, 0 when the device answers no nPer.
double ScaledByDevice(double nValue, double nTimes, double nPer) {
  return nPer == 0 ? 0 : nValue * nTimes / nPer;
}

}  // namespace

// With 2970 pixels over 297 mm and a top margin of 50, row 2 cm is 20 mm, 200 pixels, and so 150.
// If either size is 0, both coordinates are 0.
RowCol CmToPixels(const DeviceCapabilities& caps, PrintOffset offset, double nRow, double nCol) {
  if (caps.nVertSize() == 0 || caps.nHorzSize() == 0) return {};
  return {NotBelowZero(ScaledByDevice(nRow * 10, caps.nVertRes(), caps.nVertSize()) - offset.nY),
          NotBelowZero(ScaledByDevice(nCol * 10, caps.nHorzRes(), caps.nHorzSize()) - offset.nX)};
}

PageRect CmRectToPixels(const DeviceCapabilities& caps, PrintOffset offset, const PageRect& cm) {
  const RowCol topLeft = CmToPixels(caps, offset, cm.nTop, cm.nLeft);
  const RowCol bottomRight = CmToPixels(caps, offset, cm.nBottom, cm.nRight);
  return {topLeft.nRow, topLeft.nCol, bottomRight.nRow, bottomRight.nCol};
}

// The device size in millimetres is turned into inches first: 3000 pixels over 254 mm are 300 per
// inch, so row 2 gives 600 before the margin.
RowCol InchToPixels(const DeviceCapabilities& caps, PrintOffset offset, double nRow, double nCol) {
  if (caps.nVertSize() == 0 || caps.nHorzSize() == 0) return {};
  return {NotBelowZero(ScaledByDevice(nRow, caps.nVertRes(), caps.nVertSize() / kMmPerInch) -
                       offset.nY),
          NotBelowZero(ScaledByDevice(nCol, caps.nHorzRes(), caps.nHorzSize() / kMmPerInch) -
                       offset.nX)};
}

// Height comes first in the parameters but width first in the result.
PageSize InchSizeToPixels(const DeviceCapabilities& caps, double nHeight, double nWidth) {
  return {ScaledByDevice(nWidth, caps.nHorzRes(), caps.nHorzSize() / kMmPerInch),
          ScaledByDevice(nHeight, caps.nVertRes(), caps.nVertSize() / kMmPerInch)};
}

// Uses the logical pixels per inch, not the resolution over size that CmToPixels uses, and adds no
// margin back: 300 pixels at 600 per inch are 12.7 mm.
RowCol PixelsToMm(const DeviceCapabilities& caps, double nRow, double nCol) {
  return {ScaledByDevice(nRow, kMmPerInch, caps.nLogPixelY()),
          ScaledByDevice(nCol, kMmPerInch, caps.nLogPixelX())};
}

RowCol PixelsToInch(const DeviceCapabilities& caps, double nRow, double nCol) {
  return {ScaledByDevice(nRow, 1, caps.nLogPixelY()), ScaledByDevice(nCol, 1, caps.nLogPixelX())};
}

PageSize PhysicalSizeMm(const DeviceCapabilities& caps, int nWidth, int nHeight) {
  return {ScaledByDevice(nWidth, kMmPerInch, caps.nLogPixelX()),
          ScaledByDevice(nHeight, kMmPerInch, caps.nLogPixelY())};
}

// Without a width the text's own width shifts the column: column 10 with a text of 30 and nPad 1
// gives -20, so 0. With a width only the anchor point moves: column 100 and width 50 give 150 or
// 125, and the text's width is not used.
SayPlacement PlaceSay(int nCol, int nTextWidth, std::optional<int> nWidth, int nPad) {
  if (!nWidth) {
    int col = nCol;
    if (nPad == 1) col = nCol - nTextWidth;
    if (nPad == 2) col = nCol - nTextWidth / 2;
    return {col < 0 ? 0 : col, SayAnchor::kLeft};
  }
  if (nPad == 1) return {nCol + *nWidth, SayAnchor::kRight};
  if (nPad == 2) return {nCol + *nWidth / 2, SayAnchor::kCentre};
  return {nCol, SayAnchor::kLeft};
}

DrawSize ImageDrawSize(int nWidth, int nHeight, int nImageWidth, int nImageHeight) {
  if (nWidth == 0 && nHeight == 0) return {nImageWidth, nImageHeight};
  if (nWidth == 0 && nImageHeight != 0) {
    // Multiplies before dividing, in 64 bits so that large sides do not overflow: height 100 for a
    // 200 x 400 image gives width 50. If the image's height is 0, the width stays 0.
    nWidth = static_cast<int>(static_cast<long long>(nHeight) * nImageWidth / nImageHeight);
  } else if (nHeight == 0 && nImageWidth != 0) {
    nHeight = static_cast<int>(static_cast<long long>(nWidth) * nImageHeight / nImageWidth);
  }
  return {nWidth, nHeight};
}

}  // namespace printing
