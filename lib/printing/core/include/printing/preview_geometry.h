// The print preview's arithmetic: where the page views go, how the scroll bars move the zoomed
// page, where a double click zooms to, and the zoomed extent of a page view.
#pragma once

#include <optional>

namespace printing {

struct PreviewRect {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const PreviewRect&) const = default;
};

struct PreviewLayout {
  PreviewRect page1;
  std::optional<PreviewRect> page2;  // two-page mode only
};

// The page views in a client area of nWidth x nHeight (nWindowWidth: the whole window's width)
// for the display mode and the page's orientation.
PreviewLayout LayPreviewPages(int nWidth, int nHeight, int nWindowWidth, bool lZoom, bool lTwoPages,
                              bool lLandscape);

// The zoomed page's origin on one axis after a scroll: nPageSize the page's extent on that axis,
// nRangeMax the scroll range's maximum, nThumb the thumb's position, nDirection 0 (to the thumb
// position nPos), 1 (up or left) or 2 (down or right); nPos (given) the step, else a tenth of
// the range for page moves (lPage), else 1. Kept between 0 and the page size.
int PreviewScrollOrigin(int nPageSize, int nRangeMax, int nThumb, int nDirection,
                        std::optional<int> nPos, bool lPage);

// The thumb position a double click at nAt of a view nExtent long (inclusive) zooms to.
int PreviewZoomThumb(int nAt, int nExtent, int nFactor);

// The logical extent a page view shows when zoomed in with its divisors (the width by twice the
// horizontal divisor when the page is wider than high).
struct PreviewExtent {
  int width = 0, height = 0;
  bool operator==(const PreviewExtent&) const = default;
};
PreviewExtent PreviewZoomedExtent(PreviewExtent page, int nXZoom, int nYZoom);

}  // namespace printing
