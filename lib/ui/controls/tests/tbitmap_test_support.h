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

#include "kit/testing/bitmap_file.h"
#include "window/testing/solid_bitmap.h"
#include "window/twindow.h"

namespace controls_test {

// True for a live bitmap handle.
inline bool IsBitmap(HBITMAP h) { return h && GetObjectType(h) == OBJ_BITMAP; }

// A fresh folder under the temporary folder for this test process.
inline std::string ScratchFolder(const std::string& name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder =
      std::string(temp) + "controls_" + std::to_string(GetCurrentProcessId()) + "_" + name + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

// Writes a bottom-up 24-bit BMP of width x height whose pixel (x, y) is colour(x, y).
inline bool WriteBmp(const std::string& path, int width, int height,
                     const std::function<COLORREF(int, int)>& colour) {
  return kit::testing::WriteBmp24(path, width, height, colour);
}

// A plain bitmap of one colour (for caches with their own loader) and a bitmap's pixel.
using window::testing::BitmapPixel;
using window::testing::SolidBitmap;

}  // namespace controls_test
