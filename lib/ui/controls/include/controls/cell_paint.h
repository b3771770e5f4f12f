// The column browse's cell painter and its row geometry: one cell of a row (row 0 is the header)
// painted on a device context in one of four grid styles, with a text, a bitmap handle, a slot of
// the browse's bitmap strip or a bitmap descriptor; the row under a pixel, the screen rectangle
// of a cell, the rows that fit and the one-line scroll of the rows area.
#pragma once

#include <windows.h>

#include <array>

#include "xbase/value.h"

namespace controls {

// Line styles of the grid.
inline constexpr int kGridBlack = 1;   // black lines around each cell
inline constexpr int kGridShadow = 2;  // button-shadow lines around each cell
inline constexpr int kGrid3D = 3;      // shadow bottom-right, highlight top-left
inline constexpr int kGridDotted = 4;  // a dotted frame

// Cell contents.
inline constexpr int kCellText = 0;
inline constexpr int kCellBitmap = 1;     // own-coloured bitmap cell
inline constexpr int kCellBitmapLit = 2;  // bitmap cell of the selected row

// TCDRAWCELL's arguments. xValue is the text (kCellText), a bitmap handle (a number), or a cache
// entry: {slot, width, height} of the strip xCache, or a descriptor {..., name or id, kind}.
struct CellPaintArgs {
  HWND hWnd = nullptr;
  HDC hDC = nullptr;  // nullptr: a DC of the window for this call
  int nRow = 0;
  int nCol = 0;    // left pixel
  int nWidth = 0;  // -1: to the client's right edge
  xb::Value xValue;
  int nAlign = 0;  // 0 left, 1 right, 2 centre
  COLORREF nClrFore = 0, nClrBack = 0xFFFFFF;
  HFONT hFont = nullptr;
  int nBitmap = kCellText;
  int nLineStyle = 0;
  int nHLine = 0;
  HBITMAP xCache = nullptr;
};

// Paints one cell when its whole row fits in the client area and its left edge lies inside.
void TCDRAWCELL(const CellPaintArgs& args);

// The height of a row: the font's tmHeight + nHLine + 1.
int TCROWHEIGHT(HWND hWnd, HDC hDC, HFONT hFont, int nHLine);
// The row under the client pixel row nY (0: the header).
int NTCWROW(HWND hWnd, HDC hDC, int nY, HFONT hFont, int nHLine);
// The screen rectangle {top, left, bottom, right} of a cell, clear of the vertical scroll bar.
std::array<int, 4> ATCBRWPOSRECT(HWND hWnd, int nRow, int nCol, int nWidth, HFONT hFont,
                                 int nHLine);
// The rows (header included) that fit in the client area.
int NWROWS(HWND hWnd, HFONT hFont, int nHLine);
// Scrolls the rows under the header one line: 1 up (moving down the data), -1 down.
void TCBRWSCROLL(HWND hWnd, int nDirection, HFONT hFont, int nHLine);

}  // namespace controls
