/*
 * Appends time-stamped lines to a log file, which is opened anew for each entry.
 */
#include "kit/log_file.h"

#include <windows.h>

#include <cstdio>

#include "kit/kernel_handle.h"
#include "xbase/clock.h"
#include "xbase/date_functions.h"

namespace kit {

// Each item is followed by a tab, the last one included: items a and b give the date, "09:05:03:
// ", then a, tab, b, tab and the line end.
std::string LogLine(const std::vector<std::string>& aItems) {
  const xb::LocalTime now = xb::Now();
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", static_cast<int>(now.hour),
                static_cast<int>(now.minute), static_cast<int>(now.second));
  std::string line = xb::DToC(now.date) + " " + time + ": ";
  for (const std::string& item : aItems) line += item + "\t";
  return line + "\r\n";
}

bool LOGFILE(const std::string& cFile, const std::vector<std::string>& aItems) {
  // Append access puts each write at the current end of the file, and the sharing flags let other
  // writers keep it open meanwhile. A missing file is created.
  const KernelHandle file(CreateFileA(cFile.c_str(), FILE_APPEND_DATA,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  const std::string line = LogLine(aItems);
  DWORD written = 0;
  const BOOL ok =
      WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  return ok && written == line.size();
}

}  // namespace kit
