// Shared pieces of the window-layer tests: a 32-bit DIB section to draw on and read back, the
// message pump, and a fixture that ends every window a test left in the window table.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "window/drawing.h"
#include "window/twindow.h"
#include "window/window_table.h"

namespace window_test {

// Lets every pending message run.
inline void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Destroys the windows of the window table at the end of each test.
class WindowsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    window::SETWNDAPP(nullptr);  // no test window is the program's main window
    for (const auto& w : window::GETALLWIN()) {
      if (w && w->hWnd && IsWindow(w->hWnd)) DestroyWindow(w->hWnd);
    }
    Pump();
  }
};

// A memory DC over a top-down 32-bit DIB section, filled with a colour at the start.
class DibCanvas {
 public:
  DibCanvas(int width, int height, COLORREF fill = 0x00FFFFFF) : width_(width), height_(height) {
    hDC = CreateCompatibleDC(nullptr);
    bitmap_ = window::CreateDib32(width, height, &bits_);
    previous_ = SelectObject(hDC, bitmap_);
    const RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(hDC, &all, brush);
    DeleteObject(brush);
  }
  ~DibCanvas() {
    SelectObject(hDC, previous_);
    DeleteObject(bitmap_);
    DeleteDC(hDC);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  // The pixel at (x, y) as 0x00BBGGRR.
  COLORREF At(int x, int y) const {
    GdiFlush();
    const uint32_t bgra = bits_[static_cast<size_t>(y) * width_ + x];
    return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
  }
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

}  // namespace window_test
