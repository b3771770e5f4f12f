// Switches off every box Windows or the C runtime could open when a process crashes or aborts,
// so that the process ends with an exit code instead of waiting for a person.
#pragma once

#include <windows.h>

#include <csignal>
#include <cstdlib>

namespace kit {

inline void NoErrorBoxes() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  // abort() would show the runtime's box in a GUI process: end with exit code 3 instead.
  std::signal(SIGABRT, [](int) { std::_Exit(3); });
}

}  // namespace kit
