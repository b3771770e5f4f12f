// Error.log: the text the error handler writes over any earlier log before the report window
// shows, in the sections a support technician reads: the program and the error, the call list,
// the system, the procedures (names only: no variable values, which could hold passwords), the
// table drivers, the open tables with their orders and relations, and the memory in use.
#pragma once

#include <string>
#include <vector>

#include "xbase/error.h"

namespace base {

// The whole log text (lines end in CR LF).
std::string ErrorLogText(const xb::Error& error, const std::vector<std::string>& call_lines);
// Writes it as "Error.log" in the current folder; a log that cannot be written is not reported.
void WriteErrorLog(const xb::Error& error, const std::vector<std::string>& call_lines);

// The distinct titles of the top-level windows (GETTASKS2).
std::vector<std::string> GETTASKS2();

}  // namespace base
