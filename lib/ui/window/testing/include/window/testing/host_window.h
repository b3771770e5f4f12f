// window::testing::HostWindow: a visible top-level TWindow in pixels that owns the controls a test
// makes; shown and painted when made, destroyed (and the messages that caused run) when it goes.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "window/twindow.h"

namespace window::testing {

struct HostArgs {
  int nTop = 40, nLeft = 40, nBottom = 340, nRight = 440;
  std::string cTitle = "Controles";
  std::optional<COLORREF> nClrFore;  // text and pane colours: the window's defaults when unset
  std::optional<COLORREF> nClrBack;
  bool lForeground = false;  // brought to the foreground (keyboard and tooltips reach it)
};

class HostWindow {
 public:
  explicit HostWindow(const HostArgs& args = {});
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  TWindow* operator->() const { return wnd.get(); }
  TWindow* get() const { return wnd.get(); }

  std::shared_ptr<TWindow> wnd;
};

}  // namespace window::testing
