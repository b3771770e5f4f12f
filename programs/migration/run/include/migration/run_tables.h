// How the run opens tables: the origin's only for reading (never written, its indexes never
// rebuilt in place), the destination's exclusively through LNETUSE; each with 2 seconds of
// retries. A step the run must leave out is reported to the user and recorded.
#pragma once

#include <string>

namespace migration {

// Opens the origin's table shared and read-only in a new work area under the alias, retrying
// for `seconds`; true when it is open (then current). No message: the caller reports.
bool OpenOriginTable(const std::string& file, const std::string& alias, double seconds = 2);

// Opens the destination's table exclusively in a new work area (LNETUSE, 2 seconds, its own
// failure message); true when it is open (then current).
bool OpenDestinationTable(const std::string& file, const std::string& alias);

// Closes the work area of the alias when it is open.
void CloseAlias(const std::string& alias);

// A step that could not be done: tells the user (unless LNETUSE already did) and records it,
// so that the run ends without its success marker and lists it.
void SkipStep(const std::string& step, const std::string& reason, bool tell_user = true);

}  // namespace migration
