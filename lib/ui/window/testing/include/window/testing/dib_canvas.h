// window::testing::DibCanvas: a memory device context over a top-down 32-bit DIB section, filled
// with one colour at the start, to paint on and read back pixel by pixel.
#pragma once

#include <windows.h>

#include <cstdint>

namespace window::testing {

class DibCanvas {
 public:
  DibCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255));
  ~DibCanvas();
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  // The pixel at (x, y) as 0x00BBGGRR.
  COLORREF At(int x, int y) const;
  // How many pixels of the rows [top, bottom) have the colour.
  int Count(int top, int bottom, COLORREF colour) const;
  int width() const { return width_; }
  int height() const { return height_; }

  HDC hDC = nullptr;

 private:
  int width_;
  int height_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  uint32_t* bits_ = nullptr;
};

}  // namespace window::testing
