// Choosing numbered report fonts.
#include "reports/report_fonts.h"

#include <algorithm>
#include <cmath>

#include "area_fields.h"
#include "reports/report_geometry.h"
#include "xbase/number_functions.h"

namespace reports {
namespace {

// Reads the record the area stands on. A width or height that is not a number becomes 0.
ReportFont ReadFont(xb::WorkArea& area) {
  ReportFont font;
  font.face = xb::AllTrim(FieldText(area, "CFACENAME"));
  font.bold = FieldFlag(area, "LBOLD");
  font.italic = FieldFlag(area, "LITALIC");
  font.width = FieldValue(area, "NWIDTH").NumberOr(0);
  font.height = FieldValue(area, "NHEIGHT").NumberOr(0);
  font.colour = FieldInt(area, "NCOLOR");
  return font;
}

// Sizes are compared without their sign, so heights of -13 and 13 count as the same font. Faces
// match regardless of case and outer blanks.
bool SameFont(const ReportFont& a, const ReportFont& b) {
  return xb::EqualIgnoringAsciiCase(xb::AllTrim(a.face), xb::AllTrim(b.face)) &&
         a.colour == b.colour && a.bold == b.bold && a.italic == b.italic &&
         std::fabs(a.width) == std::fabs(b.width) && std::fabs(a.height) == std::fabs(b.height);
}

}  // namespace

std::string FontDescription(const ReportFont& font, int pixels_per_inch) {
  return FontDescription(font.face, TI_NSIZE(font.height, pixels_per_inch), font.bold, font.italic);
}

// The separating blanks stay when a style is absent, so a plain font's description ends in two
// blanks.
std::string FontDescription(std::string_view face, double points, bool bold, bool italic) {
  return std::string(face) + ", " + xb::Str(points, 3) + " " + (bold ? "Negrita" : "") + " " +
         (italic ? "Cursiva" : "");
}

// Font numbers start at 1. A lower number, a table that is not open, a missing Fonts order and an
// unknown number all give nullopt.
std::optional<ReportFont> FontOfNumber(std::string_view fonts_alias, int number) {
  xb::WorkArea* area = AreaOf(fonts_alias);
  if (area == nullptr || number < 1) return std::nullopt;
  xb::AreaGuard selected(area->number());
  base::KeptPosition place(*area);
  if (!xb::OrderSetFocus(*area, "Fonts") || !area->Seek(xb::Value(number))) return std::nullopt;
  return ReadFont(*area);
}

// Returns the number of the font to use, adding a row to the table when the font is not there yet.
// It returns 0 when the table is not open, and then leaves `description` untouched, or when a
// needed row cannot be appended.
int TI_SELECFONT(std::string_view fonts_alias, int number, FontChooser* chooser,
                 int pixels_per_inch, std::string* description) {
  xb::WorkArea* area = AreaOf(fonts_alias);
  if (area == nullptr) return 0;
  xb::AreaGuard selected(area->number());
  base::KeptPosition place(*area);
  xb::OrderSetFocus(*area, "Fonts");
  ReportFont font;
  bool is_new = true;
  int found = 0;
  // Font 1 stands in when the wanted number is missing. If neither exists, `font` keeps its
  // defaults and `is_new` stays set.
  for (int wanted : {number, 1}) {
    if (wanted >= 1 && area->Seek(xb::Value(wanted))) {
      font = ReadFont(*area);
      found = wanted;
      is_new = false;
      break;
    }
  }
  std::optional<ReportFont> chosen;
  if (chooser != nullptr) chosen = chooser->Choose(font);
  if (chosen) font = *chosen;
  int result = found;
  if (chosen) {
    // The number found before belongs to the font offered to the chooser, not to the chosen one.
    // Zero here means that no row matches yet; an existing equal font is reused instead of stored
    // twice.
    result = 0;
    for (area->GoTop(); !area->Eof(); area->Skip()) {
      if (SameFont(ReadFont(*area), font)) {
        result = FieldInt(*area, "NFONT");
        break;
      }
    }
  }
  // A row is added for a chosen font the table lacks, or for the default font when nothing was
  // chosen and neither number was found.
  if ((chosen && result == 0) || (!chosen && is_new)) {
    int highest = 0;
    // The new number is one above the highest in use, so numbers 1, 2 and 5 give 6 and gaps are
    // not filled.
    for (area->GoTop(); !area->Eof(); area->Skip())
      highest = std::max(highest, FieldInt(*area, "NFONT"));
    if (area->AppendBlank()) {
      result = highest + 1;
      auto put = [&](std::string_view field, const xb::Value& value) {
        FieldPut(*area, field, value);
      };
      put("NFONT", xb::Value(result));
      put("CFACENAME", xb::Value(font.face));
      put("LBOLD", xb::Value(font.bold));
      put("LITALIC", xb::Value(font.italic));
      put("NWIDTH", xb::Value(font.width));
      put("NHEIGHT", xb::Value(font.height));
      put("NCOLOR", xb::Value(font.colour));
      area->Flush();
    }
  }
  if (description != nullptr) *description = FontDescription(font, pixels_per_inch);
  return result;
}

}  // namespace reports
