// Shared pieces of the controls' tests: a scratch folder and 24-bit BMP files drawn by a function
// (the host window and the pump come from window_testing and kit_testing).
#pragma once

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "window/twindow.h"

namespace controls_test {

// True for a live bitmap handle.
inline bool IsBitmap(HBITMAP h) { return h && GetObjectType(h) == OBJ_BITMAP; }

// A fresh folder under the temporary folder for this test process.
inline std::string ScratchFolder(const std::string& name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "controls_" +
                             std::to_string(GetCurrentProcessId()) + "_" + name + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

// Writes a bottom-up 24-bit BMP of width x height whose pixel (x, y) is colour(x, y).
inline bool WriteBmp(const std::string& path, int width, int height,
                     const std::function<COLORREF(int, int)>& colour) {
  const int rowSize = (width * 3 + 3) & ~3;
  const uint32_t imageSize = static_cast<uint32_t>(rowSize * height);
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + imageSize;
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = imageSize;
  std::vector<char> pixels(imageSize, 0);
  for (int y = 0; y < height; ++y) {
    char* row = pixels.data() + static_cast<size_t>(height - 1 - y) * rowSize;
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colour(x, y);
      row[x * 3] = static_cast<char>(GetBValue(c));
      row[x * 3 + 1] = static_cast<char>(GetGValue(c));
      row[x * 3 + 2] = static_cast<char>(GetRValue(c));
    }
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
  return static_cast<bool>(out);
}

// A plain bitmap of one colour (for caches with their own loader).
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

}  // namespace controls_test
