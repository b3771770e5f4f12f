/*
 * Reads the screen's horizontal and vertical dots per inch, and resets a button to a flat, visible
 * tab stop.
 */
#include "controls/screen_helpers.h"

namespace controls {

std::pair<int, int> ALOGPIXELS() {
  HDC screen = GetDC(nullptr);
  const std::pair<int, int> dpi{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
  ReleaseDC(nullptr, screen);
  return dpi;
}

void BTNFLAT(HWND hButton) {
  if (!hButton) return;
  SetWindowLongPtrA(hButton, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_FLAT);
  SetWindowLongPtrA(hButton, GWL_EXSTYLE, 0);
  // Windows caches frame styles; SWP_FRAMECHANGED makes the new ones take effect.
  SetWindowPos(hButton, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace controls
