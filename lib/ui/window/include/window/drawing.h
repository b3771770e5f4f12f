// The drawing layer: small stateless functions over GDI that the painters call. Rectangles are
// kit::TRect {top, left, bottom, right} in pixels; colours 0x00BBGGRR. They answer what Win32
// answers and raise nothing; a zero handle makes the GDI call fail silently.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "kit/rect.h"
#include "window/colour_maths.h"

namespace window {

// Fills the RECT opaquely with the colour (ExtTextOut); the DC's background colour is restored.
void FillRectOpaque(HDC hDC, const RECT& rect, Colour nColor);
// Fills the rectangle; with a border colour also the outline through (left, top),
// (right - 3, top), (right - 3, bottom), (left, bottom), (left, top).
void FILLSOLIDRECT(HDC hDC, const kit::TRect& aRect, Colour nColor,
                   std::optional<Colour> nBorderColor = std::nullopt);
// Rectangle outline with a hollow brush: a 1-pixel pen of the colour, else the DC's pen.
void BOXEX(HDC hDC, const kit::TRect& aRect, std::optional<Colour> nColor = std::nullopt);
// Outline as four lines (left, top) -> (right, top) -> (right, bottom) -> (left, bottom) ->
// (left, top): a solid 1-pixel pen of the colour, or a pen of the style and width 0.
void BOX(HDC hDC, const kit::TRect& aRect, Colour nColor, std::optional<int> nPenStyle = {});
// The four sides with the pen: left bottom-up, top rightwards, bottom rightwards, right
// bottom-up to one pixel above the top.
void WNDBOXQZ(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, HPEN hPen);
// FrameRect with the brush, its pattern starting at the DC origin.
void FRAMEDOTEX(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, HBRUSH hBrush);
// A pattern brush, white with (0, 0) and (1, 1) in 0xA19D9D; the caller deletes it.
HBRUSH CREATEDOTTEDBRUSH();
// Unrealises the brush and sets the DC's brush origin.
void SETBRUSHORG(HDC hDC, HBRUSH hBrush, int nX, int nY);

// Stepped gradients: top to bottom (V) or left to right (H) in nSteps bands.
void VGRADIENTFILL(HDC hDC, const kit::TRect& aRect, Colour nColorFrom, Colour nColorTo,
                   int nSteps);
void HGRADIENTFILL(HDC hDC, const kit::TRect& aRect, Colour nColorFrom, Colour nColorTo,
                   int nSteps);
// One band per pixel, at most 150, each filled opaquely.
void DEGRADASO(HDC hDC, const kit::TRect& aRect, Colour nColorFrom, Colour nColorTo,
               bool lVertical);
// One colour per row top + 1 ... bottom - 1 (the row at top is not painted).
void VERTICALGRADIENT(HDC hDC, const kit::TRect& aRect, Colour nColorFrom, Colour nColorTo,
                      bool lGamma = false, double nGamma = 1);

// A circle button with a double chevron pointing down or up.
void ARROWDOWN(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, Colour nPenColor,
               Colour nFillColor);
void ARROWUP(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, Colour nPenColor,
             Colour nFillColor);

// Repaints what the rectangle shows in the disabled, engraved look; the area of the copy at
// (left + 3, top + 3) becomes nColor.
void RECTDISABLE(HDC hDC, const kit::TRect& aRect, Colour nColor);

// The pushed-in and the loose pin, 16 x 15; the caller deletes the bitmap.
HBITMAP BMPPINON();
HBITMAP BMPPINOFF();

// Draws the bitmap with its top-left corner at (x = nCol, y = nRow), stretched to nWidth x
// nHeight (0: the bitmap's own size), the palette selected and realised when given. Pixels of
// the transparent colour leave what was there (unset: the bitmap is drawn opaque). False when
// the bitmap cannot be drawn (no handle).
bool PALBMPDRAW(HDC hDC, int nRow, int nCol, HBITMAP hBitmap, HPALETTE hPalette = nullptr,
                int nWidth = 0, int nHeight = 0,
                std::optional<COLORREF> nClrTransparent = std::nullopt);
// Loads a bitmap from the file of that name when it exists, else from the program's bitmap
// resource of that name; nullptr when neither gives one. The caller deletes it.
HBITMAP LoadBitmapByName(const std::string& cName);
// Framed text: the box (nRow, nCol) nWidth pixels wide and the font's line height + 4 high,
// filled with nClrBack and outlined in nClrFore, with the text in nClrFore 2 pixels inside,
// clipped to the box. The DC's colours, mode and font are restored.
void WSAYRECT(HDC hDC, int nRow, int nCol, int nWidth, const std::string& cText, COLORREF nClrFore,
              COLORREF nClrBack, HFONT hFont = nullptr);

inline HDC CREATECOMPATIBLEDC(HDC hDC) { return CreateCompatibleDC(hDC); }
inline HDC COMPATDC(HDC hDC) { return CreateCompatibleDC(hDC); }
inline HBITMAP CREATECOMPATIBLEBITMAP(HDC hDC, int nWidth, int nHeight) {
  return CreateCompatibleBitmap(hDC, nWidth, nHeight);
}
inline HBITMAP COMPATBMP(HDC hDC, int nWidth, int nHeight) {
  return CreateCompatibleBitmap(hDC, nWidth, nHeight);
}
// StretchBlt (the longer name STRETCHBLT is taken by a Windows header macro).
inline bool STRETCHBL(HDC hDCDest, int nX, int nY, int nWidth, int nHeight, HDC hDCSrc, int nXSrc,
                      int nYSrc, int nWidthSrc, int nHeightSrc, DWORD nRop) {
  return StretchBlt(hDCDest, nX, nY, nWidth, nHeight, hDCSrc, nXSrc, nYSrc, nWidthSrc, nHeightSrc,
                    nRop) != FALSE;
}
// DrawStateA without output callback.
bool DRAWSTATE(HDC hDC, HBRUSH hBrush, LPARAM hData, int nX, int nY, int nWidth, int nHeight,
               UINT nFlags);

bool DRAWEDGE(HDC hDC, const kit::TRect& aRect, UINT nEdge, UINT nFlags);
bool DRAWFRAMECONTROL(HDC hDC, const kit::TRect& aRect, UINT nType, UINT nState);
// PtInRect with the point (x = column, y = row).
bool PTINRECT(int nRow, int nCol, const kit::TRect& aRect);
int C5EXCLUDECLIPRECT(HDC hDC, int nTop, int nLeft, int nBottom, int nRight);
// A new rectangular region equal to the region's bounding box; the caller deletes it.
HRGN GETTEXTRGN(HRGN hRgn);
int BMPWIDTH(HBITMAP hBitmap);
int BMPHEIGHT(HBITMAP hBitmap);
// A top-down 32-bit DIB section (0x00RRGGBB pixels row by row); its bits in *pBits.
HBITMAP CreateDib32(int nWidth, int nHeight, uint32_t** pBits);
int GETFONTHEIGHT(HFONT hFont);  // the font's lfHeight
int GETTEXTHEIGHT2(HDC hDC);     // tmHeight of the DC's current font
HFONT CREATECAPTIONFONT();       // the system's caption font; the caller deletes it
// ScrollWindowEx of the rectangle with SW_INVALIDATE.
int SCROLLWINDOWEX(HWND hWnd, int nDx, int nDy, const kit::TRect& aRect);
// Asks Windows for one WM_MOUSELEAVE.
bool STARTTRACKMOUSELEAVE(HWND hWnd);

// The owner-draw structures read as the painters use them.
struct DrawItemInfo {
  UINT nCtlType = 0, nCtlId = 0, nItemId = 0, nItemAction = 0, nItemState = 0;
  HWND hWndItem = nullptr;
  HDC hDC = nullptr;
  kit::TRect rect;
  ULONG_PTR nItemData = 0;
};
DrawItemInfo GETDRAWISR(const DRAWITEMSTRUCT* pDrawItem);
struct MeasureItemInfo {
  UINT nCtlType = 0, nCtlId = 0, nItemId = 0, nItemWidth = 0, nItemHeight = 0;
  ULONG_PTR nItemData = 0;
};
MeasureItemInfo GETMEAUSUR(const MEASUREITEMSTRUCT* pMeasureItem);
void CHGMENUMEA(MEASUREITEMSTRUCT* pMeasureItem, UINT nWidth, UINT nHeight);

}  // namespace window
