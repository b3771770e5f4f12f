// A run of the layout's Brelko with nobody at the screen, checked for what every run must give
// whatever origin it meets.
#pragma once

#include "support/attended_run.h"
#include "support/run_layout.h"

namespace end_to_end {

// Runs Brelko on the layout (its boxes answered as RunAttended does, 90 seconds at most) and
// checks that it started, ended by itself, showed no runtime error window and left the origin
// byte for byte as it was.
AttendedRun RunBrelkoChecked(const RunLayout& layout);

}  // namespace end_to_end
