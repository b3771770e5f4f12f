// window::LayOutAgain: a window lays out its children again at the size it has (a WM_SIZE of its
// own client size), as its bars and panes ask after one of them was shown, hidden, docked,
// floated or folded.
#pragma once

#include <windows.h>

#include "window/twindow.h"

namespace window {

// Nothing for no window or one not open.
inline void LayOutAgain(const TWindow* oWnd) {
  if (!oWnd || !oWnd->hWnd) return;
  const kit::TRect client = oWnd->GetCliRect();
  SendMessageA(oWnd->hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.nWidth(), client.nHeight()));
}

}  // namespace window
