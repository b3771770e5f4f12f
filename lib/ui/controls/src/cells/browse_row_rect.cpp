// The screen rectangle of a browse cell.
#include "controls/browse_row_rect.h"

#include <algorithm>

#include "controls/cell_paint.h"

namespace controls {

// Finds a cell's screen rectangle, as {top, left, bottom, right}, by adding up column widths from
// the first visible column until nCol is met. The row height comes from TCROWHEIGHT. An invalid
// column, or one scrolled off either side, gives nullopt.
std::optional<std::array<int, 4>> ABRWPOSRECT(HWND hWnd, int nRow,
                                              const std::vector<int>& aColSizes, int nFirstCol,
                                              int nCol, HFONT hFont, int nHLine) {
  const int columns = static_cast<int>(aColSizes.size());
  if (hWnd == nullptr || nCol < 1 || nCol > columns) return std::nullopt;
  const int height = TCROWHEIGHT(hWnd, nullptr, hFont, nHLine);
  RECT window{};
  GetWindowRect(hWnd, &window);
  const int top = window.top + nRow * height;
  int left = window.left;
  for (int column = std::max(nFirstCol, 1); column <= columns; ++column) {
    int right = column == columns ? window.right : left + aColSizes[column - 1];
    const bool reaches_edge = right >= window.right;
    // The first column to reach the window's edge is cut 18 pixels short and ends the walk.
    if (reaches_edge) right = window.right - 18;
    if (column == nCol) return std::array<int, 4>{top, left, top + height, right};
    if (reaches_edge) break;
    left = right;
  }
  return std::nullopt;
}

}  // namespace controls
