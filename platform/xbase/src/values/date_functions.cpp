// The date runtime functions (see date_functions.h). Day numbers are Julian day numbers; the
// conversions are the integer Gregorian algorithms, exact for every day number from year 1 on.
#include "xbase/date_functions.h"

#include <algorithm>
#include <array>
#include <optional>

#include "xbase/collation.h"
#include "xbase/settings.h"

namespace xb {
namespace {

// The years a valid date may have. The upper bound is also the largest year that fits the four
// digits WriteDToS writes.
constexpr int32_t kMinYear = 1;
constexpr int32_t kMaxYear = 9999;

// Starts on Sunday, so the index is Dow() - 1. Accented letters are single bytes written as hex
// escapes. The last name is split in two literals because the "bad" after the escape would
// otherwise be read as more hex digits.
constexpr std::array<std::string_view, 7> kDayNames = {"Domingo",
                                                       "Lunes",
                                                       "Martes",
                                                       "Mi\xE9rcoles" /* Miércoles */,
                                                       "Jueves",
                                                       "Viernes",
                                                       "S\xE1"
                                                       "bado" /* Sábado */};

constexpr std::array<std::string_view, 12> kMonthNames = {
    "Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
    "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// Counts years from March, so a leap day falls at the end of the year: March is m = 0 and February
// m = 11 of the year before. (153 * m + 2) / 5 is the number of days before month m: 0 for March,
// 31 for April, 61 for May. For 1 January 2000, a = 1, y = 6799 and m = 10, which gives 2451545.
// The arguments are not checked here; MakeDate does that first.
int64_t DayNumberOf(int32_t year, int32_t month, int32_t day) {
  const int64_t a = (14 - month) / 12;
  const int64_t y = int64_t{year} + 4800 - a;
  const int64_t m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// ---- Date formats ----

enum class Part : uint8_t { Day, Month, Year };

struct FormatField {
  Part part;
  size_t offset;  // in the formatted text
  size_t width;   // 2, or 4 for a four-digit year
};

// A date format taken apart: its fields in their order and the text it gives with the fields
// left blank (the separators in place).
struct ParsedFormat {
  // Only the first `count` entries are filled in.
  std::array<FormatField, 3> fields{};
  size_t count = 0;
  std::string blank;
};

std::optional<Part> PartOf(char c) {
  switch (c) {
    case 'd':
    case 'D':
      return Part::Day;
    case 'm':
    case 'M':
      return Part::Month;
    case 'y':
    case 'Y':
      return Part::Year;
    default:
      return std::nullopt;
  }
}

// Letters beyond the third field are kept as they are, like separators.
ParsedFormat ParseFormat(std::string_view format) {
  ParsedFormat parsed;
  size_t i = 0;
  while (i < format.size()) {
    const std::optional<Part> part = PartOf(format[i]);
    // A run is the same part letter repeated, in either case; a separator is a run of one.
    size_t run = 1;
    while (part && i + run < format.size() && PartOf(format[i + run]) == part) ++run;
    if (!part || parsed.count == parsed.fields.size()) {
      parsed.blank.append(format.substr(i, run));
    } else {
      // A year takes four digits only when written with four letters or more. Days and months take
      // two even for a single letter, so the formatted text can be longer than the format:
      // "d/m/yy" gives eight characters.
      const size_t width = *part == Part::Year && run >= 4 ? 4 : 2;
      // The offset is the length of the text so far, so it must be taken before the field's blanks
      // are added. "dd/mm/yyyy" gives the offsets 0, 3 and 6.
      parsed.fields[parsed.count++] = {*part, parsed.blank.size(), width};
      parsed.blank.append(width, ' ');
    }
    i += run;
  }
  return parsed;
}

// Fills from the right, with zeros in front: 7 in width 2 gives "07". Digits beyond the width are
// lost and no terminator is written. The value must not be negative.
void WriteDigits(char* out, size_t width, int32_t value) {
  for (size_t i = width; i-- > 0;) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

void WriteDigits(std::string& out, size_t offset, size_t width, int32_t value) {
  WriteDigits(out.data() + offset, width, value);
}

}  // namespace

bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DaysInMonth(int32_t year, int32_t month) {
  static constexpr std::array<int32_t, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The 0 makes IsValidDate refuse a bad month, as no day can be both at least 1 and at most 0.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<size_t>(month - 1)];
}

bool IsValidDate(int32_t year, int32_t month, int32_t day) {
  return year >= kMinYear && year <= kMaxYear && day >= 1 && day <= DaysInMonth(year, month);
}

// A day that does not exist, such as 30 February, gives the empty date and is not carried into the
// next month.
Date MakeDate(int32_t year, int32_t month, int32_t day) {
  if (!IsValidDate(year, month, day)) return Date();
  return Date::FromDayNumber(static_cast<int32_t>(DayNumberOf(year, month, day)));
}

Date MakeDate(const YearMonthDay& ymd) { return MakeDate(ymd.year, ymd.month, ymd.day); }

// The reverse of DayNumberOf. Day numbers before year 1, the empty date's among them, give a
// default result, which the callers recognise by month == 0.
YearMonthDay ToYearMonthDay(Date date) {
  const int64_t jdn = date.DayNumber();
  if (jdn < DayNumberOf(kMinYear, 1, 1)) return {};
  // Splits the days into centuries (b, with 146097 days to 400 years), years within the century
  // (d, with 1461 days to four years) and the day of a year that starts in March (e). For 2451545,
  // a = 2483589, b = 67, c = 36465, d = 99, e = 306 and m = 10: 1 January 2000.
  const int64_t a = jdn + 32044;
  const int64_t b = (4 * a + 3) / 146097;
  const int64_t c = a - 146097 * b / 4;
  const int64_t d = (4 * c + 3) / 1461;
  const int64_t e = c - 1461 * d / 4;
  const int64_t m = (5 * e + 2) / 153;
  // m / 10 is 1 only for January and February (m = 10 and 11), which belong to the next calendar
  // year.
  return {static_cast<int32_t>(100 * b + d - 4800 + m / 10),
          static_cast<int32_t>(m + 3 - 12 * (m / 10)),
          static_cast<int32_t>(e - (153 * m + 2) / 5 + 1)};
}

int32_t Day(Date date) { return ToYearMonthDay(date).day; }
int32_t Month(Date date) { return ToYearMonthDay(date).month; }
int32_t Year(Date date) { return ToYearMonthDay(date).year; }

// Sunday is 1 and Saturday 7; 0 means no date. Day number 0 was a Monday, hence the + 1 before the
// remainder: 2451545 gives 6 + 1 = 7, a Saturday.
int32_t Dow(Date date) {
  if (date.IsEmpty()) return 0;
  return static_cast<int32_t>((int64_t{date.DayNumber()} + 1) % 7) + 1;
}

std::string CDow(Date date) {
  const int32_t dow = Dow(date);
  return dow == 0 ? std::string() : std::string(kDayNames[static_cast<size_t>(dow - 1)]);
}

std::string CMonth(Date date) {
  const int32_t month = Month(date);
  return month == 0 ? std::string() : std::string(kMonthNames[static_cast<size_t>(month - 1)]);
}

Date LastDay(Date date) {
  const YearMonthDay ymd = ToYearMonthDay(date);
  if (ymd.month == 0) return date;
  return MakeDate(ymd.year, ymd.month, DaysInMonth(ymd.year, ymd.month));
}

namespace {

// The year and month `months` months after the given ones (before, when negative).
YearMonthDay ShiftMonths(YearMonthDay ymd, int64_t months) {
  // Months counted from year 0 with January as 0, so a shift is a plain addition: January 2024
  // less one month is 24288 - 1 = 24287, which is year 2023, month 11, December.
  const int64_t total = int64_t{ymd.year} * 12 + (ymd.month - 1) + months;
  int64_t year = total / 12;
  int64_t month = total % 12;
  // Division truncates towards zero, so a negative total leaves a negative remainder and has to
  // borrow a year.
  if (month < 0) {
    month += 12;
    --year;
  }
  // The day passes through unchanged and may not exist in the new month; both callers adjust it
  // before MakeDate, which would otherwise answer the empty date.
  if (year < kMinYear || year > kMaxYear) return {};
  return {static_cast<int32_t>(year), static_cast<int32_t>(month + 1), ymd.day};
}

}  // namespace

Date AddMonths(Date date, int32_t months) {
  const YearMonthDay ymd = ToYearMonthDay(date);
  if (ymd.month == 0) return date;
  YearMonthDay shifted = ShiftMonths(ymd, months);
  if (shifted.month == 0) return Date();
  // Falls back to the last day of the month: 31 January 2024 plus one month is 29 February.
  if (shifted.day > DaysInMonth(shifted.year, shifted.month)) {
    shifted.day = DaysInMonth(shifted.year, shifted.month);
  }
  return MakeDate(shifted);
}

Date DAddMonths(Date date, int64_t months) {
  const YearMonthDay ymd = ToYearMonthDay(date);
  if (ymd.month == 0) return Date();
  YearMonthDay shifted = ShiftMonths(ymd, months);
  if (shifted.month == 0) return Date();
  // Unlike AddMonths, a day that February lacks becomes the 28th in leap years too: 31 January
  // 2024 plus one month is 28 February. 29 January 2024 still gives the 29th, as that date is
  // valid.
  if (!IsValidDate(shifted.year, shifted.month, shifted.day) && shifted.day >= 29) {
    if (shifted.month == 2) shifted.day = 28;
    if (shifted.month == 4 || shifted.month == 6 || shifted.month == 9 || shifted.month == 11) {
      shifted.day = 30;
    }
  }
  return MakeDate(shifted);
}

std::string CMes(int64_t month) {
  if (month < 1 || month > 12) return {};
  std::string name(kMonthNames[static_cast<size_t>(month - 1)]);
  // Every name but September's ends in one blank: 5 gives "Mayo " and 9 gives "Septiembre".
  if (month != 9) name += ' ';
  return name;
}

std::string DToC(Date date, std::string_view format) {
  const ParsedFormat parsed = ParseFormat(format);
  const YearMonthDay ymd = ToYearMonthDay(date);
  // An empty date gives spaces only, without the separators, in the width a real date would take.
  if (ymd.month == 0) return std::string(parsed.blank.size(), ' ');
  std::string text = parsed.blank;
  for (size_t f = 0; f < parsed.count; ++f) {
    const FormatField& field = parsed.fields[f];
    const int32_t value = field.part == Part::Day     ? ymd.day
                          : field.part == Part::Month ? ymd.month
                          : field.width == 4          ? ymd.year
                                                      : ymd.year % 100;
    WriteDigits(text, field.offset, field.width, value);
  }
  return text;
}

std::string DToC(Date date) { return DToC(date, settings::DateFormat()); }

// Reads the digits field by field in the order of the format; the separators in the text need not
// match it, and may be missing: "31122024" reads under "dd/mm/yyyy". Text after the third field is
// ignored. Anything that does not make a valid date gives the empty one.
Date CToD(std::string_view text, std::string_view format, int epoch) {
  const ParsedFormat parsed = ParseFormat(format);
  if (parsed.count != 3) return Date();
  YearMonthDay ymd;
  size_t year_digits = 0;
  size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return Date();
  for (size_t f = 0; f < parsed.count; ++f) {
    while (f > 0 && pos < text.size() && !IsAsciiDigit(text[pos])) ++pos;  // any separator
    const Part part = parsed.fields[f].part;
    // Up to four year digits are read even when the format shows two.
    const size_t max_digits = part == Part::Year ? 4 : 2;
    size_t digits = 0;
    int32_t value = 0;
    while (digits < max_digits && pos < text.size() && IsAsciiDigit(text[pos])) {
      value = value * 10 + (text[pos++] - '0');
      ++digits;
    }
    if (digits == 0) return Date();
    if (part == Part::Day) ymd.day = value;
    if (part == Part::Month) ymd.month = value;
    if (part == Part::Year) {
      ymd.year = value;
      year_digits = digits;
    }
  }
  if (year_digits == 0) return Date();  // a format without a year
  // One or two digits mean the year within the hundred years from the epoch: with epoch 1950, 50
  // gives 1950, while 49 gives 1949 and moves on to 2049. Longer years are taken as written.
  if (year_digits <= 2) {
    ymd.year += epoch / 100 * 100;
    if (ymd.year < epoch) ymd.year += 100;
  }
  return MakeDate(ymd);
}

Date CToD(std::string_view text) { return CToD(text, settings::DateFormat(), settings::Epoch()); }

// Year, month, day whatever the date format set, so that comparing the texts compares the dates.
std::string DToS(Date date) {
  std::string text(8, ' ');
  WriteDToS(date, text.data());
  return text;
}

// `out` needs room for eight characters; no terminator is added. An empty date fills them with
// spaces, which sort before any digits.
void WriteDToS(Date date, char* out) {
  const YearMonthDay ymd = ToYearMonthDay(date);
  if (ymd.month == 0 || ymd.year > kMaxYear) {
    std::fill_n(out, 8, ' ');
    return;
  }
  WriteDigits(out, 4, ymd.year);
  WriteDigits(out + 4, 2, ymd.month);
  WriteDigits(out + 6, 2, ymd.day);
}

// Reads the first eight characters and ignores the rest. One character that is not a digit gives
// the empty date, so the blanks DToS writes for an empty date read back as one.
Date SToD(std::string_view text) {
  if (text.size() < 8) return Date();
  int32_t digits[8];
  for (size_t i = 0; i < 8; ++i) {
    if (!IsAsciiDigit(text[i])) return Date();
    digits[i] = text[i] - '0';
  }
  return MakeDate(digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3],
                  digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]);
}

}  // namespace xb
