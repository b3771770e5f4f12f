// Shared pieces of the stock-control tests: a value variable behind a get/set closure and the
// parent's notification of a control (the owner window and the pump come from window_testing and
// kit_testing).
#pragma once

#include <windows.h>

#include <optional>

#include "window/tcontrol.h"
#include "window/twindow.h"
#include "xbase/value.h"

namespace stock_test {

// A variable and the get/set closure over it.
struct Variable {
  xb::Value value;
  int writes = 0;
  window::SetGetBlock Block() {
    return [this](std::optional<xb::Value> v) {
      if (v) {
        value = *v;
        ++writes;
      }
      return value;
    };
  }
};

// The parent's notification of a control, as Windows sends it.
inline void Notify(HWND hParent, HWND hCtl, int code) {
  SendMessageA(hParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hCtl), code),
               reinterpret_cast<LPARAM>(hCtl));
}

}  // namespace stock_test
