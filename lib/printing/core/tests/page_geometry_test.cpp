// The printer object's conversions and text placement over devices described by hand, each
// figure worked out by hand.
#include <gtest/gtest.h>

#include <optional>

#include "printing/page_geometry.h"

namespace printing {
namespace {

struct FakeDevice final : DeviceCapabilities {
  int horz_res, vert_res, horz_size, vert_size, log_x, log_y;
  FakeDevice(int hr, int vr, int hs, int vs, int lx, int ly)
      : horz_res(hr), vert_res(vr), horz_size(hs), vert_size(vs), log_x(lx), log_y(ly) {}
  int nVertRes() const override { return vert_res; }
  int nHorzRes() const override { return horz_res; }
  int nVertSize() const override { return vert_size; }
  int nHorzSize() const override { return horz_size; }
  int nLogPixelX() const override { return log_x; }
  int nLogPixelY() const override { return log_y; }
};

// A4 at 254 dpi: 10 pixels to the millimetre both ways.
const FakeDevice kA4{2100, 2970, 210, 297, 254, 254};
// 20 pixels to the millimetre both ways (508 dpi).
const FakeDevice kFine{4000, 6000, 200, 300, 508, 508};
// 12 pixels to the millimetre across, 24 down (300 x 600 dpi).
const FakeDevice kTall{3000, 6000, 250, 250, 300, 600};
// No device: every capability 0.
const FakeDevice kNone{0, 0, 0, 0, 0, 0};

TEST(PageGeometry, CentimetresAndInchesToPixelsOfThePrintableArea) {
  struct Case {
    const char* what;
    const DeviceCapabilities& device;
    PrintOffset offset;
    bool inches;
    double row, col;
    RowCol expected;
  } cases[] = {
      {"cm, A4", kA4, {}, false, 2, 1, {200, 100}},
      {"cm, margins taken off", kFine, {50, 30}, false, 1, 2, {170, 350}},
      {"cm, inside the margin: 0", kFine, {50, 30}, false, 0.1, 0.2, {0, 0}},
      {"cm, rows down, columns across", kTall, {}, false, 1, 1, {240, 120}},
      {"inch, A4", kA4, {}, true, 1, 2, {254, 508}},
      {"inch, margins taken off", kFine, {50, 30}, true, 1, 2, {478, 966}},
      {"inch, rows down, columns across", kTall, {}, true, 1, 1, {609.6, 304.8}},
      {"cm, no device", kNone, {50, 30}, false, 1, 2, {0, 0}},
      {"inch, no device", kNone, {}, true, 1, 2, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RowCol got = c.inches ? InchToPixels(c.device, c.offset, c.row, c.col)
                                : CmToPixels(c.device, c.offset, c.row, c.col);
    EXPECT_NEAR(got.nRow, c.expected.nRow, 1e-9);
    EXPECT_NEAR(got.nCol, c.expected.nCol, 1e-9);
  }
  // Both corners of a rectangle.
  const PageRect rect = CmRectToPixels(kFine, {50, 30}, {1, 2, 3, 4});
  EXPECT_EQ(rect, (PageRect{170, 350, 570, 750}));
  EXPECT_EQ(CmRectToPixels(kNone, {}, {1, 2, 3, 4}), PageRect{});
}

TEST(PageGeometry, SizesInInchesAndPixelsBackToMillimetresAndInches) {
  struct SizeCase {
    const DeviceCapabilities& device;
    double height, width;
    PageSize expected;  // {width, height}
  } sizes[] = {
      {kFine, 2, 1, {508, 1016}},
      {kFine, 0, 1, {508, 0}},  // a side not given stays 0
      {kTall, 1, 1, {304.8, 609.6}},
      {kNone, 1, 1, {0, 0}},
  };
  for (const SizeCase& c : sizes) {
    const PageSize got = InchSizeToPixels(c.device, c.height, c.width);
    EXPECT_NEAR(got.nWidth, c.expected.nWidth, 1e-9) << c.height << " x " << c.width;
    EXPECT_NEAR(got.nHeight, c.expected.nHeight, 1e-9) << c.height << " x " << c.width;
  }
  // Rows go over the vertical pixels per inch, columns over the horizontal ones.
  struct BackCase {
    const DeviceCapabilities& device;
    double row, col;
    RowCol mm, inch;
  } backs[] = {
      {kA4, 254, 508, {25.4, 50.8}, {1, 2}},
      {kTall, 600, 300, {25.4, 25.4}, {1, 1}},
      {kTall, 300, 600, {12.7, 50.8}, {0.5, 2}},
      {kNone, 300, 600, {0, 0}, {0, 0}},
  };
  for (const BackCase& c : backs) {
    const RowCol mm = PixelsToMm(c.device, c.row, c.col);
    const RowCol inch = PixelsToInch(c.device, c.row, c.col);
    EXPECT_NEAR(mm.nRow, c.mm.nRow, 1e-9) << c.row;
    EXPECT_NEAR(mm.nCol, c.mm.nCol, 1e-9) << c.col;
    EXPECT_NEAR(inch.nRow, c.inch.nRow, 1e-9) << c.row;
    EXPECT_NEAR(inch.nCol, c.inch.nCol, 1e-9) << c.col;
  }
  // The physical page in millimetres.
  const PageSize a4 = PhysicalSizeMm(kA4, 2100, 2970);
  EXPECT_NEAR(a4.nWidth, 210, 1e-9);
  EXPECT_NEAR(a4.nHeight, 297, 1e-9);
  const PageSize tall = PhysicalSizeMm(kTall, 3000, 4800);
  EXPECT_NEAR(tall.nWidth, 254, 1e-9);
  EXPECT_NEAR(tall.nHeight, 203.2, 1e-9);
  EXPECT_EQ(PhysicalSizeMm(kNone, 3000, 4800), PageSize{});
}

TEST(PageGeometry, SayAlignsOnTheColumnOrInTheWidth) {
  using enum SayAnchor;
  struct Case {
    int col, text;
    std::optional<int> width;
    int pad;
    SayPlacement expected;
  } cases[] = {
      {1000, 150, std::nullopt, 0, {1000, kLeft}},
      {1000, 150, std::nullopt, 1, {850, kLeft}},
      {1000, 151, std::nullopt, 2, {925, kLeft}},
      {100, 150, std::nullopt, 1, {0, kLeft}},  // never left of the page
      {50, 150, std::nullopt, 2, {0, kLeft}},
      {1000, 150, 500, 0, {1000, kLeft}},
      {1000, 150, 500, 1, {1500, kRight}},
      {1000, 150, 501, 2, {1250, kCentre}},
      {1000, 900, 500, 1, {1500, kRight}},          // wider than the width: clipped, not moved
      {1000, 150, std::nullopt, 7, {1000, kLeft}},  // an unknown alignment is left
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceSay(c.col, c.text, c.width, c.pad), c.expected)
        << c.col << " " << c.text << " " << c.width.value_or(-1) << " " << c.pad;
  }
}

TEST(PageGeometry, ImagesKeepTheirShapeWhenOneSideIsGiven) {
  struct Case {
    int width, height, image_width, image_height;
    DrawSize expected;
  } cases[] = {
      {0, 0, 40, 20, {40, 20}},  // the image's own size
      {0, 10, 40, 20, {20, 10}}, {30, 0, 40, 20, {30, 15}},
      {0, 7, 40, 30, {9, 7}},  // 9.33: whole pixels
      {3, 0, 40, 30, {3, 2}},  // 2.25
      {5, 6, 40, 20, {5, 6}},  // both given: as given
      {0, 10, 0, 0, {0, 10}},  // an empty image divides nothing
      {10, 0, 0, 0, {10, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImageDrawSize(c.width, c.height, c.image_width, c.image_height), c.expected)
        << c.width << " x " << c.height << " of " << c.image_width << " x " << c.image_height;
  }
}

}  // namespace
}  // namespace printing
