/*
 * Works out the preview window's figures with functions that share no state: page rectangles,
 * scroll origin, zoom thumb and reduced page extent. Scroll thumbs count from 1, so thumb 1 is
 * origin 0. Fractions are cut, not rounded, and a scroll range or view extent of zero or less
 * gives 0 instead of being divided by.
 */
#include "printing/preview_geometry.h"

#include <algorithm>

namespace printing {

PreviewLayout LayPreviewPages(int nWidth, int nHeight, int nWindowWidth, bool lZoom, bool lTwoPages,
                              bool lLandscape) {
  const double height = (lZoom ? nHeight - 20 : nHeight) + 28;
  PreviewLayout layout;
  if (!lTwoPages) {
    const double width = lZoom ? nWidth - 20 : nWidth;
    const double ratio = lZoom ? 0.47 : lLandscape ? 0.4 : 0.25;
    layout.page1 = {50, static_cast<int>(width / 2 - width * ratio), static_cast<int>(height - 80),
                    static_cast<int>(width / 2 + width * ratio)};
    return layout;
  }
  const double width = nWindowWidth + 1;
  const double ratio = 0.4;
  layout.page1 = {50, static_cast<int>(width / 4 - width / 2 * ratio),
                  static_cast<int>(height - 80), static_cast<int>(width / 4 + width / 2 * ratio)};
  // One whole-number shift keeps both pages equally wide: for a window 1016 wide, 1017 / 2 is cut
  // to 508, so 50..457 becomes 558..965.
  const int shift = static_cast<int>(width / 2);
  layout.page2 = {50, layout.page1.left + shift, layout.page1.bottom, layout.page1.right + shift};
  return layout;
}

int PreviewScrollOrigin(int nPageSize, int nRangeMax, int nThumb, int nDirection,
                        std::optional<int> nPos, bool lPage) {
  if (nRangeMax <= 0) return 0;
  const int unit = nPageSize / nRangeMax;
  int step = nPos ? *nPos : lPage ? nRangeMax / 10 : 1;
  if (nDirection == 1) step = -step;
  int thumb = nThumb;
  if (nDirection == 0) {
    thumb = nPos.value_or(nThumb);
    step = 0;
  }
  // The max keeps the upper bound from falling below 0, as std::clamp requires.
  return std::clamp(unit * (thumb + step - 1), 0, std::max(nPageSize, 0));
}

int PreviewZoomThumb(int nAt, int nExtent, int nFactor) {
  if (nExtent <= 0) return 0;
  return std::max(static_cast<int>(static_cast<double>(nAt) / nExtent * 20 * nFactor - 9), 0);
}

PreviewExtent PreviewZoomedExtent(PreviewExtent page, int nXZoom, int nYZoom) {
  const int x = std::max(page.width > page.height ? 2 * nXZoom : nXZoom, 1);
  return {page.width / x, page.height / std::max(nYZoom, 1)};
}

}  // namespace printing
