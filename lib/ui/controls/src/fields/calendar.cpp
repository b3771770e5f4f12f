// The long date, the calendar moves and the day grid of the date picker.
#include "controls/calendar.h"

#include <cstdio>

#include "xbase/date_functions.h"

namespace controls {

// An empty date gives an empty string. The day is padded to two places, so the 5th reads ",  5 "
// with two spaces after the comma and the 15th ", 15 " with one.
std::string DDateToString(xb::Date date) {
  if (date.IsEmpty()) return "";
  char day[8];
  std::snprintf(day, sizeof day, "%2d", static_cast<int>(xb::Day(date)));
  char year[8];
  std::snprintf(year, sizeof year, "%4d", static_cast<int>(xb::Year(date)));
  return xb::CDow(date) + ", " + day + " " + xb::CMonth(date) + " " + year;
}

xb::Date MoveCalendar(xb::Date base, CalendarMove move, int days) {
  // Every move leaves an empty date empty, so no arithmetic is done on it.
  if (base.IsEmpty()) return base;
  switch (move) {
    case CalendarMove::kPrevMonth:
      return xb::AddMonths(base, -1);
    case CalendarMove::kNextMonth:
      return xb::AddMonths(base, 1);
    case CalendarMove::kPrevYear:
      return xb::AddMonths(base, -12);
    case CalendarMove::kNextYear:
      return xb::AddMonths(base, 12);
    case CalendarMove::kAddDays:
      return base + days;
    case CalendarMove::kSubtractDays:
      return base - days;
  }
  return base;
}

std::array<xb::Date, 42> CalendarGrid(xb::Date shown) {
  const xb::Date first = xb::MakeDate(xb::Year(shown), xb::Month(shown), 1);
  // Dow: 1 Sunday ... 7 Saturday; Monday starts the week.
  const int back = (xb::Dow(first) + 5) % 7;
  // Six full weeks hold any month: at most 6 days back plus 31 days make 37 of the 42 cells.
  std::array<xb::Date, 42> grid{};
  for (int i = 0; i < 42; ++i) grid[i] = first - back + i;
  return grid;
}

COLORREF CalendarDayColour(xb::Date day, xb::Date shown, xb::Date today) {
  // The order decides: today stays red even when it is also the shown date.
  if (day == today) return RGB(255, 0, 0);
  if (day == shown) return RGB(0, 0, 255);
  if (xb::Month(day) == xb::Month(shown) && xb::Year(day) == xb::Year(shown)) return RGB(0, 0, 0);
  return RGB(128, 128, 128);
}

}  // namespace controls
