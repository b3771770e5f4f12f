// The geometry of printed reports: millimetres to device pixels, text widths in millimetres,
// text alignment and report font sizes, over the few capabilities of an output device that the
// report needs. The printing layer supplies a device over a real device context; tests use a
// double with fixed capabilities.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "xbase/value.h"

namespace reports {

// The text alignments of a device's output context.
enum class TextAlignment { kLeft, kRight, kCentre };

// What the report asks of an output device (a printer, the preview, the screen).
class ReportDevice {
 public:
  virtual ~ReportDevice() = default;
  // Printable area in pixels (HORZRES, VERTRES) and in millimetres (HORZSIZE, VERTSIZE).
  virtual int HorizontalResolution() const = 0;
  virtual int VerticalResolution() const = 0;
  virtual int HorizontalSizeMm() const = 0;
  virtual int VerticalSizeMm() const = 0;
  // Pixels per inch (LOGPIXELSY).
  virtual int VerticalPixelsPerInch() const = 0;
  // The printing offsets the printer object keeps, in pixels (0 for a screen).
  virtual int HorizontalOffset() const = 0;
  virtual int VerticalOffset() const = 0;
  // The width in pixels of the text in the font (a font handle of the device's layer).
  virtual int TextWidth(std::string_view text, const xb::Value& font) const = 0;
  virtual void SetTextAlignment(TextAlignment alignment) = 0;
};

// MM2PIX1: {row, column} in device pixels of a point given in millimetres; never negative.
std::pair<double, double> MM2PIX1(double row_mm, double column_mm, const ReportDevice& device);

// TI_NAJUSTE: 0 for "I", 1 for "D", 2 for any other alignment code.
int TI_NAJUSTE(std::string_view code);
// TI_SETAJUSTE: "I" left, "D" right, anything else centred.
void TI_SETAJUSTE(ReportDevice& device, std::string_view code);

// TI_NLENMM: the text's width on the device in millimetres.
double TI_NLENMM(std::string_view text, const ReportDevice& device, const xb::Value& font);

// TI_NSIZE: the point size of a stored font height (negative for a character height) on a screen
// of that many vertical pixels per inch: quarter points rounded as the font dialog shows them.
double TI_NSIZE(double height, int pixels_per_inch);

}  // namespace reports
