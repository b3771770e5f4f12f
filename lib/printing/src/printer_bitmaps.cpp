// The printer object's bitmaps: resources, image files and the caller's images, drawn through a
// device-independent copy.
#include <cstdint>
#include <memory>
#include <vector>

#include "menus/button_images.h"
#include "printing/printer.h"

namespace printing {
namespace {

// The largest copy a bitmap may need (a damaged or hostile image file never makes more).
constexpr uint64_t kLargestPrinterBitmapBytes = uint64_t{512} << 20;

struct PrinterBitmapDeleter {
  void operator()(HBITMAP hBitmap) const { DeleteObject(hBitmap); }
};
using OwnedPrinterBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, PrinterBitmapDeleter>;

HBITMAP LoadPrinterResourceBitmap(const char* cName) {
  return static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), cName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

bool IsPrinterImageFile(const std::string& cName) {
  const DWORD attributes = GetFileAttributesA(cName.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void TPrinter::DrawPrinterBitmap(int nRow, int nCol, HBITMAP hBitmap, HPALETTE hPalette,
                                 DrawSize size, DWORD nRaster) {
  BITMAP info{};
  if (!hDCOut || !hBitmap || !GetObjectA(hBitmap, sizeof info, &info)) return;
  if (info.bmWidth <= 0 || info.bmHeight <= 0) return;
  // The device-independent copy: 24 bits a pixel, rows of whole 32-bit words.
  const uint64_t stride = (static_cast<uint64_t>(info.bmWidth) * 24 + 31) / 32 * 4;
  const uint64_t bytes = stride * static_cast<uint64_t>(info.bmHeight);
  if (bytes > kLargestPrinterBitmapBytes) return;
  std::vector<BYTE> bits(static_cast<size_t>(bytes));
  BITMAPINFO dib{};
  dib.bmiHeader.biSize = sizeof dib.bmiHeader;
  dib.bmiHeader.biWidth = info.bmWidth;
  dib.bmiHeader.biHeight = info.bmHeight;
  dib.bmiHeader.biPlanes = 1;
  dib.bmiHeader.biBitCount = 24;
  dib.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  const int rows = GetDIBits(screen, hBitmap, 0, static_cast<UINT>(info.bmHeight), bits.data(),
                             &dib, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows == 0) return;
  // Printing directly, the picture's palette is made (or the image's own taken) and used.
  HPALETTE made = nullptr;
  HPALETTE previous = nullptr;
  if (!lMeta) {
    const HPALETTE palette = hPalette ? hPalette : (made = CreateHalftonePalette(hDCOut));
    if (palette) {
      previous = SelectPalette(hDCOut, palette, FALSE);
      RealizePalette(hDCOut);
    }
  }
  StretchDIBits(hDCOut, nCol, nRow, size.nWidth ? size.nWidth : info.bmWidth,
                size.nHeight ? size.nHeight : info.bmHeight, 0, 0, info.bmWidth, info.bmHeight,
                bits.data(), &dib, DIB_RGB_COLORS, nRaster);
  if (previous) SelectPalette(hDCOut, previous, FALSE);
  if (made) DeleteObject(made);
}

void TPrinter::SayBitmap(int nRow, int nCol, const std::string& cBitmap, int nWidth, int nHeight,
                         DWORD nRaster) {
  if (!hDCOut) return;
  const OwnedPrinterBitmap bitmap(IsPrinterImageFile(cBitmap)
                                      ? menus::LOADIMAGE2(cBitmap)
                                      : LoadPrinterResourceBitmap(cBitmap.c_str()));
  DrawPrinterBitmap(nRow, nCol, bitmap.get(), nullptr, {nWidth, nHeight}, nRaster);
}

void TPrinter::SayBitmap(int nRow, int nCol, int nResId, int nWidth, int nHeight,
                         DWORD nRaster) {
  if (!hDCOut) return;
  const OwnedPrinterBitmap bitmap(
      LoadPrinterResourceBitmap(MAKEINTRESOURCEA(static_cast<WORD>(nResId))));
  DrawPrinterBitmap(nRow, nCol, bitmap.get(), nullptr, {nWidth, nHeight}, nRaster);
}

void TPrinter::SayImage(int nRow, int nCol, const PrinterImage& oImage, int nWidth, int nHeight,
                        DWORD nRaster) {
  if (!hDCOut) return;
  DrawPrinterBitmap(nRow, nCol, oImage.hBitmap, oImage.hPalette,
                    ImageDrawSize(nWidth, nHeight, oImage.nWidth, oImage.nHeight), nRaster);
}

}  // namespace printing
