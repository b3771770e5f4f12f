// Building the fonts of a run.
#include "reports_ui/report_run_fonts.h"

#include <algorithm>
#include <cmath>

#include "reports/dictionary_tables.h"
#include "reports/report_fonts.h"
#include "reports/report_geometry.h"
#include "reports/report_run_layout.h"
#include "reports_ui/font_labels.h"

namespace reports_ui {
// Turns the font numbers of a run into created fonts and records each one twice. The returned set
// holds numbers, colours and fonts in parallel, so one position serves all three.
// dictionary.aHTMLFonts is emptied first and then gets one eight-element row per font, in the same
// order. Heights are scaled by the device's vertical resolution over 72, or by 1 when there is no
// device or it reports none.
ReportFontSet BuildFonts(reports::TDictQZ& dictionary, const std::vector<int>& numbers,
                         const kit::Printer* device) {
  ReportFontSet set;
  dictionary.aHTMLFonts.clear();
  const double scale =
      device != nullptr && device->nLogPixelY() > 0 ? device->nLogPixelY() / 72.0 : 1.0;
  const int screen = ScreenPixelsPerInch();
  const std::string fonts_alias = dictionary.Alias(reports::kVFonts);
  for (int number : numbers) {
    // A nonzero position means the number is already in the set, so a repeated number yields one
    // font.
    if (reports::TI_NPOSFONT(number, set.numbers) != 0) continue;
    // A number without a dictionary row keeps these defaults and still gets its entry.
    kit::FontSpec face{.cFaceName = "Arial", .nHeight = -10};
    COLORREF colour = 0;
    double points = 10;
    if (const std::optional<reports::ReportFont> row = reports::FontOfNumber(fonts_alias, number)) {
      points = reports::TI_NSIZE(row->height * scale, screen);
      // Windows reads a negative height as character height, not cell height; 9.6 points give -10.
      face = {.cFaceName = row->face,
              .nHeight = -static_cast<int>(std::lround(std::fabs(points))),
              .lBold = row->bold,
              .lItalic = row->italic};
      colour = static_cast<COLORREF>(row->colour);
    }
    std::shared_ptr<kit::TFont> font = kit::TFont::New(face);
    set.numbers.push_back(number);
    set.colours.push_back(colour);
    dictionary.aHTMLFonts.push_back(
        xb::Value::ArrayOf({xb::Value(number),
                            xb::Value(static_cast<double>(
                                reinterpret_cast<uintptr_t>(font ? font->hFont() : nullptr))),
                            xb::Value(face.cFaceName), xb::Value(points), xb::Value(face.lBold),
                            xb::Value(face.lItalic), xb::Value(static_cast<double>(colour)),
                            xb::Value("FNT_" + std::to_string(number))}));
    set.fonts.push_back(std::move(font));
  }
  return set;
}

}  // namespace reports_ui
