/*
 * Works out chart rectangles: whether two overlap, a pixel rectangle in hundredths of a
 * millimetre, and a centred, proportional place on a page. ChartRect values are built in the order
 * top, left, bottom, right.
 */
#include "tools/chart_rects.h"

#include <algorithm>
#include <cmath>

namespace tools {
namespace {

int HundredthsOfMm(int nPixels, int nSizeMm, int nRes) {
  // The product is taken in double so large pixel counts do not overflow int; 10 pixels at 240 mm
  // over 768 give 312.5, rounded to 313.
  return static_cast<int>(std::lround(static_cast<double>(nPixels) * nSizeMm * 100 / nRes));
}

}  // namespace

bool INTERSECT(const ChartRect& a, const ChartRect& b) {
  if (a.nLeft >= a.nRight || a.nTop >= a.nBottom) return false;
  if (b.nLeft >= b.nRight || b.nTop >= b.nBottom) return false;
  // Strict comparisons: rectangles that merely share an edge do not overlap.
  return a.nLeft < b.nRight && b.nLeft < a.nRight && a.nTop < b.nBottom && b.nTop < a.nBottom;
}

ChartRect PixelsToMetafileFrame(const ChartRect& pixels, int nHorzSizeMm, int nHorzRes,
                                int nVertSizeMm, int nVertRes) {
  if (nHorzRes <= 0 || nVertRes <= 0 || nHorzSizeMm <= 0 || nVertSizeMm <= 0) return {};
  return {HundredthsOfMm(pixels.nTop, nVertSizeMm, nVertRes),
          HundredthsOfMm(pixels.nLeft, nHorzSizeMm, nHorzRes),
          HundredthsOfMm(pixels.nBottom, nVertSizeMm, nVertRes),
          HundredthsOfMm(pixels.nRight, nHorzSizeMm, nHorzRes)};
}

ChartRect CentredPlayRect(int nWidth, int nHeight, int nPageWidth, int nPageHeight, int nMarginX,
                          int nMarginY) {
  const double roomX = nPageWidth - nMarginX, roomY = nPageHeight - nMarginY;
  if (nWidth <= 0 || nHeight <= 0 || roomX <= 0 || roomY <= 0) return {};
  double scale = nWidth > nHeight ? roomX / nWidth : roomY / nHeight;
  // A picture that would then run off the page on its other side is fitted to that side instead.
  scale = std::min({scale, roomX / nWidth, roomY / nHeight});
  // 500x400 on a 3000x1000 page with margins of 100 has ratios 5.8 and 2.25; 2.25 gives 1125x900.
  const int w = static_cast<int>(std::lround(nWidth * scale));
  const int h = static_cast<int>(std::lround(nHeight * scale));
  const int left = (nPageWidth - w) / 2, top = (nPageHeight - h) / 2;
  return {top, left, top + h, left + w};
}

}  // namespace tools
