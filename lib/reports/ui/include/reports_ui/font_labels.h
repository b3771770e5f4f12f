// The report fonts shown in labels: the font choice with its label and the labels of a report's
// fonts, each description in the font's colour.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "reports/report_fonts.h"

namespace controls {
class TSay;
}

namespace reports_ui {

// The screen's vertical pixels per inch.
int ScreenPixelsPerInch();

// The font dialog (CHOOSEFONTH) as the data layer's chooser.
class DialogFontChooser : public reports::FontChooser {
 public:
  std::optional<reports::ReportFont> Choose(const reports::ReportFont& start) override;
};

// TI_SELECFONT with the font dialog when `choose` is set; the label, when given, shows the
// description in the font's colour. Answers the font number.
int TI_SELECFONT(std::string_view fonts_alias, int number = 0, controls::TSay* label = nullptr,
                 bool choose = false);

// TI_SHOWCOLORS: for each position from `from` to `to` (from 1) of the font numbers, the next
// label from `first_label` (from 1) shows the description of that Fonts row in its colour; a
// number without a row shows "Arial", 9 points, in colour 0. Positions without a number or a
// label are passed over. True.
bool TI_SHOWCOLORS(std::string_view fonts_alias, const std::vector<int>& numbers,
                   const std::vector<controls::TSay*>& labels, int first_label, int from, int to);

}  // namespace reports_ui
