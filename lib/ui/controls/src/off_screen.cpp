/*
 * Runs a paint callback on a memory bitmap and copies the finished picture across in one step,
 * avoiding flicker.
 */
#include "controls/off_screen.h"

#include <algorithm>

namespace controls {

void PaintOffScreen(HDC hDC, int nWidth, int nHeight, const std::function<void(HDC)>& paint) {
  const int width = std::max(nWidth, 1), height = std::max(nHeight, 1);
  HDC hMem = CreateCompatibleDC(hDC);
  HBITMAP hBmp = CreateCompatibleBitmap(hDC, width, height);
  HGDIOBJ old = SelectObject(hMem, hBmp);
  paint(hMem);
  BitBlt(hDC, 0, 0, width, height, hMem, 0, 0, SRCCOPY);
  // A bitmap still selected into a DC cannot be deleted.
  SelectObject(hMem, old);
  DeleteObject(hBmp);
  DeleteDC(hMem);
}

}  // namespace controls
