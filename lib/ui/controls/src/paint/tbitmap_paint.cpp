// Drawing bitmaps: plain, stretched and masked.
#include "controls/tbitmap_paint.h"

#include "kit/gdi_object.h"
#include "kit/paint_scope.h"
#include "kit/dc_scopes.h"

namespace controls {

kit::Answer DisplayThroughPaint(window::TWindow& oCtrl) {
  {
    const kit::PaintScope paint(oCtrl.hWnd, &oCtrl.cPS);
    oCtrl.hDC = paint.hdc();
    oCtrl.Paint();
  }
  oCtrl.hDC = nullptr;
  return kit::Answer::Number(0);
}

SIZE BitmapSize(HBITMAP hBitmap) {
  BITMAP info{};
  if (!hBitmap || !GetObjectA(hBitmap, sizeof info, &info)) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

void DrawBitmap(HDC hDC, HBITMAP hBitmap, int nX, int nY, int nWidth, int nHeight) {
  const SIZE size = BitmapSize(hBitmap);
  if (size.cx == 0) return;
  const kit::MemoryDC source(hDC, hBitmap);
  HDC hSource = source.hdc();
  const int w = nWidth ? nWidth : size.cx;
  const int h = nHeight ? nHeight : size.cy;
  if (w == size.cx && h == size.cy) {
    BitBlt(hDC, nX, nY, w, h, hSource, 0, 0, SRCCOPY);
  } else {
    const int mode = SetStretchBltMode(hDC, COLORONCOLOR);
    StretchBlt(hDC, nX, nY, w, h, hSource, 0, 0, size.cx, size.cy, SRCCOPY);
    SetStretchBltMode(hDC, mode);
  }
}

void DrawMasked(HDC hDC, HBITMAP hBitmap, int nX, int nY) {
  const SIZE size = BitmapSize(hBitmap);
  if (size.cx == 0) return;
  const kit::MemoryDC source(hDC, hBitmap);
  HDC hSource = source.hdc();
  // The mask: white where the picture has its corner colour, black elsewhere.
  {
    const kit::MemoryDC mask(hDC, CreateBitmap(size.cx, size.cy, 1, 1, nullptr),
                             kit::MemoryDC::Bitmap::Owned);
    HDC hMask = mask.hdc();
    SetBkColor(hSource, GetPixel(hSource, 0, 0));
    BitBlt(hMask, 0, 0, size.cx, size.cy, hSource, 0, 0, SRCCOPY);
    // destination ^ picture, cleared where the mask is black, ^ picture again: the picture where
    // the mask is black, the destination where it is white.
    const COLORREF text = SetTextColor(hDC, RGB(0, 0, 0));
    const COLORREF back = SetBkColor(hDC, RGB(255, 255, 255));
    BitBlt(hDC, nX, nY, size.cx, size.cy, hSource, 0, 0, SRCINVERT);
    BitBlt(hDC, nX, nY, size.cx, size.cy, hMask, 0, 0, SRCAND);
    BitBlt(hDC, nX, nY, size.cx, size.cy, hSource, 0, 0, SRCINVERT);
    SetTextColor(hDC, text);
    SetBkColor(hDC, back);
  }
}

}  // namespace controls
