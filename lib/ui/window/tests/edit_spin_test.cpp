// The spinner's steps of numbers and dates, and their bounds.
#include "window/edit_spin.h"

#include <gtest/gtest.h>

#include "xbase/date_functions.h"

namespace {

using window::ScrollDateValue;
using window::ScrollNumberValue;
using xb::MakeDate;

TEST(EditSpinTest, NumberStepFollowsTheCursor) {
  struct Case {
    const char* name;
    double value;
    int step;
    size_t cursor;
    // Empty for a field without decimals, where the step is a whole unit.
    std::optional<size_t> point;
    double expected;
  };
  // "999.99": the point at index 3, decimals at 4 and 5.
  const Case cases[] = {
      {"integer field steps by one", 5, +1, 0, std::nullopt, 6},
      {"cursor in the integer part", 5.25, -1, 1, 3, 4.25},
      {"first decimal steps by a tenth", 5.25, +1, 4, 3, 5.35},
      {"on the point itself a tenth", 5.25, +1, 3, 3, 5.35},
      {"after the second decimal a hundredth", 5.25, +1, 6, 3, 5.26},
      {"down below zero", 0, -1, 0, std::nullopt, -1},
  };
  // With the point at 3, a cursor before it steps by 1, a cursor at 3 or 4 by 0.1, and a cursor at
  // 6, past the last digit, by 0.01.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> next =
        ScrollNumberValue(c.value, c.step, c.cursor, c.point, std::nullopt, std::nullopt);
    // An empty result means that the step was refused, so it must be ruled out before the
    // dereference.
    ASSERT_TRUE(next.has_value());
    // Tenths and hundredths have no exact binary form, so the comparison allows a few units in the
    // last place.
    EXPECT_DOUBLE_EQ(*next, c.expected);
  }
}

TEST(EditSpinTest, NumberBoundsRefuseOnlyTheirOwnDirection) {
  EXPECT_FALSE(ScrollNumberValue(10, +1, 0, std::nullopt, 0.0, 10.0).has_value());
  EXPECT_FALSE(ScrollNumberValue(0, -1, 0, std::nullopt, 0.0, 10.0).has_value());
  // A value standing on a bound may still move away from it, here from 10 down to 9.
  EXPECT_EQ(ScrollNumberValue(10, -1, 0, std::nullopt, 0.0, 10.0), 9.0);
  EXPECT_EQ(ScrollNumberValue(0, +1, 0, std::nullopt, 0.0, 10.0), 1.0);
  // This comparison is exact: the result must be the very double that 9.96 stands for.
  EXPECT_EQ(ScrollNumberValue(9.95, +1, 6, 3, 0.0, 10.0), 9.96);
  // A step that would pass the bound is refused as a whole, not cut back to 10.
  EXPECT_FALSE(ScrollNumberValue(9.95, +1, 4, 3, 0.0, 10.0).has_value());  // 10.05
}

TEST(EditSpinTest, DateStepMovesThePartUnderTheCursor) {
  struct Case {
    const char* name;
    xb::Date date;
    int step;
    size_t cursor;
    xb::Date expected;
    // The range to select, its end not included, and where the cursor goes. The cursor may move
    // within its part: from 3 to 4 in the month, from 6 to 8 in the year.
    size_t selStart, selEnd, cursorAfter;
  };
  // The day is at 0 and 1, the month at 3 and 4, the year at 6 to 9, with separators at 2 and 5. A
  // month or year step that lands on a missing day takes that month's last day: 31 January becomes
  // 29 February 2012, and 29 February 2012 becomes 28 February 2013.
  const char* format = "dd-mm-yyyy";
  const Case cases[] = {
      {"day crosses the year", MakeDate(2012, 12, 31), +1, 0, MakeDate(2013, 1, 1), 0, 2, 0},
      {"separator counts as the part before", MakeDate(2012, 3, 1), -1, 2, MakeDate(2012, 2, 29), 0,
       2, 2},
      {"month to a shorter month", MakeDate(2012, 1, 31), +1, 3, MakeDate(2012, 2, 29), 3, 5, 4},
      {"month back across the year", MakeDate(2012, 1, 15), -1, 4, MakeDate(2011, 12, 15), 3, 5, 4},
      {"year from a leap day", MakeDate(2012, 2, 29), +1, 6, MakeDate(2013, 2, 28), 6, 10, 8},
      {"beyond the end is the year", MakeDate(2012, 5, 5), -1, 10, MakeDate(2011, 5, 5), 6, 10, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const window::DateStep step =
        ScrollDateValue(c.date, c.step, c.cursor, format, std::nullopt, std::nullopt);
    ASSERT_TRUE(step.dDate.has_value());
    EXPECT_EQ(xb::DToS(*step.dDate), xb::DToS(c.expected));
    EXPECT_EQ(step.nSelStart, c.selStart);
    EXPECT_EQ(step.nSelEnd, c.selEnd);
    EXPECT_EQ(step.nCursor, c.cursorAfter);
  }
}

TEST(EditSpinTest, DateBoundsAndEmptyDate) {
  const xb::Date low = MakeDate(2012, 1, 1);
  const xb::Date high = MakeDate(2012, 12, 31);
  EXPECT_FALSE(ScrollDateValue(high, +1, 0, "dd-mm-yyyy", low, high).dDate.has_value());
  // The cursor is on the month, so the step would give 20 December 2011, before the lower bound.
  // It is refused, not moved up to 1 January.
  EXPECT_FALSE(
      ScrollDateValue(MakeDate(2012, 1, 20), -1, 3, "dd-mm-yyyy", low, high).dDate.has_value());
  EXPECT_EQ(ScrollDateValue(high, -1, 0, "dd-mm-yyyy", low, high).dDate, MakeDate(2012, 12, 30));
  // An empty date has nothing to step from, so it stays without a result and does not jump to a
  // bound.
  EXPECT_FALSE(ScrollDateValue(xb::Date(), +1, 0, "dd-mm-yyyy", low, high).dDate.has_value());
}

}  // namespace
