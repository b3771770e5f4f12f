// The year grid of a planning: twelve month rows by 31 day columns, each existing day painted in
// its concept's colour with the weekday letter ("LMXJVSD"). Day clicks set the selected concept;
// a click with Shift starts a range whose first cell blinks until the second click, which sets
// every cell of the rectangle between them (months x days). Days that do not exist and clicks
// outside the grid are ignored; only concepts "A" and later are applied.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <optional>
#include <string>

namespace tools {

using PlanningMonths = std::array<std::string, 12>;  // 31 concept keys a month

struct PlanningDay {
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  friend bool operator==(const PlanningDay&, const PlanningDay&) = default;
};

// The weekday letter of a date: "L" Monday ... "D" Sunday; ' ' when the date does not exist.
char PlanningWeekdayLetter(int year, const PlanningDay& day);
// Sets one day's key; false (nothing changed) for a day that does not exist or a key below "A".
bool SetPlanningDay(PlanningMonths& months, int year, const PlanningDay& day, char key);
// Sets every existing day of the rectangle between the two corners (in any order); the count set.
int SetPlanningRange(PlanningMonths& months, int year, const PlanningDay& from,
                     const PlanningDay& to, char key);

// The text colour readable on a background: black on light colours, white on dark ones.
COLORREF PlanningTextColour(COLORREF background);

// CREACOMPBMP: a bitmap compatible with the device context.
HBITMAP CREACOMPBMP(HDC hDC, int nWidth, int nHeight);
// COPIABITS: the result of a bit-block copy.
bool COPIABITS(HDC hDCDest, int nX, int nY, int nWidth, int nHeight, HDC hDCSrc, int nXSrc,
               int nYSrc, DWORD nRop);

class PlanningYearGrid {
 public:
  // The grid's place in its window (pixels); cells share it evenly.
  explicit PlanningYearGrid(const RECT& area) : area_(area) {}

  void SetYear(int year, const PlanningMonths& months) {
    year_ = year;
    months_ = months;
    range_start_.reset();
  }
  const PlanningMonths& months() const { return months_; }
  int year() const { return year_; }
  const RECT& area() const { return area_; }

  // The day under the point; unset outside the grid or on a day that does not exist.
  std::optional<PlanningDay> DayAt(POINT point) const;
  RECT CellRect(const PlanningDay& day) const;

  // A left click with the concept's key: true when the grid changed or a range started.
  bool Click(POINT point, bool shift, char key);
  // The first cell of a range waiting for its second click.
  const std::optional<PlanningDay>& RangeStart() const { return range_start_; }
  // The blink of the range's first cell (the dialog's timer calls it every 750 ms).
  void Blink() { blink_hidden_ = !blink_hidden_; }

  // Paints the grid off-screen in the concepts' colours and copies it to the device context.
  void Paint(HDC hDC, const std::map<char, COLORREF>& colours) const;

 private:
  RECT area_;
  int year_ = 0;
  PlanningMonths months_;
  std::optional<PlanningDay> range_start_;
  bool blink_hidden_ = false;
};

}  // namespace tools
