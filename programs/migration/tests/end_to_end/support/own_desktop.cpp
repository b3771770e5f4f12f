/*
 * Creates a desktop, switches the calling thread to it, and restores the previous one on
 * destruction.
 */
#include "own_desktop.h"

#include <windows.h>

namespace end_to_end {

OwnDesktop::OwnDesktop(const std::string& suffix) {
  previous_ = GetThreadDesktop(GetCurrentThreadId());
  const std::string name = "E2E" + std::to_string(GetCurrentProcessId()) + suffix;
  HDESK own = CreateDesktopA(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  if (!own) {
    fault_ = "CreateDesktop failed with code " + std::to_string(GetLastError());
    return;
  }
  if (!SetThreadDesktop(own)) {
    fault_ = "SetThreadDesktop failed with code " + std::to_string(GetLastError());
    CloseDesktop(own);
    return;
  }
  // Set only once both calls succeed, so the destructor does nothing after a failure.
  own_ = own;
}

OwnDesktop::~OwnDesktop() {
  if (!own_) return;
  // CloseDesktop fails while a thread still uses the desktop.
  SetThreadDesktop(static_cast<HDESK>(previous_));
  CloseDesktop(static_cast<HDESK>(own_));
}

}  // namespace end_to_end
