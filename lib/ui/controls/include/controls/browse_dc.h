// The browse's hDC for a paint outside WM_PAINT: the one in use, else the window's own for the
// scope (restored when the scope ends).
#pragma once

#include <windows.h>

#include "controls/twbrowse.h"

namespace controls {

class BrowseDC {
 public:
  explicit BrowseDC(TWBrowse& brw) : brw_(brw), previous_(brw.hDC) {
    if (previous_ == nullptr) brw_.hDC = ::GetDC(brw_.hWnd);
  }
  ~BrowseDC() {
    if (previous_ == nullptr) ::ReleaseDC(brw_.hWnd, brw_.hDC);
    brw_.hDC = previous_;
  }
  BrowseDC(const BrowseDC&) = delete;
  BrowseDC& operator=(const BrowseDC&) = delete;

 private:
  TWBrowse& brw_;
  HDC previous_;
};

}  // namespace controls
