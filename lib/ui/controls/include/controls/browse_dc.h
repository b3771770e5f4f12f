// The browse's hDC for a paint outside WM_PAINT: the one in use, else the window's own for the
// scope (restored when the scope ends).
#pragma once

#include <windows.h>

#include "controls/twbrowse.h"
#include "kit/dc_scopes.h"

namespace controls {

class BrowseDC {
 public:
  explicit BrowseDC(TWBrowse& brw) : brw_(brw), previous_(brw.hDC), dc_(brw.hWnd, previous_) {
    brw_.hDC = dc_.hdc();
  }
  ~BrowseDC() { brw_.hDC = previous_; }
  BrowseDC(const BrowseDC&) = delete;
  BrowseDC& operator=(const BrowseDC&) = delete;

 private:
  TWBrowse& brw_;
  HDC previous_;
  const kit::WindowDC dc_;
};

}  // namespace controls
