// The screen rectangle of a browse cell from the window, the column widths and the font: where an
// editor opened over a row of the list stands.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <vector>

namespace controls {

// ABRWPOSRECT: {top, left, bottom, right} on the screen of the cell of row nRow (0 the header)
// and column nCol, the columns shown from nFirstCol. A row is the font's height + nHLine + 1;
// each column starts where the one before it ends (the first at the window's left) and the last
// reaches the window's right edge; a column that reaches it ends the walk, and a right edge there
// stays 18 pixels clear of it (the scroll bar). Nothing when nCol is 0, beyond the last column or
// not reached.
std::optional<std::array<int, 4>> ABRWPOSRECT(HWND hWnd, int nRow,
                                              const std::vector<int>& aColSizes, int nFirstCol,
                                              int nCol, HFONT hFont, int nHLine);

}  // namespace controls
