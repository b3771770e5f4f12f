// The report fonts shown in labels.
#include "reports_ui/font_labels.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "controls/tsay.h"
#include "kit/dc_scopes.h"
#include "reports/report_fonts.h"
#include "window/font_functions.h"

namespace reports_ui {
namespace {

// Connects the stored report fonts with the screen: a font dialog picks one, and labels show a
// font's description in its own colour. Choosing goes through the reports library, which gets the
// dialog as an optional chooser; the label is then filled from the font number that comes back. A
// range of font numbers can also be shown over a row of labels.
constexpr double kUnknownFontPoints = 9;

void ShowInLabel(controls::TSay& label, const std::string& text, int colour) {
  // Only the text colour changes; the label's present background is passed back in.
  label.SetColor(static_cast<COLORREF>(colour), label.nClrPane);
  label.SetText(xb::Value(text));
  if (label.hWnd) InvalidateRect(label.hWnd, nullptr, TRUE);
}

}  // namespace

// The temporary device context lives until the end of the full expression, so it is still held
// while its resolution is read.
int ScreenPixelsPerInch() { return GetDeviceCaps(kit::WindowDC(nullptr).hdc(), LOGPIXELSY); }

std::optional<reports::ReportFont> DialogFontChooser::Choose(const reports::ReportFont& start) {
  window::LogFontArray logical;
  logical.nHeight = static_cast<int>(start.height);
  logical.nWidth = static_cast<int>(start.width);
  logical.nWeight = start.bold ? FW_BOLD : FW_NORMAL;
  logical.lItalic = start.italic;
  logical.cFaceName = start.face;
  COLORREF colour = static_cast<COLORREF>(start.colour);
  // The colour travels apart from the logical font: its address goes in with the starting value
  // and the variable is read again below.
  const window::ChooseFontResult result = window::CHOOSEFONTH(logical, &colour);
  if (!result.lOk) return std::nullopt;
  reports::ReportFont chosen;
  chosen.face = result.font.cFaceName;
  // Any weight above 400 becomes bold, so a medium weight of 500 reopens as FW_BOLD.
  chosen.bold = result.font.nWeight > FW_NORMAL;
  chosen.italic = result.font.lItalic;
  chosen.width = result.font.nWidth;
  chosen.height = result.font.nHeight;
  chosen.colour = static_cast<int>(colour);
  return chosen;
}

int TI_SELECFONT(std::string_view fonts_alias, int number, controls::TSay* label, bool choose) {
  DialogFontChooser dialog;
  std::string description;
  const int chosen = reports::TI_SELECFONT(fonts_alias, number, choose ? &dialog : nullptr,
                                           ScreenPixelsPerInch(), &description);
  // With number 0 there is no font to describe and the label keeps its text.
  if (label != nullptr && chosen != 0) {
    const std::optional<reports::ReportFont> font = reports::FontOfNumber(fonts_alias, chosen);
    ShowInLabel(*label, description, font ? font->colour : 0);
  }
  return chosen;
}

bool TI_SHOWCOLORS(std::string_view fonts_alias, const std::vector<int>& numbers,
                   const std::vector<controls::TSay*>& labels, int first_label, int from, int to) {
  const int pixels_per_inch = ScreenPixelsPerInch();
  const int last = std::min(to, static_cast<int>(numbers.size()));
  // Positions below 1 have no number but still use up a label. With from = -1 and first_label = 5,
  // number 1 goes to label 7.
  int next = first_label + std::max(0, 1 - from);
  for (int at = std::max(from, 1); at <= last; ++at, ++next) {
    // Label positions count from 1. A missing label is passed over while both counters advance, so
    // later numbers keep their places.
    if (next < 1 || next > static_cast<int>(labels.size()) || labels[next - 1] == nullptr) continue;
    const std::optional<reports::ReportFont> font =
        reports::FontOfNumber(fonts_alias, numbers[at - 1]);
    const std::string text =
        font ? reports::FontDescription(*font, pixels_per_inch)
             : reports::FontDescription("Arial", kUnknownFontPoints, false, false);
    ShowInLabel(*labels[next - 1], text, font ? font->colour : 0);
  }
  return true;
}

}  // namespace reports_ui
