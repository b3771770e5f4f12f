// A memory bitmap the size of a bar or button that painters draw on; what is drawn goes to the
// target device context when it goes (flicker-free painting).
#pragma once

#include <windows.h>

#include "kit/dc_scopes.h"

namespace menus {

class BarPaintBuffer {
 public:
  BarPaintBuffer(HDC hTarget, int nWidth, int nHeight)
      : hTarget_(hTarget), nWidth_(nWidth), nHeight_(nHeight), mem_(hTarget, nWidth, nHeight) {}
  ~BarPaintBuffer() { BitBlt(hTarget_, 0, 0, nWidth_, nHeight_, mem_.hdc(), 0, 0, SRCCOPY); }
  BarPaintBuffer(const BarPaintBuffer&) = delete;
  BarPaintBuffer& operator=(const BarPaintBuffer&) = delete;
  HDC get() const { return mem_.hdc(); }

 private:
  HDC hTarget_;
  int nWidth_, nHeight_;
  const kit::MemoryDC mem_;
};

}  // namespace menus
