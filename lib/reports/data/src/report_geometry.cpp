// Millimetres, pixels, points and alignment.
#include "reports/report_geometry.h"

#include <algorithm>
#include <cmath>

#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace reports {

// Takes and returns the row before the column. On an axis of 2970 pixels over 297 mm with an
// offset of 20, 10 mm gives 100 - 20 = 80. A point that falls before the offset is held at 0.
std::pair<double, double> MM2PIX1(double row_mm, double column_mm, const ReportDevice& device) {
  // A device that reports no size (a broken driver) gives the origin rather than a division by 0.
  auto scale = [](double mm, int pixels, int size, int offset) {
    if (size <= 0) return 0.0;
    return std::max(0.0, mm * pixels / size - offset);
  };
  return {
      scale(row_mm, device.VerticalResolution(), device.VerticalSizeMm(), device.VerticalOffset()),
      scale(column_mm, device.HorizontalResolution(), device.HorizontalSizeMm(),
            device.HorizontalOffset())};
}

// "I" gives 0 (left) and "D" gives 1 (right), in either case. Other codes, blank included, give 2
// (centre).
int TI_NAJUSTE(std::string_view code) {
  const std::string c = xb::AsciiUpperText(xb::AllTrim(code));
  if (c == "I") return 0;
  if (c == "D") return 1;
  return 2;
}

void TI_SETAJUSTE(ReportDevice& device, std::string_view code) {
  switch (TI_NAJUSTE(code)) {
    case 0:
      device.SetTextAlignment(TextAlignment::kLeft);
      break;
    case 1:
      device.SetTextAlignment(TextAlignment::kRight);
      break;
    default:
      device.SetTextAlignment(TextAlignment::kCentre);
      break;
  }
}

// Measures the text in pixels and scales it by the device's width: 300 pixels on 2100 pixels over
// 210 mm are 30 mm. A device without a resolution gives 0 instead of a division by zero.
double TI_NLENMM(std::string_view text, const ReportDevice& device, const xb::Value& font) {
  const int pixels = device.HorizontalResolution();
  if (pixels <= 0) return 0;
  return static_cast<double>(device.TextWidth(text, font)) * device.HorizontalSizeMm() / pixels;
}

// Turns a font height in pixels into points, nudging fractions by a quarter. At 96 pixels per
// inch, -13 gives 9.75 and becomes 10, while -15 gives 11.25 and becomes 11.
double TI_NSIZE(double height, int pixels_per_inch) {
  if (pixels_per_inch <= 0) return 0;
  double r = -height * 72 / pixels_per_inch;
  const double fraction = r - std::trunc(r);
  // The tolerance is there because the division may leave the quarter slightly off, and an exact
  // comparison would then add a quarter instead of taking it away.
  if (std::fabs(std::fabs(fraction) - 0.25) < 1e-9) {
    r -= 0.25;
  } else if (fraction != 0) {
    r += 0.25;
  }
  return std::fabs(r);
}

}  // namespace reports
