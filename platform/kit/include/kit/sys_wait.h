// SYSWAIT: waits a given time while the thread's pending window messages keep running (callers
// must tolerate re-entry from what those messages do).
#pragma once

namespace kit {

// Waits nSeconds (0.1 by default; 0 or less returns at once), running pending messages between
// checks of the clock.
void SYSWAIT(double nSeconds = 0.1);

}  // namespace kit
