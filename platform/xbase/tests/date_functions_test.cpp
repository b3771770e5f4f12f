// Dates: calendar arithmetic, text forms under the date formats, Spanish names, month helpers,
// and the functions by name.
#include "xbase/date_functions.h"

#include <gtest/gtest.h>

#include <string>

#include "xbase/clock.h"
#include "xbase/error.h"
#include "xbase/registry.h"
#include "xbase/settings.h"

namespace xb {
namespace {

// Checks dates in layers, from day numbers and the calendar through date parts, month arithmetic
// and text forms to the same functions called by name through a registry. Most tests are tables of
// cases whose expected dates come from Ymd, which fails the running test when the day does not
// exist, so a mistyped date cannot pass as the empty one. Date() is the empty date: it is the
// answer for input that is no date, and several tables give it a row of its own as input. Date
// format, epoch and century are settings shared between calls, so the tests that change them hold
// a settings::Restorer.
Date Ymd(int32_t year, int32_t month, int32_t day) {
  const Date date = MakeDate(year, month, day);
  EXPECT_FALSE(date.IsEmpty()) << year << "-" << month << "-" << day;
  return date;
}

// Fixed numbers tie the calendar to a known origin, which a round trip alone cannot do: two
// conversions off by the same amount would still undo each other. The rows also agree among
// themselves: 2451545 - 2440588 is 10957 days, or 30 years of 365 days plus the 7 leap days from
// 1972 to 1996.
TEST(DateCalendar, DayNumbersAreJulianDayNumbers) {
  struct Case {
    int32_t year, month, day;
    int32_t day_number;
  };
  const Case cases[] = {
      {2000, 1, 1, 2451545}, {1970, 1, 1, 2440588},   {1900, 1, 1, 2415021},
      {1, 1, 1, 1721426},    {9999, 12, 31, 5373484}, {2012, 3, 5, 2455992},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeDate(c.year, c.month, c.day).DayNumber(), c.day_number) << c.year;
    EXPECT_EQ(ToYearMonthDay(Date::FromDayNumber(c.day_number)),
              (YearMonthDay{c.year, c.month, c.day}));
  }
}

// The span holds 1900 and 2100, which have no February 29, and 2000, which has one, so each branch
// of the century rule is walked through. Each day is compared with the one before it, because a
// skipped or repeated day could survive the round trip.
TEST(DateCalendar, EveryDayOfThreeCenturiesRoundTripsAndFollowsTheLastOne) {
  Date date = Ymd(1850, 1, 1);
  YearMonthDay previous = ToYearMonthDay(date);
  for (date = date + 1; date <= Ymd(2150, 12, 31); date = date + 1) {
    const YearMonthDay ymd = ToYearMonthDay(date);
    // ASSERT stops at the first bad day; EXPECT could print a failure for each of some 110,000
    // days. This check also bounds the day for next_day below, which by itself would accept a
    // 32nd: MakeDate gives the empty date for such a day.
    ASSERT_EQ(MakeDate(ymd), date);
    const bool next_day =
        ymd.year == previous.year && ymd.month == previous.month && ymd.day == previous.day + 1;
    // The month may turn only from its true last day: after February 28, 1900 comes March 1, but
    // in 2000 the same step is accepted only from the 29th.
    const bool next_month = ymd.year == previous.year && ymd.month == previous.month + 1 &&
                            ymd.day == 1 &&
                            previous.day == DaysInMonth(previous.year, previous.month);
    // The turn of the year needs its own case because the month falls from 12 to 1, so the month +
    // 1 of next_month cannot hold.
    const bool next_year = ymd.year == previous.year + 1 && ymd.month == 1 && ymd.day == 1 &&
                           previous.month == 12 && previous.day == 31;
    ASSERT_TRUE(next_day || next_month || next_year) << ymd.year << "-" << ymd.month;
    previous = ymd;
  }
}

// A year divisible by 4 is a leap year unless it is a century not divisible by 400. That is why
// 1900 and 2100 have 28 days in February and 2000 has 29.
TEST(DateCalendar, LeapYearsFollowTheGregorianRule) {
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(2100));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2023));
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DaysInMonth(2023, 12), 31);
  // With 0 days in month 13, a check of the form day <= DaysInMonth refuses each day from 1 up.
  EXPECT_EQ(DaysInMonth(2023, 13), 0);
}

TEST(DateCalendar, InvalidDaysGiveTheEmptyDate) {
  struct Case {
    int32_t year, month, day;
  };
  // The rows step just past each limit: a day beyond its month's end, month 0 and 13, day 0 and
  // 32, and years 0 and 10000 around the valid range of 1 to 9999. An impossible day is not
  // carried over into the next month.
  const Case cases[] = {{2023, 2, 29}, {1900, 2, 29}, {2100, 2, 29}, {2000, 2, 30},
                        {2020, 4, 31}, {2020, 13, 1}, {2020, 0, 1},  {2020, 1, 0},
                        {0, 1, 1},     {10000, 1, 1}, {-5, 1, 1},    {2020, 1, 32}};
  for (const Case& c : cases) {
    EXPECT_TRUE(MakeDate(c.year, c.month, c.day).IsEmpty())
        << c.year << "-" << c.month << "-" << c.day;
  }
  // The counterpart of the refused rows: without it, a MakeDate that turned down each February 29
  // would pass.
  EXPECT_FALSE(MakeDate(2000, 2, 29).IsEmpty());
}

TEST(DateCalendar, AddingDaysCrossesMonthsYearsAndCenturies) {
  EXPECT_EQ(Ymd(1999, 12, 31) + 1, Ymd(2000, 1, 1));
  EXPECT_EQ(Ymd(2000, 2, 28) + 1, Ymd(2000, 2, 29));
  EXPECT_EQ(Ymd(1900, 2, 28) + 1, Ymd(1900, 3, 1));
  EXPECT_EQ(Ymd(2100, 2, 28) + 1, Ymd(2100, 3, 1));
  EXPECT_EQ(Ymd(2000, 3, 1) - 1, Ymd(2000, 2, 29));
  EXPECT_EQ(Ymd(2000, 3, 1) - Ymd(2000, 2, 1), 29);
  EXPECT_EQ(Ymd(2001, 1, 1) - Ymd(2000, 1, 1), 366);
  EXPECT_LT(Date(), Ymd(1, 1, 1));  // the empty date is less than every date
}

TEST(DateParts, DayMonthYearDowAndNames) {
  struct Case {
    Date date;
    // dow runs from 1 for Sunday to 7 for Saturday, so Monday March 5, 2012 is 2. 0 is left for
    // the empty date, whose day, month and year are 0 and whose names are empty strings.
    int32_t day, month, year, dow;
    const char* cdow;
    const char* cmonth;
  };
  const Case cases[] = {
      {Ymd(2012, 3, 5), 5, 3, 2012, 2, "Lunes", "Marzo"},
      {Ymd(2000, 1, 1), 1, 1, 2000, 7, "Sábado", "Enero"},
      {Ymd(1900, 1, 1), 1, 1, 1900, 2, "Lunes", "Enero"},
      {Ymd(2024, 9, 4), 4, 9, 2024, 4, "Miércoles", "Septiembre"},
      {Ymd(2023, 12, 31), 31, 12, 2023, 1, "Domingo", "Diciembre"},
      {Ymd(2024, 2, 29), 29, 2, 2024, 5, "Jueves", "Febrero"},
      {Ymd(2024, 8, 2), 2, 8, 2024, 6, "Viernes", "Agosto"},
      {Ymd(2024, 4, 30), 30, 4, 2024, 3, "Martes", "Abril"},
      {Date(), 0, 0, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Day(c.date), c.day) << c.cdow;
    EXPECT_EQ(Month(c.date), c.month) << c.cdow;
    EXPECT_EQ(Year(c.date), c.year) << c.cdow;
    EXPECT_EQ(Dow(c.date), c.dow) << c.cdow;
    EXPECT_EQ(CDow(c.date), c.cdow);
    EXPECT_EQ(CMonth(c.date), c.cmonth);
  }
  const char* months[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                          "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  // The table above covers the seven weekdays but not all the months, so the month names get a
  // loop of their own. Months count from 1 and the array from 0, hence m - 1.
  for (int32_t m = 1; m <= 12; ++m) EXPECT_EQ(CMonth(Ymd(2023, m, 1)), months[m - 1]);
}

// The result depends on the month and year alone: a date already at the end comes back unchanged,
// and the empty date stays empty.
TEST(DateMonths, LastDayOfTheMonth) {
  EXPECT_EQ(LastDay(Ymd(2024, 2, 10)), Ymd(2024, 2, 29));
  EXPECT_EQ(LastDay(Ymd(2023, 2, 1)), Ymd(2023, 2, 28));
  EXPECT_EQ(LastDay(Ymd(1900, 2, 15)), Ymd(1900, 2, 28));
  EXPECT_EQ(LastDay(Ymd(2000, 2, 15)), Ymd(2000, 2, 29));
  EXPECT_EQ(LastDay(Ymd(2100, 2, 15)), Ymd(2100, 2, 28));
  EXPECT_EQ(LastDay(Ymd(2023, 12, 31)), Ymd(2023, 12, 31));
  EXPECT_EQ(LastDay(Ymd(2023, 4, 1)), Ymd(2023, 4, 30));
  EXPECT_TRUE(LastDay(Date()).IsEmpty());
}

TEST(DateMonths, AddMonthsKeepsTheDayOrTakesTheMonthsLast) {
  struct Case {
    Date from;
    int32_t months;
    Date expected;
  };
  // Months are counted across years first, then the day is cut to the month reached. From May 31,
  // 2024, going back 25 months is two years and one month, which lands in April 2022; it has no
  // 31st, so the result is the 30th. From November 2023, 14 months on is month 25 of that year,
  // January 2025.
  const Case cases[] = {
      {Ymd(2024, 1, 31), 1, Ymd(2024, 2, 29)},
      {Ymd(2023, 1, 31), 1, Ymd(2023, 2, 28)},
      {Ymd(2024, 2, 29), 12, Ymd(2025, 2, 28)},
      {Ymd(2024, 3, 31), -1, Ymd(2024, 2, 29)},
      {Ymd(2024, 1, 15), -1, Ymd(2023, 12, 15)},
      {Ymd(2023, 11, 15), 14, Ymd(2025, 1, 15)},
      {Ymd(2024, 5, 31), -25, Ymd(2022, 4, 30)},
      {Ymd(2024, 5, 10), 0, Ymd(2024, 5, 10)},
      {Date(), 3, Date()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddMonths(c.from, c.months), c.expected) << DToS(c.from) << " " << c.months;
  }
  EXPECT_TRUE(AddMonths(Ymd(9999, 12, 1), 1).IsEmpty());  // beyond the calendar
}

// Not interchangeable with AddMonths: when the day is missing from the month reached, February
// gives 28 even in a leap year and the 30-day months give 30. January 31, 2024 plus one month is
// February 28 here and February 29 there. Results also do not keep the order of their inputs,
// since January 29 goes to February 29 but January 30 to February 28.
TEST(DateMonths, DAddMonthsCutsLongMonthEndsTo28Or30) {
  struct Case {
    Date from;
    int64_t months;
    Date expected;
  };
  const Case cases[] = {
      {Ymd(2023, 1, 31), 1, Ymd(2023, 2, 28)},
      {Ymd(2024, 1, 31), 1, Ymd(2024, 2, 28)},  // 28 in leap years too
      {Ymd(2024, 1, 30), 1, Ymd(2024, 2, 28)},
      {Ymd(2024, 1, 29), 1, Ymd(2024, 2, 29)},  // a day the month has stays
      {Ymd(2023, 3, 31), 1, Ymd(2023, 4, 30)},
      {Ymd(2023, 8, 31), 1, Ymd(2023, 9, 30)},
      {Ymd(2023, 10, 31), 1, Ymd(2023, 11, 30)},
      {Ymd(2023, 5, 31), 1, Ymd(2023, 6, 30)},
      {Ymd(2023, 11, 15), 14, Ymd(2025, 1, 15)},
      {Ymd(2023, 12, 31), 12, Ymd(2024, 12, 31)},
      {Ymd(2024, 1, 15), -1, Ymd(2023, 12, 15)},  // backwards across the year
      {Ymd(2024, 3, 31), -1, Ymd(2024, 2, 28)},
      {Date(), 5, Date()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DAddMonths(c.from, c.months), c.expected) << DToS(c.from) << " " << c.months;
  }
}

// The blank is a single one, not padding to a fixed width: "Enero " has six characters and
// "Diciembre " ten. Months 0 and 13 give an empty string without the blank.
TEST(DateMonths, CMesHasOneTrailingBlankButSeptiembre) {
  EXPECT_EQ(CMes(1), "Enero ");
  EXPECT_EQ(CMes(2), "Febrero ");
  EXPECT_EQ(CMes(9), "Septiembre");
  EXPECT_EQ(CMes(12), "Diciembre ");
  EXPECT_EQ(CMes(0), "");
  EXPECT_EQ(CMes(13), "");
  for (int m = 1; m <= 12; ++m) {
    // The expected text is built from CMonth, so the two sets of names cannot drift apart.
    EXPECT_EQ(CMes(m), m == 9 ? CMonth(Ymd(2023, m, 1)) : CMonth(Ymd(2023, m, 1)) + " ");
  }
}

TEST(DateText, DToCWritesEachFormat) {
  struct Case {
    const char* format;
    Date date;
    const char* expected;
  };
  // The format gives the order of the parts, the separators and the year's width, in either case
  // of letters. Two year digits are the year's last two, so 1900 is written 00, and four are
  // filled with zeros, so 987 becomes 0987.
  const Case cases[] = {
      {"dd-mm-yy", Ymd(2012, 3, 5), "05-03-12"},
      {"dd-mm-yyyy", Ymd(2012, 3, 5), "05-03-2012"},
      {"dd/mm/yyyy", Ymd(2012, 3, 5), "05/03/2012"},
      {"dd/mm/yy", Ymd(2005, 12, 25), "25/12/05"},
      {"yyyy-mm-dd", Ymd(2012, 3, 5), "2012-03-05"},
      {"yyyy.mm.dd", Ymd(1999, 11, 30), "1999.11.30"},
      {"mm/dd/yy", Ymd(2012, 3, 5), "03/05/12"},
      {"DD-MM-YYYY", Ymd(2012, 3, 5), "05-03-2012"},
      {"dd-mm-yyyy", Ymd(987, 6, 7), "07-06-0987"},
      {"dd-mm-yy", Ymd(1900, 1, 1), "01-01-00"},
      {"dd-mm-yyyy", Date(), "          "},  // blanks as long as the format
      {"dd-mm-yy", Date(), "        "},
      {"yyyy.mm.dd", Date(), "          "},
  };
  for (const Case& c : cases) EXPECT_EQ(DToC(c.date, c.format), c.expected) << c.format;
}

TEST(DateText, CToDReadsAnySeparatorAndWindowsShortYears) {
  struct Case {
    const char* text;
    const char* format;
    // First year of the hundred that a two-digit year may fall in. With 1950 the window is 1950 to
    // 2049, so 49 reads as 2049 and 50 as 1950; with 1920, 19 reads as 2019 and 20 as 1920.
    int epoch;
    Date expected;
  };
  // The format decides the order of the parts, but the separators in the text need not match its
  // own. Whether the window applies depends on the digits found, not on the format: 12 under yyyy
  // becomes 2012, while 0012 stays the year 12.
  const Case cases[] = {
      {"05-03-2012", "dd-mm-yyyy", 1920, Ymd(2012, 3, 5)},
      {"5/3/2012", "dd-mm-yyyy", 1920, Ymd(2012, 3, 5)},
      {"05.03.2012", "dd-mm-yyyy", 1920, Ymd(2012, 3, 5)},
      {"05 03 2012", "dd/mm/yyyy", 1920, Ymd(2012, 3, 5)},
      {"05032012", "dd-mm-yyyy", 1920, Ymd(2012, 3, 5)},  // no separators
      {"  05-03-2012", "dd-mm-yyyy", 1920, Ymd(2012, 3, 5)},
      {"05-03-2012 10:30", "dd-mm-yyyy", 1920, Ymd(2012, 3, 5)},  // text after the year
      {"2012-03-05", "yyyy-mm-dd", 1920, Ymd(2012, 3, 5)},
      {"2012.03.05", "yyyy.mm.dd", 1920, Ymd(2012, 3, 5)},
      {"03/05/12", "mm/dd/yy", 1950, Ymd(2012, 3, 5)},
      {"05-03-12", "dd-mm-yy", 1950, Ymd(2012, 3, 5)},
      {"05-03-49", "dd-mm-yy", 1950, Ymd(2049, 3, 5)},
      {"05-03-50", "dd-mm-yy", 1950, Ymd(1950, 3, 5)},
      {"05-03-99", "dd-mm-yy", 1950, Ymd(1999, 3, 5)},
      {"05-03-00", "dd-mm-yy", 1950, Ymd(2000, 3, 5)},
      {"05-03-19", "dd-mm-yy", 1920, Ymd(2019, 3, 5)},
      {"05-03-20", "dd-mm-yy", 1920, Ymd(1920, 3, 5)},
      {"05-03-99", "dd-mm-yy", 1900, Ymd(1999, 3, 5)},
      {"05-03-2012", "dd-mm-yy", 1950, Ymd(2012, 3, 5)},  // four digits need no window
      {"05-03-12", "dd-mm-yyyy", 1950, Ymd(2012, 3, 5)},  // two digits under a long format
      {"05-03-0012", "dd-mm-yyyy", 1950, Ymd(12, 3, 5)},
      {"29-02-2000", "dd-mm-yyyy", 1920, Ymd(2000, 2, 29)},
      {"29-02-2024", "dd-mm-yyyy", 1920, Ymd(2024, 2, 29)},
      {"29-02-00", "dd-mm-yy", 1950, Ymd(2000, 2, 29)},
      // Anything that is not a date gives the empty date.
      {"", "dd-mm-yyyy", 1920, Date()},
      {"          ", "dd-mm-yyyy", 1920, Date()},
      {"  -  -    ", "dd-mm-yyyy", 1920, Date()},
      {"hola", "dd-mm-yyyy", 1920, Date()},
      {"x05-03-2012", "dd-mm-yyyy", 1920, Date()},
      {"05-03", "dd-mm-yyyy", 1920, Date()},
      {"31-02-2012", "dd-mm-yyyy", 1920, Date()},
      {"29-02-1900", "dd-mm-yyyy", 1920, Date()},
      {"29-02-2100", "dd-mm-yyyy", 1920, Date()},
      {"29-02-2023", "dd-mm-yyyy", 1920, Date()},
      {"00-03-2012", "dd-mm-yyyy", 1920, Date()},
      {"05-13-2012", "dd-mm-yyyy", 1920, Date()},
      {"05-03-0000", "dd-mm-yyyy", 1920, Date()},
      {"99-99-9999", "dd-mm-yyyy", 1920, Date()},
      {"05-03-2012", "mm-yyyy", 1920, Date()},  // a format without a day
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CToD(c.text, c.format, c.epoch), c.expected)
        << '"' << c.text << "\" " << c.format << " " << c.epoch;
  }
}

TEST(DateText, DToCAndCToDFollowTheSettings) {
  // Declared before the first change, so that the settings are put back on leaving the test, even
  // when an ASSERT returns early.
  settings::Restorer restore;
  settings::SetDateFormat("dd-mm-yyyy");
  settings::SetEpoch(1950);
  EXPECT_EQ(DToC(Ymd(2012, 3, 5)), "05-03-2012");
  EXPECT_EQ(DToC(Date()), "          ");
  EXPECT_EQ(CToD("05-03-49"), Ymd(2049, 3, 5));
  // The same text now reads a century earlier: 49 lies in 1920 to 2019 only as 1949.
  settings::SetEpoch(1920);
  EXPECT_EQ(CToD("05-03-49"), Ymd(1949, 3, 5));
  // Turning the century off shortens the year of the format already set, from 05-03-2012 to
  // 05-03-12.
  settings::SetCentury(false);
  EXPECT_EQ(DToC(Ymd(2012, 3, 5)), "05-03-12");
  // The order matters: a format set after the century was turned off brings its own four-digit
  // year, and DToC writes it in full.
  settings::SetDateFormat("yyyy.mm.dd");
  EXPECT_EQ(DToC(Ymd(2012, 3, 5)), "2012.03.05");
  EXPECT_EQ(CToD("2012.03.05"), Ymd(2012, 3, 5));
  // Every day of a few years survives DToC and CToD under each format the programs use.
  for (const char* format : {"dd-mm-yyyy", "dd/mm/yyyy", "yyyy-mm-dd", "yyyy.mm.dd"}) {
    settings::SetDateFormat(format);
    // The three years include the change from 1999 to 2000 and a February 29. The formats have
    // four-digit years, so the epoch of 1920 plays no part.
    for (Date d = Ymd(1999, 1, 1); d <= Ymd(2001, 12, 31); d = d + 1) {
      ASSERT_EQ(CToD(DToC(d)), d) << format << " " << DToC(d);
    }
  }
}

TEST(DateText, DToSAndSToD) {
  struct Case {
    Date date;
    const char* text;
  };
  const Case cases[] = {
      {Ymd(2012, 3, 5), "20120305"},  {Ymd(1, 1, 1), "00010101"}, {Ymd(9999, 12, 31), "99991231"},
      {Ymd(2000, 2, 29), "20000229"}, {Date(), "        "},
  };
  // Each row is used in both directions, so the eight blanks written for the empty date must also
  // read back as empty.
  for (const Case& c : cases) {
    EXPECT_EQ(DToS(c.date), c.text);
    EXPECT_EQ(SToD(c.text), c.date) << c.text;
  }
  // Reading is strict within the eight bytes: separators, letters and a leading blank are refused,
  // although CToD accepts leading blanks and separators. Digits that form no real day, such as
  // 20120230 or year 0, are refused too.
  for (const char* bad : {"", "2012030", "20120230", "2012-03-", "19000229", "00000101", "2012030x",
                          " 2012030", "abcdefgh"}) {
    EXPECT_TRUE(SToD(bad).IsEmpty()) << bad;
  }
  EXPECT_EQ(SToD("20120305XYZ"), Ymd(2012, 3, 5));     // the first eight bytes count
  EXPECT_EQ(DToS(Ymd(9999, 12, 31) + 1), "        ");  // past the calendar
  // DTOS keys sort as their dates.
  EXPECT_LT(DToS(Ymd(1999, 12, 31)), DToS(Ymd(2000, 1, 1)));
  // A blank sorts below the digit 0 in ASCII, so the empty date's key comes before 00010101, just
  // as Date() is less than the first day.
  EXPECT_LT(DToS(Date()), DToS(Ymd(1, 1, 1)));
}

// GoogleTest builds a new fixture for each test, so each one starts with an own registry and the
// same format and epoch.
class DateRegistry : public ::testing::Test {
 protected:
  DateRegistry() {
    settings::SetDateFormat("dd-mm-yyyy");
    settings::SetEpoch(1950);
    RegisterDateFunctions(registry_);
  }
  // Members are built before the constructor's body runs, so restore_ exists before the body
  // changes the format and the epoch. Setting them in an earlier initializer would break that.
  settings::Restorer restore_;
  FunctionRegistry registry_;
};

TEST_F(DateRegistry, FunctionsByNameTakeAndGiveValues) {
  // The two-digit year passes through the epoch of 1950 and becomes 2012, though the format set
  // has four year digits.
  const Value date = registry_.Call("CTOD", {"05-03-12"});
  ASSERT_TRUE(date.IsDate());
  EXPECT_EQ(date.AsDate(), Ymd(2012, 3, 5));
  EXPECT_EQ(registry_.Call("DTOC", {date}), Value("05-03-2012"));
  EXPECT_EQ(registry_.Call("DTOS", {date}), Value("20120305"));
  EXPECT_EQ(registry_.Call("STOD", {"20120305"}), date);
  EXPECT_EQ(registry_.Call("DAY", {date}), Value(5));
  EXPECT_EQ(registry_.Call("MONTH", {date}), Value(3));
  EXPECT_EQ(registry_.Call("YEAR", {date}), Value(2012));
  EXPECT_EQ(registry_.Call("DOW", {date}), Value(2));
  EXPECT_EQ(registry_.Call("CDOW", {date}), Value("Lunes"));
  EXPECT_EQ(registry_.Call("CMONTH", {date}), Value("Marzo"));
  EXPECT_EQ(registry_.Call("LASTDAY", {date}), Value(Ymd(2012, 3, 31)));
  EXPECT_EQ(registry_.Call("DTOS", {Value(Date())}), Value("        "));
  // Text that is no date is an ordinary result, the empty date; only an argument of the wrong type
  // or a missing one raises an error.
  EXPECT_EQ(registry_.Call("CTOD", {"basura"}), Value(Date()));
}

TEST_F(DateRegistry, ClockFunctionsReadTheInstalledClock) {
  // Replaces the clock within this scope, so the three functions have exact answers whatever the
  // time of the run.
  ScopedClock clock([] { return LocalTime{Ymd(2013, 7, 1), 12, 37, 59, 456}; });
  EXPECT_EQ(registry_.Call("DATE", {}), Value(Ymd(2013, 7, 1)));
  EXPECT_EQ(registry_.Call("TIME", {}), Value("12:37:59"));
  const Value seconds = registry_.Call("SECONDS", {});
  ASSERT_TRUE(seconds.IsNumber());
  // 12 * 3600 + 37 * 60 + 59 is 45479, and the 456 milliseconds are cut to hundredths, not
  // rounded: rounding would give .46.
  EXPECT_DOUBLE_EQ(seconds.AsNumber(), 45479.45);
  EXPECT_EQ(seconds.NumberDecimals(), 2);
}

// Arguments are not converted between types: the number 20120305 is not read as text, nor the text
// as a date.
TEST_F(DateRegistry, WrongArgumentTypesRaiseTheArgumentError) {
  EXPECT_THROW(registry_.Call("CTOD", {20120305}), ErrorException);
  EXPECT_THROW(registry_.Call("DTOS", {"20120305"}), ErrorException);
  EXPECT_THROW(registry_.Call("DAY", {}), ErrorException);
}

}  // namespace
}  // namespace xb
