// A bitmap's pixels as a device-independent copy: 24 bits a pixel, bottom-up rows of whole
// 32-bit words, with the header that describes them (for StretchDIBits or a .bmp file).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kit {

struct DibCopy {
  BITMAPINFO dib{};  // biSizeImage is the size of bits
  std::vector<BYTE> bits;
};

// The copy of the bitmap; unset for no bitmap, an empty one, one that cannot be read, or one
// whose copy would pass nMaxBytes (a damaged or hostile image never makes more).
std::optional<DibCopy> CopyDib24(HBITMAP hBitmap, uint64_t nMaxBytes);

}  // namespace kit
