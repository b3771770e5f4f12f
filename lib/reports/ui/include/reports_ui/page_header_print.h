// The page header of printed reports and direct lists (ImprimeCabecera): every element of the
// page-header model drawn on the report's device at its position in millimetres, texts through
// TI_PRNTEXT (wrapped to their width, aligned, in their font and colour), lines, boxes and
// pictures; then the band's height in device units for the report's first row. The geometry of
// the report generator (MM2PIX1) over the real device and its printing offsets.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "kit/printer.h"
#include "reports/report_geometry.h"
#include "reports/report_run_layout.h"

namespace reports_ui {

// The report generator's geometry over a report's device: its resolutions and sizes, and the
// printing offsets the printer object keeps (none for other devices).
class PrinterGeometry final : public reports::ReportDevice {
 public:
  explicit PrinterGeometry(kit::Printer& device);
  int HorizontalResolution() const override { return device_.nHorzRes(); }
  int VerticalResolution() const override { return device_.nVertRes(); }
  int HorizontalSizeMm() const override { return device_.nHorzSize(); }
  int VerticalSizeMm() const override { return device_.nVertSize(); }
  int VerticalPixelsPerInch() const override { return device_.nLogPixelY(); }
  int HorizontalOffset() const override { return x_offset_; }
  int VerticalOffset() const override { return y_offset_; }
  int TextWidth(std::string_view text, const xb::Value& font) const override;
  void SetTextAlignment(reports::TextAlignment alignment) override { alignment_ = alignment; }

  // The alignment as the device's Say takes it (0 left, 1 right, 2 centre).
  int Pad() const;
  // A point in millimetres in device units (MM2PIX1), rounded down.
  POINT Point(double row_mm, double column_mm) const;
  // The width of the text in the font, in millimetres.
  double WidthMm(const std::string& text, HFONT font) const;
  kit::Printer& device() const { return device_; }

 private:
  kit::Printer& device_;
  int x_offset_ = 0;
  int y_offset_ = 0;
  reports::TextAlignment alignment_ = reports::TextAlignment::kLeft;
};

// The fonts of a report as its device has them: the font numbers built (their positions address
// them), the device's fonts and the text colours in the same order.
struct DeviceFonts {
  std::vector<int> numbers;
  std::vector<HFONT> fonts;
  std::vector<COLORREF> colours;
  // The font and colour of a font number (a number not built: the first).
  HFONT Font(int number) const;
  COLORREF Colour(int number) const;
};

// What the header prints besides the model's own texts.
struct PageHeaderTexts {
  std::string title;       // the report's title ("Título" when blank)
  std::string conditions;  // the run's condition text ("Condiciones" when blank)
  int page = 0;
};

// The text an element of kinds 1 and 4 to 11 prints ("" for the others). CUSUARIO and
// CVALORDATOCAB are the main program's, called by name; an absent one gives "".
std::string PageHeaderText(const reports::PageHeaderElement& element, const PageHeaderTexts& texts);

// The lines a text wraps into at most `width` characters a line: broken at blanks, a longer word
// cut; an empty text is one empty line.
std::vector<std::string> WrapHeaderText(const std::string& text, size_t width);

// TI_PRNTEXT: the element's text at its position. On a printer or HTML pages a text wider than
// LONGMAX millimetres (when not 0) is wrapped, the wrap width shrinking a character at a time
// until every line fits; lines go INTERLINEA millimetres apart, aligned by AJUSTE, in the font's
// colour. On a text file the text goes at the position in centimetres, as rows and columns.
void TI_PRNTEXT(PrinterGeometry& geometry, const reports::PageHeaderElement& element,
                const std::string& text, HFONT font, COLORREF colour);

// ImprimeCabecera: every element of the model on the device; answers the band's height (POSICION)
// in device units, the report's first row.
int ImprimeCabecera(const reports::PageHeaderModel& model, kit::Printer& device,
                    const DeviceFonts& fonts, const PageHeaderTexts& texts);

}  // namespace reports_ui
