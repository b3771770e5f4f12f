/*
 * Two Win32 helpers: one reads the screen's dots per inch on both axes, the other makes an
 * existing button flat.
 */
#include "controls/screen_helpers.h"

#include "kit/dc_scopes.h"

namespace controls {

std::pair<int, int> ALOGPIXELS() {
  const kit::WindowDC screen(nullptr);
  return {GetDeviceCaps(screen.hdc(), LOGPIXELSX), GetDeviceCaps(screen.hdc(), LOGPIXELSY)};
}

void BTNFLAT(HWND hButton) {
  if (!hButton) return;
  // Replaces the whole style, so other bits such as WS_DISABLED are lost.
  SetWindowLongPtrA(hButton, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_FLAT);
  SetWindowLongPtrA(hButton, GWL_EXSTYLE, 0);
  SetWindowPos(hButton, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace controls
