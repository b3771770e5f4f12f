// Rectangles of the chart helpers, {top, left, bottom, right} as Windows has them (right and
// bottom outside the rectangle), and a metafile's frame.
#pragma once

#include "printing/page_geometry.h"

namespace tools {

struct ChartRect {
  int nTop = 0;
  int nLeft = 0;
  int nBottom = 0;
  int nRight = 0;
  bool operator==(const ChartRect&) const = default;
};

// True when the two rectangles share at least one pixel (touching edges do not; an empty
// rectangle overlaps nothing).
bool INTERSECT(const ChartRect& a, const ChartRect& b);

// A rectangle of screen pixels as a metafile frame in hundredths of a millimetre, over the
// screen's size in millimetres and its resolution in pixels (HORZSIZE/HORZRES, VERTSIZE/VERTRES),
// rounded to whole hundredths. A device that answers 0 gives an empty frame.
ChartRect PixelsToMetafileFrame(const ChartRect& pixels, int nHorzSizeMm, int nHorzRes,
                                int nVertSizeMm, int nVertRes);

// The rectangle nWidth x nHeight is played into on a page of nPageWidth x nPageHeight pixels with
// nMargin pixels in all (the page less 4 cm): a picture wider than high fills the page's width
// less nMargin, any other its height less nMargin, keeping its proportions, centred on the page.
// Empty when the picture or the room left is empty.
ChartRect CentredPlayRect(int nWidth, int nHeight, int nPageWidth, int nPageHeight, int nMarginX,
                          int nMarginY);

}  // namespace tools
