// BuildFonts: the numbered fonts of a run (table Fonts) made into fonts in points, with their
// colours, for the report engines (which re-make them for their device) and the HTML export's
// style classes (aHTMLFonts).
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "kit/font.h"
#include "kit/printer.h"
#include "reports/dict_qz.h"

namespace reports_ui {

struct ReportFontSet {
  std::vector<int> numbers;  // the numbers done, in order: a use is addressed by its position
  std::vector<std::shared_ptr<kit::TFont>> fonts;
  std::vector<COLORREF> colours;
};

// For each number not done yet: its Fonts row's face, bold and italic, height minus the point size
// of the stored height (scaled by the device's vertical pixels per inch / 72 when a device is
// given) and its colour; a number without row gives Arial of height -10 in black. Fills the
// dictionary's aHTMLFonts: {number, handle, face, points, bold, italic, colour, "FNT_" + number}.
ReportFontSet BuildFonts(reports::TDictQZ& dictionary, const std::vector<int>& numbers,
                         const kit::Printer* device = nullptr);

}  // namespace reports_ui
