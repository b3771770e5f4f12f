/*
 * Copies a bitmap's pixels into memory as an uncompressed 24-bit DIB with its header, and gives
 * nullopt for an unusable bitmap or a copy above nMaxBytes.
 */
#include "kit/dib_copy.h"

namespace kit {

std::optional<DibCopy> CopyDib24(HBITMAP hBitmap, uint64_t nMaxBytes) {
  BITMAP info{};
  if (!hBitmap || !GetObjectA(hBitmap, sizeof info, &info)) return std::nullopt;
  if (info.bmWidth <= 0 || info.bmHeight <= 0) return std::nullopt;
  // Rows are padded to four bytes: a width of 5 gives (120 + 31) / 32 * 4 = 16 bytes.
  const uint64_t stride = (static_cast<uint64_t>(info.bmWidth) * 24 + 31) / 32 * 4;
  const uint64_t bytes = stride * static_cast<uint64_t>(info.bmHeight);
  if (bytes > nMaxBytes) return std::nullopt;
  DibCopy copy;
  copy.bits.resize(static_cast<size_t>(bytes));
  BITMAPINFOHEADER& header = copy.dib.bmiHeader;
  header.biSize = sizeof header;
  header.biWidth = info.bmWidth;
  // A positive height asks for the rows bottom-up.
  header.biHeight = info.bmHeight;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(bytes);
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, hBitmap, 0, static_cast<UINT>(info.bmHeight), copy.bits.data(),
                             &copy.dib, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows == 0) return std::nullopt;
  return copy;
}

}  // namespace kit
