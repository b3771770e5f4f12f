/*
 * Paints through a callback into a memory DC, at least one pixel each way, then copies the result
 * in one step.
 */
#include "controls/off_screen.h"

#include <algorithm>

#include "kit/dc_scopes.h"

namespace controls {

void PaintOffScreen(HDC hDC, int nWidth, int nHeight, const std::function<void(HDC)>& paint) {
  const int width = std::max(nWidth, 1), height = std::max(nHeight, 1);
  const kit::MemoryDC mem(hDC, width, height);
  paint(mem.hdc());
  BitBlt(hDC, 0, 0, width, height, mem.hdc(), 0, 0, SRCCOPY);
}

}  // namespace controls
