// The date picker's pure side: the long Spanish date, the calendar moves of its menu and the
// six weeks of day buttons with their colours. No windows here.
#pragma once

#include <array>
#include <string>

#include <windows.h>

#include "xbase/date.h"

namespace controls {

// DDATETOSTRING: "Lunes,  5 Marzo 2012" (weekday, ", ", the day in two characters, the month,
// the year in four); "" for the empty date.
std::string DDateToString(xb::Date date);

// The moves of the picker's menu.
enum class CalendarMove { kPrevMonth, kNextMonth, kPrevYear, kNextYear, kAddDays, kSubtractDays };

// The date one move takes `base` to: months wrap the year and a day the new month lacks
// becomes its last day; `days` counts only for the day moves. The empty date stays empty.
xb::Date MoveCalendar(xb::Date base, CalendarMove move, int days = 0);

// The 42 dates of the grid showing `shown`'s month: from the month's first day stepped back to
// a Monday, six weeks of seven days.
std::array<xb::Date, 42> CalendarGrid(xb::Date shown);

// A day button's text colour: today red, the shown date blue, other days of the shown month
// black, days of other months grey.
COLORREF CalendarDayColour(xb::Date day, xb::Date shown, xb::Date today);

}  // namespace controls
