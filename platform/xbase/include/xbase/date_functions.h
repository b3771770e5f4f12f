// The date runtime functions over xb::Date (date.h): calendar parts, text forms under the date
// format, Spanish day and month names and month arithmetic. Calendar: proleptic Gregorian, years
// 1 to 9999. The empty date gives 0, "" or blanks, and an empty date, as each function says.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "xbase/date.h"

namespace xb {

class FunctionRegistry;

struct YearMonthDay {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  friend bool operator==(const YearMonthDay&, const YearMonthDay&) = default;
};

bool IsLeapYear(int32_t year);
// Days of the month (28 to 31); 0 for a month outside 1-12.
int32_t DaysInMonth(int32_t year, int32_t month);
// True for a real calendar day of the years 1 to 9999.
bool IsValidDate(int32_t year, int32_t month, int32_t day);
// The date of that day; the empty date when it is not valid.
Date MakeDate(int32_t year, int32_t month, int32_t day);
Date MakeDate(const YearMonthDay& ymd);
// The calendar parts; all 0 for the empty date (and for day numbers before year 1).
YearMonthDay ToYearMonthDay(Date date);

// DAY, MONTH, YEAR: 0 for the empty date. DOW: 1 Sunday to 7 Saturday, 0 for the empty date.
int32_t Day(Date date);
int32_t Month(Date date);
int32_t Year(Date date);
int32_t Dow(Date date);
// CDOW and CMONTH: "Lunes" ... "Domingo", "Enero" ... "Diciembre"; "" for the empty date.
std::string CDow(Date date);
std::string CMonth(Date date);
// LASTDAY: the last day of the date's month; the empty date stays empty.
Date LastDay(Date date);
// The date `months` months later (earlier when negative); a day the new month lacks becomes its
// last day (31-01 + 1 gives 28-02 or 29-02). The empty date stays empty.
Date AddMonths(Date date, int32_t months);

// DADDMONTHS: the date `months` months later, where the day 29, 30 or 31 that the new month lacks
// becomes 28 in February (leap years too) and 30 in April, June, September and November. The
// integer part of `months` counts; the empty date stays empty.
Date DAddMonths(Date date, int64_t months);
// CMES: the month's name as the fixed list gives it: "Enero " ... "Diciembre " with one trailing
// blank, except "Septiembre", which has none; "" outside 1-12.
std::string CMes(int64_t month);

// ---- Text forms. A date format is a pattern of "dd", "mm", "yy" or "yyyy" (any case) and
// separators ("dd-mm-yyyy", "yyyy.mm.dd", "mm/dd/yy" ...). ----

// DTOC: the date under the format; blanks as long as the format for the empty date.
std::string DToC(Date date, std::string_view format);
// The same under the date format of the settings (SET DATE, SET CENTURY).
std::string DToC(Date date);

// CTOD: the date that the text gives under the format. Day, month and year are read in the
// format's order as runs of digits (at most 2, 2 and 4 digits) separated by anything else, so
// "5/3/12", "05-03-2012" and "05032012" read alike. A year of one or two digits falls in the
// hundred years from `epoch` on (epoch 1950: "49" is 2049, "50" is 1950). Blank, empty or invalid
// text, or a day the calendar lacks, gives the empty date; text after the year is ignored.
Date CToD(std::string_view text, std::string_view format, int epoch);
// The same under the date format and epoch of the settings.
Date CToD(std::string_view text);

// DTOS: "yyyymmdd"; eight blanks for the empty date (and for years outside 1-9999).
std::string DToS(Date date);
// The same eight characters written at `out` (a date field's bytes, a key).
void WriteDToS(Date date, char* out);
// STOD: the date of "yyyymmdd" (the first eight bytes); blanks or anything invalid give the
// empty date.
Date SToD(std::string_view text);

// Registers CTOD, DTOC, DTOS, STOD, DAY, MONTH, YEAR, DOW, CDOW, CMONTH and LASTDAY, and, from the
// clock (clock.h), DATE, TIME and SECONDS.
void RegisterDateFunctions(FunctionRegistry& registry);

}  // namespace xb
