// window::CountedDC: a window object's own context for one scope. TWindow::GetDC counts its
// holders and gets the context for the first; the scope gives its hold back with
// TWindow::ReleaseDC when it goes, so nested scopes (a Say inside a painter that holds the
// context) share one context, released when the outermost ends.
#pragma once

#include <windows.h>

#include "window/twindow.h"

namespace window {

class CountedDC {
 public:
  explicit CountedDC(TWindow& window) : window_(window), hDC_(window.GetDC()) {}
  ~CountedDC() { window_.ReleaseDC(); }
  CountedDC(const CountedDC&) = delete;
  CountedDC& operator=(const CountedDC&) = delete;

  HDC hdc() const { return hDC_; }

 private:
  TWindow& window_;
  HDC hDC_;
};

}  // namespace window
