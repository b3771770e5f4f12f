/*
 * Builds both BMP headers and a zeroed pixel buffer in memory, fills the buffer by asking the
 * callback for each pixel, then writes the three parts in file order.
 */
#include "kit/testing/bitmap_file.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace kit::testing {

bool WriteBmp24(const std::string& path, int width, int height,
                const std::function<COLORREF(int, int)>& colour) {
  // BMP rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, and (15 + 3) & ~3 = 16.
  const int rowSize = (width * 3 + 3) & ~3;
  const uint32_t imageSize = static_cast<uint32_t>(rowSize * height);
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + imageSize;
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;  // bottom-up rows
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = imageSize;
  std::vector<char> pixels(imageSize, 0);
  for (int y = 0; y < height; ++y) {
    // The top row goes last in the buffer: with height 4, y = 0 starts at 3 * rowSize.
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

}  // namespace kit::testing
