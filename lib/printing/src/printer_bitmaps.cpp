// The printer object's bitmaps: resources, image files and the caller's images, drawn through a
// device-independent copy.
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/dib_copy.h"
#include "kit/gdi_object.h"
#include "menus/button_images.h"
#include "printing/printer.h"

namespace printing {
namespace {

// The largest copy a bitmap may need (a damaged or hostile image file never makes more).
constexpr uint64_t kLargestPrinterBitmapBytes = uint64_t{512} << 20;

// Zero width and height without LR_DEFAULTSIZE load the resource at its own size, and
// LR_CREATEDIBSECTION keeps its own colours instead of matching them to the display.
HBITMAP LoadPrinterResourceBitmap(const char* cName) {
  return static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), cName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// A folder does not count as a file, so a name that matches one is looked up as a resource
// instead.
bool IsPrinterImageFile(const std::string& cName) {
  const DWORD attributes = GetFileAttributesA(cName.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// A zero width or height is replaced by the bitmap's own, each separately: a 200 by 100 bitmap
// asked for as 400 by 0 is drawn 400 by 100, not in proportion. When no copy can be made, nothing
// is drawn.
void TPrinter::DrawPrinterBitmap(int nRow, int nCol, HBITMAP hBitmap, HPALETTE hPalette,
                                 DrawSize size, DWORD nRaster) {
  if (!hDCOut) return;
  const auto copy = kit::CopyDib24(hBitmap, kLargestPrinterBitmapBytes);
  if (!copy) return;
  const LONG nBmpWidth = copy->dib.bmiHeader.biWidth;
  const LONG nBmpHeight = copy->dib.bmiHeader.biHeight;
  // Printing directly, the picture's palette is made (or the image's own taken) and used.
  kit::OwnedPalette made;
  HPALETTE previous = nullptr;
  if (!lMeta) {
    if (!hPalette) made.reset(CreateHalftonePalette(hDCOut));
    const HPALETTE palette = hPalette ? hPalette : made.get();
    if (palette) {
      previous = SelectPalette(hDCOut, palette, FALSE);
      RealizePalette(hDCOut);
    }
  }
  StretchDIBits(hDCOut, nCol, nRow, size.nWidth ? size.nWidth : nBmpWidth,
                size.nHeight ? size.nHeight : nBmpHeight, 0, 0, nBmpWidth, nBmpHeight,
                copy->bits.data(), &copy->dib, DIB_RGB_COLORS, nRaster);
  // The former palette goes back before `made` is destroyed on return, since a palette must not be
  // deleted while a device context still holds it.
  if (previous) SelectPalette(hDCOut, previous, FALSE);
}

void TPrinter::SayBitmap(int nRow, int nCol, const std::string& cBitmap, int nWidth, int nHeight,
                         DWORD nRaster) {
  if (!hDCOut) return;
  // An existing file wins over a resource of the same name. The handle is owned here and lives
  // until the drawing is done.
  const kit::OwnedBitmap bitmap(IsPrinterImageFile(cBitmap)
                                    ? menus::LOADIMAGE2(cBitmap)
                                    : LoadPrinterResourceBitmap(cBitmap.c_str()));
  DrawPrinterBitmap(nRow, nCol, bitmap.get(), nullptr, {nWidth, nHeight}, nRaster);
}

void TPrinter::SayBitmap(int nRow, int nCol, int nResId, int nWidth, int nHeight, DWORD nRaster) {
  if (!hDCOut) return;
  // Only the low 16 bits of the id are used, as resource ids are words.
  const kit::OwnedBitmap bitmap(
      LoadPrinterResourceBitmap(MAKEINTRESOURCEA(static_cast<WORD>(nResId))));
  DrawPrinterBitmap(nRow, nCol, bitmap.get(), nullptr, {nWidth, nHeight}, nRaster);
}

void TPrinter::SayImage(int nRow, int nCol, const PrinterImage& oImage, int nWidth, int nHeight,
                        DWORD nRaster) {
  if (!hDCOut) return;
  // Bitmap and palette stay the caller's: they are used for the drawing and not freed.
  DrawPrinterBitmap(nRow, nCol, oImage.hBitmap, oImage.hPalette,
                    ImageDrawSize(nWidth, nHeight, oImage.nWidth, oImage.nHeight), nRaster);
}

}  // namespace printing
