// Bitmaps of one colour for tests, and the colour of a bitmap's pixel.
#pragma once

#include <windows.h>

namespace window::testing {

// A screen-compatible bitmap of one colour (the caller deletes it).
inline HBITMAP SolidBitmap(int width, int height, COLORREF colour) {
  HDC hScreen = GetDC(nullptr);
  HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, width, height);
  HDC hMem = CreateCompatibleDC(hScreen);
  const HGDIOBJ previous = SelectObject(hMem, hBitmap);
  HBRUSH brush = CreateSolidBrush(colour);
  const RECT all{0, 0, width, height};
  FillRect(hMem, &all, brush);
  DeleteObject(brush);
  SelectObject(hMem, previous);
  DeleteDC(hMem);
  ReleaseDC(nullptr, hScreen);
  return hBitmap;
}

// The colour at (x, y) of a bitmap.
inline COLORREF BitmapPixel(HBITMAP hBitmap, int x, int y) {
  HDC hMem = CreateCompatibleDC(nullptr);
  const HGDIOBJ previous = SelectObject(hMem, hBitmap);
  const COLORREF c = GetPixel(hMem, x, y);
  SelectObject(hMem, previous);
  DeleteDC(hMem);
  return c;
}

}  // namespace window::testing
