// The screen rectangle of a browse cell, over a plain child window of known place and size:
// rows counted from the window's top, columns walked from the first one shown, the last one and
// any that reaches the right edge kept clear of the scroll bar, nothing for a column not reached.
#include <gtest/gtest.h>

#include <windows.h>

#include "controls/browse_row_rect.h"
#include "controls/cell_paint.h"
#include "window/testing/host_window.h"

namespace {

TEST(RowRectTest, CellsOfARowFromTheWindowAndTheColumnWidths) {
  window::testing::HostWindow host;
  HWND list = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 20, 300, 200, host->hWnd,
                              nullptr, nullptr, nullptr);
  ASSERT_TRUE(list);
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  RECT window{};
  GetWindowRect(list, &window);
  const int h = controls::TCROWHEIGHT(list, nullptr, font, 2);
  const std::vector<int> widths{50, 80, 400, 30};
  struct Case {
    const char* name;
    int row, first, column;
    bool found;
    int left, right;  // relative to the window's left
  };
  const Case cases[] = {
      {"first column", 1, 1, 1, true, 0, 50},
      {"second column", 3, 1, 2, true, 50, 130},
      {"a column reaching the edge ends the walk", 2, 1, 3, true, 130, 300 - 18},
      {"the column after it is not reached", 2, 1, 4, false, 0, 0},
      {"walk from the third column", 1, 3, 3, true, 0, 300 - 18},
      {"a column before the first shown", 1, 2, 1, false, 0, 0},
      {"column 0", 1, 1, 0, false, 0, 0},
      {"beyond the last column", 1, 1, 5, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rect = controls::ABRWPOSRECT(list, c.row, widths, c.first, c.column, font, 2);
    ASSERT_EQ(rect.has_value(), c.found);
    if (!rect) continue;
    EXPECT_EQ((*rect)[0], window.top + c.row * h);
    EXPECT_EQ((*rect)[1], window.left + c.left);
    EXPECT_EQ((*rect)[2], window.top + (c.row + 1) * h);
    EXPECT_EQ((*rect)[3], window.left + c.right);
  }
  // The last column reaches the right edge whatever its width.
  const auto last = controls::ABRWPOSRECT(list, 0, {50, 30}, 1, 2, font, 0);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ((*last)[1], window.left + 50);
  EXPECT_EQ((*last)[3], window.right - 18);
  DestroyWindow(list);
}

}  // namespace
