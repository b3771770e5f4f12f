// The year grid on a real device context: cells read back by their pixels after clicks and a
// Shift range, with the range's first cell blinking.
#include <gtest/gtest.h>

#include <map>

#include "tools/planning_grid.h"
#include "tools/planning_tables.h"

namespace {

constexpr COLORREF kHoliday = RGB(128, 0, 0);  // "A": 128 as 0x00BBGGRR
constexpr COLORREF kWorking = RGB(128, 128, 128);
constexpr COLORREF kSaturday = RGB(0, 0, 255);
constexpr COLORREF kSunday = RGB(0, 0, 128);
constexpr COLORREF kUser = RGB(255, 0, 255);

// A 24-bit memory device context holding the grid at (10, 20), 31 x 12 cells of 20 x 16 pixels.
class PlanningGridPaintTest : public ::testing::Test {
 protected:
  PlanningGridPaintTest() : grid_(RECT{10, 20, 10 + 31 * 20, 20 + 12 * 16}) {
    const HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, 700, 240);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    grid_.SetYear(2013, *tools::PlanningYearCalendar(2013));
  }
  ~PlanningGridPaintTest() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }

  POINT Centre(int month, int day) const {
    const RECT cell = grid_.CellRect({month, day});
    return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  }
  // The colour of a cell, read near its top left corner (inside the frame, off the letter).
  COLORREF Cell(int month, int day) {
    grid_.Paint(dc_, colours_);
    const RECT cell = grid_.CellRect({month, day});
    return GetPixel(dc_, cell.left + 2, cell.top + 2);
  }

  tools::PlanningYearGrid grid_;
  std::map<char, COLORREF> colours_ = {
      {'A', kHoliday}, {'C', kWorking}, {'D', kSaturday}, {'E', kSunday}, {'H', kUser}};
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(PlanningGridPaintTest, DaysShowTheirConceptAndClicksSetTheSelectedOne) {
  // 5 January 2013 was a Saturday, 6 January a Sunday.
  EXPECT_EQ(Cell(1, 4), kWorking);
  EXPECT_EQ(Cell(1, 5), kSaturday);
  EXPECT_EQ(Cell(1, 6), kSunday);
  EXPECT_EQ(Cell(2, 29), RGB(255, 255, 255)) << "a day that does not exist stays blank";

  EXPECT_TRUE(grid_.Click(Centre(1, 4), false, 'A'));
  EXPECT_EQ(Cell(1, 4), kHoliday);
  EXPECT_FALSE(grid_.Click(Centre(2, 30), false, 'A'));
  EXPECT_FALSE(grid_.Click({5, 5}, false, 'A')) << "outside the grid";
  EXPECT_EQ(grid_.months()[1], (*tools::PlanningYearCalendar(2013))[1]);
}

TEST_F(PlanningGridPaintTest, AShiftClickStartsARangeThatBlinksUntilTheSecondClick) {
  EXPECT_TRUE(grid_.Click(Centre(3, 10), true, 'H'));
  ASSERT_TRUE(grid_.RangeStart());
  const COLORREF before = Cell(3, 10);
  grid_.Blink();
  EXPECT_NE(Cell(3, 10), before) << "the first cell blinks";
  grid_.Blink();
  EXPECT_EQ(Cell(3, 10), before);
  EXPECT_EQ(Cell(3, 11), kWorking) << "nothing set before the second click";

  EXPECT_FALSE(grid_.Click(Centre(2, 30), false, 'H')) << "a day that does not exist";
  ASSERT_TRUE(grid_.RangeStart()) << "the range still waits";
  EXPECT_TRUE(grid_.Click(Centre(3, 12), false, 'H'));
  EXPECT_FALSE(grid_.RangeStart().has_value());
  EXPECT_EQ(Cell(3, 10), kUser);
  EXPECT_EQ(Cell(3, 12), kUser);
  EXPECT_EQ(Cell(3, 13), kWorking);
}

TEST_F(PlanningGridPaintTest, TheRangeCoversTheRectangleBetweenItsCorners) {
  ASSERT_TRUE(grid_.Click(Centre(4, 30), true, 'H'));
  ASSERT_TRUE(grid_.Click(Centre(1, 28), false, 'H'));
  for (int month = 1; month <= 4; ++month) {
    for (int day = 28; day <= 30; ++day) {
      if (month == 2 && day > 28) {
        EXPECT_EQ(Cell(month, day), RGB(255, 255, 255));
      } else {
        EXPECT_EQ(Cell(month, day), kUser) << month << "/" << day;
      }
    }
  }
  EXPECT_EQ(Cell(1, 27), kSunday) << "27 January 2013, outside the range";
  EXPECT_EQ(Cell(5, 28), kWorking);
}

}  // namespace
