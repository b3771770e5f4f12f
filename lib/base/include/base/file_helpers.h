// File helpers the library's own functions use (stored expressions have no name for them):
// attributes, a file's last-write time, and the shell's open/print.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "xbase/date.h"

namespace base {

// SetFileAttributesA; true on success.
bool SetFileAttributesOf(const std::string& path, uint32_t attributes);

// Stores the date and time (of the form "hh:mm:ss", read digit by digit) as the file's
// last-write time, without time-zone conversion. The date is a date or an eight-digit text
// "yyyymmdd". `file` is an open Win32 file handle. True on success.
bool SetFileWriteTime(intptr_t file, std::string_view time,
                      const std::variant<xb::Date, std::string>& date);

// ShellExecuteA without an owner window; answers its result (above 32: success).
intptr_t ShellExecuteFile(const std::string& operation, const std::string& file,
                          const std::string& parameters, const std::string& folder, int show);

}  // namespace base
