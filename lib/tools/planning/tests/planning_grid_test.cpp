/*
 * Checks the calendar rules of the planning grid without a window: the weekday letter of a date,
 * and setting one day or a rectangle of days. Dates that do not exist give a blank letter and are
 * left unset.
 */
#include "tools/planning_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/planning_tables.h"

namespace {

tools::PlanningMonths Calendar(int year) { return *tools::PlanningYearCalendar(year); }

TEST(PlanningGridLogicTest, WeekdayLettersComeFromTheDate) {
  struct Case {
    int year, month, day;
    char letter;
  };
  // M is Tuesday (martes) and X is Wednesday (miércoles). The blanks cover 29 February in a common
  // year, 31 April and month 13.
  for (const Case& c : std::vector<Case>{{2026, 12, 15, 'M'},
                                         {2026, 12, 16, 'X'},
                                         {2026, 12, 19, 'S'},
                                         {2026, 12, 20, 'D'},
                                         {2012, 2, 29, 'X'},
                                         {2013, 2, 29, ' '},
                                         {2026, 4, 31, ' '},
                                         {2026, 13, 1, ' '}}) {
    EXPECT_EQ(tools::PlanningWeekdayLetter(c.year, {c.month, c.day}), c.letter)
        << c.year << "/" << c.month << "/" << c.day;
  }
}

TEST(PlanningGridLogicTest, DaysAndRangesSkipDaysThatDoNotExist) {
  tools::PlanningMonths months = Calendar(2013);
  EXPECT_FALSE(tools::SetPlanningDay(months, 2013, {2, 29}, 'A'));
  EXPECT_FALSE(tools::SetPlanningDay(months, 2013, {3, 1}, ' ')) << "a key below A";
  EXPECT_TRUE(tools::SetPlanningDay(months, 2013, {1, 1}, 'A'));
  EXPECT_EQ(months[0][0], 'A');
  // Corners in any order: January to April, days 28 to 31.
  EXPECT_EQ(tools::SetPlanningRange(months, 2013, {4, 31}, {1, 28}, 'H'), 4 + 1 + 4 + 3);
  EXPECT_EQ(months[0].substr(27), "HHHH");
  EXPECT_EQ(months[1].substr(27), "H   ");
  EXPECT_EQ(months[3].substr(27), "HHH ");
  EXPECT_EQ(months[4].substr(27), Calendar(2013)[4].substr(27)) << "May is outside the range";
}

}  // namespace
