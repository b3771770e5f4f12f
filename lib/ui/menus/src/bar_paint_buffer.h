// A memory bitmap the size of a bar or button that painters draw on; what is drawn goes to the
// target device context when it goes (flicker-free painting).
#pragma once

#include <windows.h>

#include <algorithm>

namespace menus {

class BarPaintBuffer {
 public:
  BarPaintBuffer(HDC hTarget, int nWidth, int nHeight)
      : hTarget_(hTarget), nWidth_(nWidth), nHeight_(nHeight), hDC_(CreateCompatibleDC(hTarget)),
        hBitmap_(CreateCompatibleBitmap(hTarget, std::max(nWidth, 1), std::max(nHeight, 1))),
        previous_(SelectObject(hDC_, hBitmap_)) {}
  ~BarPaintBuffer() {
    BitBlt(hTarget_, 0, 0, nWidth_, nHeight_, hDC_, 0, 0, SRCCOPY);
    SelectObject(hDC_, previous_);
    DeleteObject(hBitmap_);
    DeleteDC(hDC_);
  }
  BarPaintBuffer(const BarPaintBuffer&) = delete;
  BarPaintBuffer& operator=(const BarPaintBuffer&) = delete;
  HDC get() const { return hDC_; }

 private:
  HDC hTarget_;
  int nWidth_, nHeight_;
  HDC hDC_;
  HBITMAP hBitmap_;
  HGDIOBJ previous_;
};

}  // namespace menus
