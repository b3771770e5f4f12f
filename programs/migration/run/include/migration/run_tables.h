// The run's table helpers (the tables themselves open through the toolkit's OpenOrigin, read
// only, and OpenDestination). A step the run must leave out is reported to the user and
// recorded.
#pragma once

#include <string>

namespace migration {

// Closes the work area of the alias when it is open.
void CloseAlias(const std::string& alias);

// A step that could not be done: tells the user (unless LNETUSE already did) and records it,
// so that the run ends without its success marker and lists it.
void SkipStep(const std::string& step, const std::string& reason, bool tell_user = true);

// Refuses the run before it has changed anything: one box, "Imposible actualizar. " + what +
// "\n\rProceso cancelado". Always false, for the caller to answer.
bool RefuseRun(const std::string& what);

}  // namespace migration
