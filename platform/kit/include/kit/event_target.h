// kit::EventTarget: the object behind a window as the kit sees it: it answers every message.
#pragma once

#include <windows.h>

#include "kit/answer.h"

namespace kit {

class EventTarget {
 public:
  virtual ~EventTarget() = default;
  // One message of the object's window. The colour messages WM_CTLCOLOR* arrive as
  // KM_CTLCOLOR (25) with wParam the device context and lParam the child window.
  virtual Answer HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) = 0;
};

}  // namespace kit
