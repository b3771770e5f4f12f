// The picker's pure side: the long date, the calendar moves across months and years, and the
// day grid with its colours.
#include <gtest/gtest.h>

#include "controls/calendar.h"
#include "xbase/date_functions.h"

namespace {

using controls::CalendarMove;
using xb::MakeDate;

// The day is padded with a space to two characters, so 5 March gives two spaces after the comma
// and 29 February gives one. An empty date gives an empty text, with no weekday or month name in
// it.
TEST(CalendarTest, LongDateText) {
  struct Case {
    xb::Date date;
    const char* expected;
  };
  const Case cases[] = {
      {MakeDate(2012, 3, 5), "Lunes,  5 Marzo 2012"},
      {MakeDate(2012, 2, 29), "Miércoles, 29 Febrero 2012"},
      {MakeDate(2011, 1, 1), "Sábado,  1 Enero 2011"},
      {MakeDate(2026, 12, 13), "Domingo, 13 Diciembre 2026"},
      {MakeDate(2000, 9, 7), "Jueves,  7 Septiembre 2000"},
      {xb::Date(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(controls::DDateToString(c.date), c.expected) << c.expected;
}

// Month and year moves keep the day where the target month has it and otherwise take that month's
// last day: 31 January becomes 29 February in 2012 and 28 February in 2011. An empty date stays
// empty.
TEST(CalendarTest, MovesAcrossMonthAndYearEnds) {
  struct Case {
    xb::Date from;
    CalendarMove move;
    // Zero in the month and year rows. The direction lies in the move and not in the sign, so
    // going back 400 days from 2 January 2013 is written as 400 and lands on 29 November 2011.
    int days;
    xb::Date expected;
  };
  const Case cases[] = {
      {MakeDate(2012, 1, 31), CalendarMove::kNextMonth, 0, MakeDate(2012, 2, 29)},
      {MakeDate(2011, 1, 31), CalendarMove::kNextMonth, 0, MakeDate(2011, 2, 28)},
      {MakeDate(2012, 12, 15), CalendarMove::kNextMonth, 0, MakeDate(2013, 1, 15)},
      {MakeDate(2012, 1, 15), CalendarMove::kPrevMonth, 0, MakeDate(2011, 12, 15)},
      {MakeDate(2012, 3, 31), CalendarMove::kPrevMonth, 0, MakeDate(2012, 2, 29)},
      {MakeDate(2012, 5, 31), CalendarMove::kNextMonth, 0, MakeDate(2012, 6, 30)},
      {MakeDate(2012, 2, 29), CalendarMove::kNextYear, 0, MakeDate(2013, 2, 28)},
      {MakeDate(2012, 2, 29), CalendarMove::kPrevYear, 0, MakeDate(2011, 2, 28)},
      {MakeDate(2011, 7, 4), CalendarMove::kPrevYear, 0, MakeDate(2010, 7, 4)},
      {MakeDate(2012, 12, 30), CalendarMove::kAddDays, 5, MakeDate(2013, 1, 4)},
      {MakeDate(2012, 3, 1), CalendarMove::kSubtractDays, 1, MakeDate(2012, 2, 29)},
      {MakeDate(2013, 1, 2), CalendarMove::kSubtractDays, 400, MakeDate(2011, 11, 29)},
      {MakeDate(2013, 1, 2), CalendarMove::kAddDays, 0, MakeDate(2013, 1, 2)},
      {xb::Date(), CalendarMove::kNextMonth, 0, xb::Date()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(controls::MoveCalendar(c.from, c.move, c.days), c.expected)
        << xb::DToS(c.from) << " move " << static_cast<int>(c.move) << " days " << c.days;
  }
}

// A month that begins on a Monday starts the grid with its own first day, as October 2012 does.
// One that begins on a Sunday needs the longest lead: 1 July 2012 goes back six days to 25 June.
TEST(CalendarTest, GridStartsOnTheMondayBeforeTheFirstDay) {
  struct Case {
    xb::Date shown;
    xb::Date firstCell;
  };
  const Case cases[] = {
      {MakeDate(2012, 3, 5), MakeDate(2012, 2, 27)},    // 1 March 2012: Thursday
      {MakeDate(2012, 10, 20), MakeDate(2012, 10, 1)},  // 1 October 2012: Monday
      {MakeDate(2012, 7, 31), MakeDate(2012, 6, 25)},   // 1 July 2012: Sunday
  };
  for (const Case& c : cases) {
    const auto grid = controls::CalendarGrid(c.shown);
    EXPECT_EQ(grid.front(), c.firstCell) << xb::DToS(c.shown);
    // Front to back spans 42 days, six whole weeks. July 2012 needs them: six leading days and 31
    // of its own make 37, more than five rows of seven can hold.
    EXPECT_EQ(grid.back(), c.firstCell + 41);
    EXPECT_EQ(xb::Dow(grid.front()), 2);  // Monday
  }
}

// The arguments are the cell's day, the date shown and today. Today is red, the date shown is
// blue, other days of the shown month are black and days outside it are grey.
TEST(CalendarTest, DayColours) {
  const xb::Date today = MakeDate(2012, 3, 10);
  const xb::Date shown = MakeDate(2012, 3, 5);
  EXPECT_EQ(controls::CalendarDayColour(today, shown, today), RGB(255, 0, 0));
  EXPECT_EQ(controls::CalendarDayColour(shown, shown, today), RGB(0, 0, 255));
  EXPECT_EQ(controls::CalendarDayColour(shown, shown, shown), RGB(255, 0, 0));  // today wins
  EXPECT_EQ(controls::CalendarDayColour(MakeDate(2012, 3, 31), shown, today), RGB(0, 0, 0));
  EXPECT_EQ(controls::CalendarDayColour(MakeDate(2012, 2, 27), shown, today), RGB(128, 128, 128));
  // The year counts as well as the month: March 2013 is outside a grid that shows March 2012.
  EXPECT_EQ(controls::CalendarDayColour(MakeDate(2013, 3, 5), shown, today), RGB(128, 128, 128));
}

}  // namespace
