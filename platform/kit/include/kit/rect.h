// kit::TRect: a rectangle in pixels in the system's order {top, left, bottom, right}, with the
// conversions to and from Win32's RECT.
#pragma once

#include <windows.h>

namespace kit {

struct TRect {
  int nTop = 0;
  int nLeft = 0;
  int nBottom = 0;
  int nRight = 0;

  constexpr int nWidth() const { return nRight - nLeft; }
  constexpr int nHeight() const { return nBottom - nTop; }
  // True when the point (row, column) lies inside: top and left included, bottom and right not.
  constexpr bool Contains(int nRow, int nCol) const {
    return nRow >= nTop && nRow < nBottom && nCol >= nLeft && nCol < nRight;
  }
  constexpr RECT ToRECT() const { return RECT{nLeft, nTop, nRight, nBottom}; }
  static constexpr TRect FromRECT(const RECT& r) {
    return TRect{static_cast<int>(r.top), static_cast<int>(r.left), static_cast<int>(r.bottom),
                 static_cast<int>(r.right)};
  }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// The window's client rectangle (origin 0, 0) and its window rectangle in screen pixels; empty
// rectangles for a handle that is not a window.
TRect ClientRect(HWND hWnd);
TRect WindowRect(HWND hWnd);

}  // namespace kit
