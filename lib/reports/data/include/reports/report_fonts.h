// The numbered report fonts (table Fonts): choosing a font for a use of a report reuses the row of
// an identical font or adds a new number. The font dialog is the window layer's: it reaches this
// code through a chooser.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace reports {

struct ReportFont {
  std::string face = "Arial";
  bool bold = false;
  bool italic = false;
  double width = 5;
  double height = 14;  // logical units, negative for a character height
  int colour = 0;      // 0x00BBGGRR
};

// The font dialog: the font chosen from `start`, or nothing when cancelled.
class FontChooser {
 public:
  virtual ~FontChooser() = default;
  virtual std::optional<ReportFont> Choose(const ReportFont& start) = 0;
};

// What a label shows of a font: face, ", ", the point size in three characters, " ", "Negrita"
// when bold, " ", "Cursiva" when italic.
std::string FontDescription(const ReportFont& font, int pixels_per_inch);
std::string FontDescription(std::string_view face, double points, bool bold, bool italic);

// The Fonts row of that number; nothing when there is none or the alias is not open. The alias's
// order and record are put back.
std::optional<ReportFont> FontOfNumber(std::string_view fonts_alias, int number);

// TI_SELECFONT: starts from the Fonts row of `number` (of number 1 when absent; a new 5 by 14
// Arial in colour 0 when neither is there); with a chooser, the chosen font reuses the number of an
// identical row (face, colour, bold, italic, absolute width and height) or is appended one above
// the highest number. Without a chooser (or when cancelled) the start row's number is answered;
// a new start font is appended. `description` receives the label's text. Answers the font number, 0
// when the alias is not open.
int TI_SELECFONT(std::string_view fonts_alias, int number, FontChooser* chooser,
                 int pixels_per_inch, std::string* description = nullptr);

}  // namespace reports
