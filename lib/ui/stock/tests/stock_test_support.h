// Shared pieces of the stock-control tests: an owner window, the message pump, and a value
// variable behind a get/set closure.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "window/tcontrol.h"
#include "window/twindow.h"
#include "xbase/value.h"

namespace stock_test {

inline void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A visible top-level window in pixels that owns the controls under test; ended at the end.
class Owner {
 public:
  Owner() {
    window::WindowArgs a;
    a.nTop = 40;
    a.nLeft = 40;
    a.nBottom = 340;
    a.nRight = 440;
    a.lPixel = true;
    a.cTitle = "Controles";
    wnd = window::TWindow::New(a);
    ShowWindow(wnd->hWnd, SW_SHOW);
    Pump();
  }
  ~Owner() {
    if (wnd->hWnd) DestroyWindow(wnd->hWnd);
    Pump();
  }
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;
  window::TWindow* operator->() const { return wnd.get(); }
  window::TWindow* get() const { return wnd.get(); }

  std::shared_ptr<window::TWindow> wnd;
};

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
