// Attributes, last-write times and the shell.
#include "base/file_helpers.h"

#include <windows.h>

#include <shellapi.h>

#include "xbase/date_functions.h"

namespace base {
namespace {

// The number of two (or four) digits at `pos`; -1 when a character is not a digit.
int DigitsAt(std::string_view text, size_t pos, size_t count) {
  // A text that is too short gives -1 like a wrong character does, so callers need no length check
  // of their own.
  if (pos + count > text.size()) return -1;
  int value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

// Replaces the whole attribute set; a caller that wants to keep the present attributes must
// include them in the value.
bool SetFileAttributesOf(const std::string& path, uint32_t attributes) {
  return SetFileAttributesA(path.c_str(), attributes) != 0;
}

// Takes an open file handle, which stays open and must allow writing attributes. The date is an
// xb::Date or text as YYYYMMDD; the time is HH:MM:SS. "20240315" with "10:30:00" gives 2024, 3, 15
// and 10, 30, 0.
bool SetFileWriteTime(intptr_t file, std::string_view time,
                      const std::variant<xb::Date, std::string>& date) {
  int year = 0, month = 0, day = 0;
  if (const auto* d = std::get_if<xb::Date>(&date)) {
    const xb::YearMonthDay ymd = xb::ToYearMonthDay(*d);
    year = ymd.year;
    month = ymd.month;
    day = ymd.day;
  } else {
    const std::string& text = std::get<std::string>(date);
    year = DigitsAt(text, 0, 4);
    month = DigitsAt(text, 4, 2);
    day = DigitsAt(text, 6, 2);
  }
  // The offsets skip the separators at positions 2 and 5, which are not checked. A time without
  // seconds gives -1 and is refused below.
  const int hour = DigitsAt(time, 0, 2), minute = DigitsAt(time, 3, 2),
            second = DigitsAt(time, 6, 2);
  // FILETIME counts from 1601, hence the lowest year. Upper limits, such as month 13 or 30
  // February, are left to SystemTimeToFileTime.
  if (year < 1601 || month < 1 || day < 1 || hour < 0 || minute < 0 || second < 0) return false;
  SYSTEMTIME system{};
  system.wYear = static_cast<WORD>(year);
  system.wMonth = static_cast<WORD>(month);
  system.wDay = static_cast<WORD>(day);
  system.wHour = static_cast<WORD>(hour);
  system.wMinute = static_cast<WORD>(minute);
  system.wSecond = static_cast<WORD>(second);
  FILETIME written{};
  if (!SystemTimeToFileTime(&system, &written)) return false;
  // The two null pointers leave the creation and last-access times unchanged.
  return SetFileTime(reinterpret_cast<HANDLE>(file), nullptr, nullptr, &written) != 0;
}

// Empty texts are passed as null, which ShellExecute reads as the default verb, no parameters and
// the current folder. By its convention a result above 32 means success.
intptr_t ShellExecuteFile(const std::string& operation, const std::string& file,
                          const std::string& parameters, const std::string& folder, int show) {
  const HINSTANCE result =
      ShellExecuteA(nullptr, operation.empty() ? nullptr : operation.c_str(), file.c_str(),
                    parameters.empty() ? nullptr : parameters.c_str(),
                    folder.empty() ? nullptr : folder.c_str(), show);
  return reinterpret_cast<intptr_t>(result);
}

}  // namespace base
