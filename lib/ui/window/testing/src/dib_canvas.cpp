/*
 * Keeps a 32-bit bitmap selected into a memory DC, filled with one colour, so that a test can draw
 * on it and read or count the resulting pixels without a window.
 */
#include "window/testing/dib_canvas.h"

#include "window/drawing.h"

namespace window::testing {

DibCanvas::DibCanvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
  hDC = CreateCompatibleDC(nullptr);
  bitmap_ = CreateDib32(width, height, &bits_);
  previous_ = SelectObject(hDC, bitmap_);
  const RECT all{0, 0, width, height};
  HBRUSH brush = CreateSolidBrush(fill);
  FillRect(hDC, &all, brush);
  DeleteObject(brush);
}

DibCanvas::~DibCanvas() {
  // The first bitmap goes back in before the deletes, because GDI does not delete a bitmap that is
  // still selected into a DC.
  SelectObject(hDC, previous_);
  DeleteObject(bitmap_);
  DeleteDC(hDC);
}

COLORREF DibCanvas::At(int x, int y) const {
  // GDI may batch drawing calls, so without the flush the bits could be read before the drawing
  // has reached them.
  GdiFlush();
  const uint32_t bgra = bits_[static_cast<size_t>(y) * width_ + x];
  return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

int DibCanvas::Count(int top, int bottom, COLORREF colour) const {
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < width_; ++x) n += At(x, y) == colour ? 1 : 0;
  }
  return n;
}

}  // namespace window::testing
