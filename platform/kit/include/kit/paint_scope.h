// kit::PaintScope: the painting of one WM_PAINT. BeginPaint when it is made, EndPaint when it
// goes, however the paint ends, so that the update region is always validated.
#pragma once

#include <windows.h>

namespace kit {

class PaintScope {
 public:
  // Begins painting the window into `ps` (the scope's own structure when nullptr: a caller that
  // keeps the structure, such as a window object's cPS, passes its own).
  explicit PaintScope(HWND hWnd, PAINTSTRUCT* ps = nullptr) : hWnd_(hWnd), ps_(ps ? ps : &own_) {
    BeginPaint(hWnd_, ps_);
  }
  ~PaintScope() { EndPaint(hWnd_, ps_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

  // The context to paint on (clipped to the update region) and the paint's structure.
  HDC hdc() const { return ps_->hdc; }
  const PAINTSTRUCT& ps() const { return *ps_; }

 private:
  HWND hWnd_;
  PAINTSTRUCT own_{};
  PAINTSTRUCT* ps_;
};

}  // namespace kit
