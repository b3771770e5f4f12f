// LOGFILE: appends one line to a log file: today's date under the program's date format, a
// blank, the time of day "hh:mm:ss", ": ", each item followed by a tab, then CR LF. Date and time
// come from the data core's clock. The file is created when missing; when it cannot be opened
// for writing the line is lost without a message.
#pragma once

#include <string>
#include <vector>

namespace kit {

// The line LOGFILE writes for the items at the clock's present moment.
std::string LogLine(const std::vector<std::string>& aItems);
// Appends the line; true when it was written.
bool LOGFILE(const std::string& cFile, const std::vector<std::string>& aItems);

}  // namespace kit
