// The image side of the drawing layer: the disabled look of a rectangle and the pin bitmaps.
#include <array>
#include <cstdint>

#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "window/drawing.h"

namespace window {
namespace {

constexpr DWORD kEngraveRop = 0x00E20746;  // DSPDxax: the brush where the mask is 1, else kept

void FloodWith(HDC hDC, int x, int y, COLORREF colour) {
  const kit::OwnedBrush brush(CreateSolidBrush(colour));
  const kit::SelectedObject selected(hDC, brush);
  ExtFloodFill(hDC, x, y, GetPixel(hDC, x, y), FLOODFILLSURFACE);
}

void Engrave(HDC target, HDC mask, int w, int h, int shift, COLORREF colour) {
  const kit::OwnedBrush brush(CreateSolidBrush(colour));
  const kit::SelectedObject selected(target, brush);
  BitBlt(target, shift, shift, w, h, mask, 0, 0, kEngraveRop);
}

// A 16 x 15 pin drawn in 32 bits: a round head, a needle, pushed in (short, upright) or loose.
HBITMAP MakePin(bool pushed) {
  constexpr int kWidth = 16, kHeight = 15;
  uint32_t* pixels = nullptr;
  HBITMAP bitmap = CreateDib32(kWidth, kHeight, &pixels);
  if (!bitmap) return nullptr;
  constexpr uint32_t kClear = 0x00FFFFFF, kHead = 0x00C04040, kNeedle = 0x00606060;
  for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = kClear;
  auto put = [&](int x, int y, uint32_t colour) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels[y * kWidth + x] = colour;
  };
  if (pushed) {
    for (int y = 1; y < 7; ++y)
      for (int x = 5; x < 11; ++x) put(x, y, kHead);
    for (int y = 7; y < 11; ++y) put(7, y, kNeedle);
  } else {
    for (int y = 2; y < 8; ++y)
      for (int x = 8; x < 14; ++x) put(x, y, kHead);
    for (int i = 0; i < 6; ++i) put(7 - i, 8 + i, kNeedle);
  }
  return bitmap;
}

}  // namespace

void RECTDISABLE(HDC hDC, const kit::TRect& aRect, Colour nColor) {
  const int w = aRect.nWidth(), h = aRect.nHeight();
  if (w <= 0 || h <= 0) return;
  constexpr auto kOwned = kit::MemoryDC::Bitmap::Owned;
  const kit::MemoryDC copy(hDC, CreateCompatibleBitmap(hDC, w, h), kOwned);
  BitBlt(copy.hdc(), 0, 0, w, h, hDC, aRect.nLeft, aRect.nTop, SRCCOPY);
  FloodWith(copy.hdc(), 3, 3, GetSysColor(COLOR_BTNFACE));

  // The mask: 1 for button-face and highlight pixels, then inverted.
  const kit::MemoryDC mask(hDC, CreateBitmap(w, h, 1, 1, nullptr), kOwned);
  SetBkColor(copy.hdc(), GetSysColor(COLOR_BTNFACE));
  BitBlt(mask.hdc(), 0, 0, w, h, copy.hdc(), 0, 0, SRCCOPY);
  SetBkColor(copy.hdc(), GetSysColor(COLOR_BTNHIGHLIGHT));
  BitBlt(mask.hdc(), 0, 0, w, h, copy.hdc(), 0, 0, SRCPAINT);
  BitBlt(mask.hdc(), 0, 0, w, h, nullptr, 0, 0, DSTINVERT);

  SetBkColor(copy.hdc(), 0xFFFFFF);
  SetTextColor(copy.hdc(), 0x000000);
  Engrave(copy.hdc(), mask.hdc(), w, h, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  Engrave(copy.hdc(), mask.hdc(), w, h, 0, GetSysColor(COLOR_BTNSHADOW));
  // As the painters have always done it: the point is the rectangle's own corner + 3, read in
  // the copy (the same point as above for a rectangle at the origin).
  FloodWith(copy.hdc(), aRect.nLeft + 3, aRect.nTop + 3, nColor);
  BitBlt(hDC, aRect.nLeft, aRect.nTop, w, h, copy.hdc(), 0, 0, SRCCOPY);
}

HBITMAP BMPPINON() { return MakePin(true); }
HBITMAP BMPPINOFF() { return MakePin(false); }

bool PALBMPDRAW(HDC hDC, int nRow, int nCol, HBITMAP hBitmap, HPALETTE hPalette, int nWidth,
                int nHeight, std::optional<COLORREF> nClrTransparent) {
  if (!hDC || !hBitmap) return false;
  const int width = nWidth > 0 ? nWidth : BMPWIDTH(hBitmap);
  const int height = nHeight > 0 ? nHeight : BMPHEIGHT(hBitmap);
  if (width <= 0 || height <= 0) return false;
  HPALETTE previousPalette = nullptr;
  if (hPalette) {
    previousPalette = SelectPalette(hDC, hPalette, FALSE);
    RealizePalette(hDC);
  }
  // The bitmap at its drawn size, in a copy the caller's bitmap never leaves.
  const kit::MemoryDC image(hDC, CreateCompatibleBitmap(hDC, width, height),
                            kit::MemoryDC::Bitmap::Owned);
  {
    const kit::MemoryDC source(hDC, hBitmap);
    SetStretchBltMode(image.hdc(), COLORONCOLOR);
    StretchBlt(image.hdc(), 0, 0, width, height, source.hdc(), 0, 0, BMPWIDTH(hBitmap),
               BMPHEIGHT(hBitmap), SRCCOPY);
  }

  if (!nClrTransparent) {
    BitBlt(hDC, nCol, nRow, width, height, image.hdc(), 0, 0, SRCCOPY);
  } else {
    // Mask: 1 where the image has the transparent colour. Then target ^ image, cleared where the
    // mask is 0, ^ image again: the image where opaque, the target where transparent.
    const kit::MemoryDC mask(hDC, CreateBitmap(width, height, 1, 1, nullptr),
                             kit::MemoryDC::Bitmap::Owned);
    const COLORREF previousBack = SetBkColor(image.hdc(), *nClrTransparent);
    BitBlt(mask.hdc(), 0, 0, width, height, image.hdc(), 0, 0, SRCCOPY);
    SetBkColor(image.hdc(), previousBack);
    const COLORREF back = SetBkColor(hDC, 0xFFFFFF);
    const COLORREF fore = SetTextColor(hDC, 0x000000);
    BitBlt(hDC, nCol, nRow, width, height, image.hdc(), 0, 0, SRCINVERT);
    BitBlt(hDC, nCol, nRow, width, height, mask.hdc(), 0, 0, SRCAND);
    BitBlt(hDC, nCol, nRow, width, height, image.hdc(), 0, 0, SRCINVERT);
    SetBkColor(hDC, back);
    SetTextColor(hDC, fore);
  }
  if (hPalette) SelectPalette(hDC, previousPalette, FALSE);
  return true;
}

HBITMAP LoadBitmapByName(const std::string& cName) {
  if (cName.empty()) return nullptr;
  const DWORD attributes = GetFileAttributesA(cName.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    if (HANDLE image = LoadImageA(nullptr, cName.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)) {
      return static_cast<HBITMAP>(image);
    }
  }
  return static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), cName.c_str(), IMAGE_BITMAP, 0, 0, 0));
}

bool DRAWSTATE(HDC hDC, HBRUSH hBrush, LPARAM hData, int nX, int nY, int nWidth, int nHeight,
               UINT nFlags) {
  return DrawStateA(hDC, hBrush, nullptr, hData, 0, nX, nY, nWidth, nHeight, nFlags) != FALSE;
}

}  // namespace window
