// The page header on a report's device.
#include "reports_ui/page_header_print.h"

#include <algorithm>
#include <cmath>

#include "base/company_parameters.h"
#include "base/process_state.h"
#include "base/program_hooks.h"
#include "kit/gdi_objects.h"
#include "printing/printer.h"
#include "reports/dictionary_codes.h"
#include "xbase/conversions.h"
#include "xbase/date_functions.h"
#include "xbase/number_functions.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

using reports::HeaderElement;

// A function of the main program called by name; "" when the program does not supply it.
std::string PageHeaderProgramText(std::string_view name, std::initializer_list<xb::Value> args) {
  if (!base::HookSupplied(name)) return "";
  const xb::Value value = xb::Functions().Call(name, args);
  // Nil becomes "" before CValToChar can see it; a number, date or logical goes through
  // CValToChar.
  return value.IsText()  ? std::string(value.AsText())
         : value.IsNil() ? std::string()
                         : xb::CValToChar(value);
}

std::string PageHeaderValueText(const xb::Value& value) {
  if (value.IsText()) return std::string(value.AsText());
  if (value.IsNil()) return "";
  return xb::CValToChar(value);
}

}  // namespace

// The printing offset is read once, so it stays fixed for the life of this object; ImprimeCabecera
// builds a new geometry on each call.
PrinterGeometry::PrinterGeometry(kit::Printer& device) : device_(device) {
  const printing::PrintOffset offset = printing::PrintingOffsetOf(device);
  x_offset_ = offset.nX;
  y_offset_ = offset.nY;
}

// The second argument is ignored: the width is measured without naming a font, unlike WidthMm,
// which passes the element's own.
int PrinterGeometry::TextWidth(std::string_view text, const xb::Value&) const {
  return device_.GetTextWidth(std::string(text));
}

// The alignment as the number TI_PRNTEXT hands to Say; anything but right or centre falls back to
// 0.
int PrinterGeometry::Pad() const {
  switch (alignment_) {
    case reports::TextAlignment::kRight:
      return 1;
    case reports::TextAlignment::kCentre:
      return 2;
    default:
      return 0;
  }
}

// Rows come first in the arguments and in MM2PIX1's answer, but a POINT starts with x, so the two
// are swapped here.
POINT PrinterGeometry::Point(double row_mm, double column_mm) const {
  const auto [row, column] = reports::MM2PIX1(row_mm, column_mm, *this);
  return {static_cast<LONG>(column), static_cast<LONG>(row)};
}

// Scales pixels by the device's width in both units: 1200 pixels on a device 4800 pixels and 200
// mm wide give 50 mm. Without a horizontal resolution the answer is 0, which avoids the division
// and makes the text fit any positive longmax.
double PrinterGeometry::WidthMm(const std::string& text, HFONT font) const {
  const int pixels = device_.nHorzRes();
  if (pixels <= 0) return 0;
  return static_cast<double>(device_.GetTextWidth(text, font)) * device_.nHorzSize() / pixels;
}

HFONT DeviceFonts::Font(int number) const {
  // FontPosition counts from 1. A position of 0 would wrap round to the largest size_t, so the one
  // bounds check below covers both ends and answers a null font.
  const size_t at = static_cast<size_t>(reports::FontPosition(number, numbers)) - 1;
  return at < fonts.size() ? fonts[at] : nullptr;
}

COLORREF DeviceFonts::Colour(int number) const {
  // Same indexing as Font; a position outside the list gives 0, which is black.
  const size_t at = static_cast<size_t>(reports::FontPosition(number, numbers)) - 1;
  return at < colours.size() ? colours[at] : 0;
}

// Lines, boxes and pictures are drawn by ImprimeCabecera without coming here; a kind with no case
// yields "".
std::string PageHeaderText(const reports::PageHeaderElement& element,
                           const PageHeaderTexts& texts) {
  switch (static_cast<HeaderElement>(element.kind)) {
    case HeaderElement::kText:
      return element.text;
    case HeaderElement::kCompanyCode:
      return xb::AllTrim(PageHeaderValueText(base::CCODEMPRESA()));
    case HeaderElement::kCompanyName:
      return xb::AllTrim(PageHeaderValueText(base::ParameterValue("CNOMEMPRESA")));
    case HeaderElement::kPage:
      return std::to_string(texts.page);
    case HeaderElement::kIssueDate:
      return xb::DToC(base::DSETDATE());
    case HeaderElement::kReportTitle: {
      const std::string title = xb::AllTrim(texts.title);
      // A blank title still prints a word in its place, as blank conditions do below.
      return title.empty() ? "Título" : title;
    }
    case HeaderElement::kReportConditions: {
      const std::string conditions = xb::AllTrim(texts.conditions);
      return conditions.empty() ? "Condiciones" : conditions;
    }
    case HeaderElement::kUserName:
      return PageHeaderProgramText("CUSUARIO", {});
    case HeaderElement::kProgramData:
      // The element's text holds a number here, turned into a numeric value before it is passed
      // on.
      return PageHeaderProgramText("CVALORDATOCAB", {xb::Value(xb::Val(element.text))});
    default:
      return "";
  }
}

// Breaks at the last space that keeps a line within the width, counted in characters, not
// millimetres. "Ventas por cliente" at width 10 finds the space at index 10 and gives "Ventas por"
// and "cliente".
std::vector<std::string> WrapHeaderText(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  // A width of 0 would cut nothing and the loop would never end.
  width = std::max<size_t>(width, 1);
  std::string rest = xb::RTrim(text);
  while (rest.size() > width) {
    size_t cut = rest.rfind(' ', width);
    // A word longer than the width is split at the width; a cut at 0 would take nothing off the
    // rest.
    if (cut == std::string::npos || cut == 0) cut = width;
    lines.push_back(xb::RTrim(rest.substr(0, cut)));
    rest = xb::LTrim(rest.substr(cut));
  }
  // Pushed outside the loop, so even an empty text answers one line.
  lines.push_back(rest);
  return lines;
}

void TI_PRNTEXT(PrinterGeometry& geometry, const reports::PageHeaderElement& element,
                const std::string& text, HFONT font, COLORREF colour) {
  kit::Printer& device = geometry.device();
  reports::TI_SETAJUSTE(geometry, element.ajuste);
  if (device.IsTextFile()) {
    device.Say(static_cast<int>(element.line / 10), static_cast<int>(element.column / 10), text);
    return;
  }
  std::vector<std::string> lines{text};
  // A longmax of 0 means no limit, and the text stays on one line.
  if (element.longmax != 0 && geometry.WidthMm(text, font) > element.longmax) {
    // Characters differ in width, so the wrap width is found by trial: one character less each
    // time until every line measures within longmax. If nothing fits, the lines from width 1 are
    // the ones printed.
    for (size_t width = text.size(); width >= 1; --width) {
      lines = WrapHeaderText(text, width);
      const bool fits = std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return geometry.WidthMm(line, font) <= element.longmax;
      });
      if (fits) break;
    }
  }
  for (size_t n = 0; n < lines.size(); ++n) {
    const POINT at =
        geometry.Point(element.line + static_cast<double>(n) * element.interlinea, element.column);
    device.Say(at.y, at.x, lines[n], font, std::nullopt, colour, TRANSPARENT, geometry.Pad());
  }
}

// Draws the elements in model order, so a later one lands on top of an earlier one. The engine's
// page start closure takes the answer as the row where the report goes on.
int ImprimeCabecera(const reports::PageHeaderModel& model, kit::Printer& device,
                    const DeviceFonts& fonts, const PageHeaderTexts& texts) {
  PrinterGeometry geometry(device);
  for (const reports::PageHeaderElement& element : model.elements) {
    const POINT from = geometry.Point(element.line, element.column);
    const POINT to = geometry.Point(element.line2, element.column2);
    switch (static_cast<HeaderElement>(element.kind)) {
      case HeaderElement::kLineOrBox: {
        // A thickness below 1 is raised to 1. The pen must outlive the drawing call, since only
        // its handle is passed.
        const auto pen = kit::TPen::New(PS_SOLID, std::max(element.grosor, 1), 0);
        const HPEN handle = pen ? pen->hPen() : nullptr;
        // Corners sharing a line or a column make a single stroke; otherwise they are opposite
        // corners of a box.
        if (element.line == element.line2 || element.column == element.column2) {
          device.Line(from.y, from.x, to.y, to.x, handle);
        } else {
          device.Box(from.y, from.x, to.y, to.x, handle);
        }
        break;
      }
      case HeaderElement::kPicture:
        if (!device.IsTextFile()) device.SayPicture(from.y, from.x, element.text, to.x, to.y);
        break;
      default: {
        const std::string text = PageHeaderText(element, texts);
        TI_PRNTEXT(geometry, element, text, fonts.Font(element.font), fonts.Colour(element.font));
        break;
      }
    }
    // One geometry serves all the elements, so the alignment a text left in it is put back before
    // the next corners and the final row are worked out.
    reports::TI_SETAJUSTE(geometry, "I");
  }
  // The header's height in millimetres as a pixel row, whatever the elements really covered.
  return geometry.Point(model.height_mm, 0).y;
}

}  // namespace reports_ui
