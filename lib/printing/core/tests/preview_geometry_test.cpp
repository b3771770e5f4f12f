// The preview's arithmetic: page views per mode, scrolling the zoomed page, zoom at a point.
#include "printing/preview_geometry.h"

#include <gtest/gtest.h>

namespace {

using printing::PreviewExtent;
using printing::PreviewRect;

TEST(PreviewGeometryTest, PageViewsPerModeAndOrientation) {
  const struct {
    const char* what;
    bool zoom, two, landscape;
    PreviewRect page1;
    std::optional<PreviewRect> page2;
  } cases[] = {
      // 1000 x 700 client: H = 728, bottom 648; portrait a quarter each side of the middle.
      {"portrait", false, false, false, {50, 250, 648, 750}, std::nullopt},
      {"landscape", false, false, true, {50, 100, 648, 900}, std::nullopt},
      // Zoomed: 980 x 680 + 28; 0.47 of 980 = 460.6 each side of 490.
      {"zoomed", true, false, false, {50, 29, 628, 950}, std::nullopt},
      // Two pages over a window 1016 wide: W = 1017, a quarter 254.25, 0.4 of 508.5 = 203.4.
      {"two pages", false, true, false, {50, 50, 648, 457}, PreviewRect{50, 558, 648, 965}},
  };
  for (const auto& c : cases) {
    const printing::PreviewLayout layout =
        printing::LayPreviewPages(1000, 700, 1016, c.zoom, c.two, c.landscape);
    EXPECT_EQ(layout.page1, c.page1)
        << c.what << " " << layout.page1.left << "," << layout.page1.right;
    EXPECT_EQ(layout.page2, c.page2) << c.what;
  }
}

TEST(PreviewGeometryTest, ScrollingMovesTheOriginByUnitsWithinThePage) {
  // A page 4961 wide, a range of 1..60 (factor 3): a unit of 82.
  const struct {
    const char* what;
    int thumb, direction;
    std::optional<int> pos;
    bool page;
    int origin;
  } cases[] = {
      {"thumb to 10", 0, 0, 10, false, 82 * 9},
      {"thumb to 0 stays at the left", 5, 0, 0, false, 0},
      {"one right", 10, 2, std::nullopt, false, 82 * 10},
      {"one left", 10, 1, std::nullopt, false, 82 * 8},
      {"a page right: a tenth of the range", 10, 2, std::nullopt, true, 82 * 15},
      {"a page left from the start stays at 0", 2, 1, std::nullopt, true, 0},
      {"past the end: the page's extent", 60, 2, 20, false, 4961},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printing::PreviewScrollOrigin(4961, 60, c.thumb, c.direction, c.pos, c.page),
              c.origin)
        << c.what;
  }
  EXPECT_EQ(printing::PreviewScrollOrigin(4961, 0, 3, 2, std::nullopt, false), 0);
}

TEST(PreviewGeometryTest, ADoubleClickZoomsToItsPlace) {
  const struct {
    int at, extent, factor, thumb;
  } cases[] = {
      {0, 400, 1, 0},     // the corner: never below 0
      {200, 400, 1, 1},   // the middle at factor 1: 10 - 9
      {200, 400, 3, 21},  // the middle at factor 3: 30 - 9
      {399, 400, 2, 30},  // the far edge: 39.9 - 9
      {10, 0, 1, 0},      // a view without extent
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printing::PreviewZoomThumb(c.at, c.extent, c.factor), c.thumb)
        << c.at << "/" << c.extent << " x" << c.factor;
  }
}

TEST(PreviewGeometryTest, ZoomedExtentHalvesTheWidthOnceMoreForWidePages) {
  EXPECT_EQ(printing::PreviewZoomedExtent({4961, 7016}, 2, 4), (PreviewExtent{2480, 1754}));
  EXPECT_EQ(printing::PreviewZoomedExtent({7016, 4961}, 2, 4), (PreviewExtent{1754, 1240}));
  EXPECT_EQ(printing::PreviewZoomedExtent({4961, 7016}, 3, 6), (PreviewExtent{1653, 1169}));
  EXPECT_EQ(printing::PreviewZoomedExtent({4961, 7016}, 0, 0), (PreviewExtent{4961, 7016}));
}

}  // namespace
