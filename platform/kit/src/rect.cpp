/*
 * Reads a window's client or outer rectangle, returning a default TRect if Windows reports
 * failure.
 */
#include "kit/rect.h"

namespace kit {

TRect ClientRect(HWND hWnd) {
  RECT r{};
  if (!GetClientRect(hWnd, &r)) return {};
  return TRect::FromRECT(r);
}

TRect WindowRect(HWND hWnd) {
  RECT r{};
  if (!GetWindowRect(hWnd, &r)) return {};
  return TRect::FromRECT(r);
}

}  // namespace kit
