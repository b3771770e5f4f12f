// The column browse's cell painter and row geometry.
#include "controls/cell_paint.h"

#include <algorithm>

#include "controls/browse_bitmaps.h"
#include "controls/row_paint.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "window/drawing.h"

namespace controls {
namespace {

// Paints one cell of the column browse and answers questions about its rows: which row a pixel is
// in, how many fit, where a cell lies, how the rows scroll. TCROWHEIGHT is the shared measure, so
// painting, hit testing and scrolling agree only when callers pass the same font and nHLine.
// TCDRAWCELL fills the background, then draws the content, then the grid lines over both. Row 0 is
// the header, and a row's top is its number times the height.
void Line(HDC hDC, std::initializer_list<POINT> points) {
  const POINT* first = points.begin();
  MoveToEx(hDC, first->x, first->y, nullptr);
  for (const POINT* p = first + 1; p != points.end(); ++p) LineTo(hDC, p->x, p->y);
}

// Draws the slot {index, width, height} of the 32-pixel strip centred in the cell, its corner
// colour turned into the cell's background.
void DrawStripSlot(HDC hDC, HBITMAP hStrip, const xb::Array& entry, const RECT& cell,
                   COLORREF nClrBack) {
  if (hStrip == nullptr || entry.empty() || !entry[0].IsNumber()) return;
  const int index = static_cast<int>(entry[0].AsNumber());
  const int width =
      entry.size() > 1 && entry[1].IsNumber() ? static_cast<int>(entry[1].AsNumber()) : 32;
  const int height =
      entry.size() > 2 && entry[2].IsNumber() ? static_cast<int>(entry[2].AsNumber()) : 32;
  BITMAP info{};
  if (index < 1 || width < 1 || height < 1 || GetObjectA(hStrip, sizeof(info), &info) == 0) return;
  // Slots count from 1 and start one pixel in: slot 1 at x = 1, slot 2 at 2 * 32 - 31 = 33. A
  // 32-pixel slot 2 therefore needs a strip at least 65 pixels wide, or nothing is drawn.
  const int x = index * 32 - 31;
  if (x + width > info.bmWidth || height > info.bmHeight) return;
  const kit::MemoryDC strip(hDC, hStrip);
  // The slot is recoloured in a copy, so the shared strip keeps its own background for the next
  // cell.
  const kit::MemoryDC work(hDC, width, height);
  BitBlt(work.hdc(), 0, 0, width, height, strip.hdc(), x, 0, SRCCOPY);
  {
    const kit::OwnedBrush hBack(CreateSolidBrush(nClrBack));
    const kit::SelectedObject brush(work.hdc(), hBack);
    // The fill spreads from the top left pixel over connected pixels of its colour; an area of
    // that colour enclosed by the picture stays as it is.
    ExtFloodFill(work.hdc(), 0, 0, GetPixel(work.hdc(), 0, 0), FLOODFILLSURFACE);
  }
  const kit::SavedDC saved(hDC);
  IntersectClipRect(hDC, cell.left, cell.top, cell.right, cell.bottom);
  BitBlt(hDC, cell.left + (cell.right - cell.left - width) / 2,
         cell.top + (cell.bottom - cell.top - height) / 2, width, height, work.hdc(), 0, 0,
         SRCCOPY);
}

// The kind of content follows from nBitmap and then from the value's type: text, a number taken as
// a bitmap handle, an array of under four entries as a strip slot, a longer array as a bitmap
// cell. Other values leave the background bare.
void DrawContent(const CellPaintArgs& a, HDC hDC, const RECT& content, const RECT& cell) {
  if (a.nBitmap == kCellText) {
    RECT text = content;
    if (a.nRow > 0) OffsetRect(&text, 0, 1);
    const std::string value = a.xValue.IsText() ? a.xValue.AsText() : CellText(a.xValue);
    const UINT align = a.nAlign == 1 ? DT_RIGHT : a.nAlign == 2 ? DT_CENTER : DT_LEFT;
    SetTextColor(hDC, a.nClrFore);
    SetBkMode(hDC, TRANSPARENT);
    DrawTextA(hDC, value.c_str(), static_cast<int>(value.size()), &text,
              align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  if (a.xValue.IsNumber()) {
    window::FillRectOpaque(hDC, cell, a.nClrBack);
    auto hBitmap = reinterpret_cast<HBITMAP>(static_cast<intptr_t>(a.xValue.AsNumber()));
    BITMAP info{};
    // GetObjectA fails for a handle that is not a live bitmap, and the cell then stays blank. The
    // bitmap is not deleted here.
    if (hBitmap != nullptr && GetObjectA(hBitmap, sizeof(info), &info) != 0) {
      DrawMaskedBitmap(hDC, hBitmap, content.left, content.top);
    }
    return;
  }
  if (!a.xValue.IsArray()) return;
  const xb::Array& entry = *a.xValue.AsArray();
  if (entry.size() < 4) {
    DrawStripSlot(hDC, a.xCache, entry, content, a.nClrBack);
  } else {
    const kit::SavedDC saved(hDC);
    IntersectClipRect(hDC, content.left, content.top, content.right, content.bottom);
    DrawBitmapCell(hDC, a.xValue, content);
  }
}

// The grid's right and bottom are the last pixels to be drawn, not one past them as FrameRect
// expects; hence the + 1 in the dotted frame.
void DrawGrid(const CellPaintArgs& a, HDC hDC, RECT grid) {
  if (a.nLineStyle == kGrid3D) {
    const kit::OwnedPen shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    const kit::OwnedPen light(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
    {
      const kit::SelectedObject pen(hDC, shadow);
      // LineTo leaves out its end point, so the line runs to top - 1 to include the corner pixel.
      Line(hDC, {{grid.left, grid.bottom}, {grid.right, grid.bottom}, {grid.right, grid.top - 1}});
    }
    {
      const kit::SelectedObject pen(hDC, light);
      Line(hDC, {{grid.right, grid.top}, {grid.left, grid.top}, {grid.left, grid.bottom}});
    }
  } else if (a.nLineStyle == kGridBlack || a.nLineStyle == kGridShadow) {
    // The frame grows one pixel down and left to fall on the neighbours' lines. At left 0 it
    // stays, or the line would leave the client area.
    grid.bottom += 1;
    if (grid.left != 0) grid.left -= 1;
    const kit::OwnedPen own(a.nLineStyle == kGridShadow
                                ? CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW))
                                : nullptr);
    {
      // The stock pen serves the black grid and needs no deleting; only the shadow pen is owned.
      const kit::SelectedObject pen(hDC, own ? own.get() : GetStockObject(BLACK_PEN));
      Line(hDC, {{grid.left, grid.bottom},
                 {grid.right, grid.bottom},
                 {grid.right, grid.top},
                 {grid.left, grid.top},
                 {grid.left, grid.bottom}});
    }
  } else if (a.nLineStyle == kGridDotted) {
    const kit::OwnedBrush dotted(window::CREATEDOTTEDBRUSH());
    // A monochrome pattern brush is drawn in the DC's text and background colours, so both are set
    // for the frame and then put back.
    const COLORREF oldText = SetTextColor(hDC, RGB(0, 0, 0));
    const COLORREF oldBk = SetBkColor(hDC, a.nClrBack);
    RECT frame{grid.left, grid.top, grid.right + 1, grid.bottom + 1};
    FrameRect(hDC, &frame, dotted);
    SetTextColor(hDC, oldText);
    SetBkColor(hDC, oldBk);
  }
  // The header gets this black frame on top of the lines of its style, even when the style draws
  // none.
  if (a.nRow == 0) {
    const kit::SelectedObject pen(hDC, GetStockObject(BLACK_PEN));
    Line(hDC, {{grid.left - 1, grid.top - 1},
               {grid.right, grid.top - 1},
               {grid.right, grid.bottom},
               {grid.left - 1, grid.bottom},
               {grid.left - 1, grid.top - 1}});
  }
}

}  // namespace

int TCROWHEIGHT(HWND hWnd, HDC hDC, HFONT hFont, int nHLine) {
  const kit::WindowDC dc(hWnd, hDC);
  const kit::SelectedObject font(dc.hdc(), hFont);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc.hdc(), &tm);
  // With a text height of 16 and nHLine 1 a row is 18 pixels. The minimum of 1 protects the
  // divisions in NTCWROW and NWROWS.
  return std::max<int>(tm.tmHeight + nHLine + 1, 1);
}

void TCDRAWCELL(const CellPaintArgs& a) {
  const kit::WindowDC dc(a.hWnd, a.hDC);
  HDC hDC = dc.hdc();
  const kit::SelectedObject font(hDC, a.hFont);
  // The cell's font is already selected in this DC, so none is passed for measuring.
  const int h = TCROWHEIGHT(a.hWnd, hDC, nullptr, a.nHLine);
  RECT client{};
  GetClientRect(a.hWnd, &client);
  const int top = a.nRow * h;
  const int bottom = top + h;
  // Only whole rows are drawn: with rows of 18 in a client height of 100, row 4 ends at 90 and is
  // painted, row 5 would end at 108 and is skipped.
  if (bottom <= client.bottom && a.nCol >= 0 && a.nCol < client.right) {
    int right = a.nCol + a.nWidth;
    if (a.nWidth == -1 || right > client.right) right = client.right;
    // For nCol 10 and width 50, right is 60: the background covers 10 to 62, the content 12 to 58,
    // and the grid gets 10 to 59.
    RECT cell{a.nCol, top, right + 2, bottom};
    const COLORREF oldBk = SetBkColor(hDC, a.nClrBack);
    // Empty text with ETO_OPAQUE just fills the rectangle in the background colour, with no brush
    // to create.
    ExtTextOutA(hDC, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &cell, "", 0, nullptr);
    SetBkColor(hDC, oldBk);
    const RECT content{cell.left + 2, cell.top, cell.right - 4, cell.bottom};
    const COLORREF oldText = GetTextColor(hDC);
    const int oldMode = GetBkMode(hDC);
    DrawContent(a, hDC, content, cell);
    SetTextColor(hDC, oldText);
    SetBkMode(hDC, oldMode);
    DrawGrid(a, hDC, RECT{a.nCol, top, right - 1, bottom - 1});
  }
}

int NTCWROW(HWND hWnd, HDC hDC, int nY, HFONT hFont, int nHLine) {
  return nY / TCROWHEIGHT(hWnd, hDC, hFont, nHLine);
}

std::array<int, 4> ATCBRWPOSRECT(HWND hWnd, int nRow, int nCol, int nWidth, HFONT hFont,
                                 int nHLine) {
  const int h = TCROWHEIGHT(hWnd, nullptr, hFont, nHLine);
  RECT win{};
  GetWindowRect(hWnd, &win);
  // One pixel below the row's top line; the result is in screen coordinates.
  const int top = win.top + nRow * h + 1;
  const int left = win.left + nCol;
  return {top, left, top + h, std::min<int>(left + nWidth, win.right - 18)};
}

int NWROWS(HWND hWnd, HFONT hFont, int nHLine) {
  RECT client{};
  GetClientRect(hWnd, &client);
  // The header counts as a row: a height of 100 with rows of 18 gives 5, that is the header and
  // four data rows.
  return client.bottom / TCROWHEIGHT(hWnd, nullptr, hFont, nHLine);
}

void TCBRWSCROLL(HWND hWnd, int nDirection, HFONT hFont, int nHLine) {
  const int h = TCROWHEIGHT(hWnd, nullptr, hFont, nHLine);
  RECT client{};
  GetClientRect(hWnd, &client);
  const int bottom = NWROWS(hWnd, hFont, nHLine) * h;
  if (bottom <= h) return;
  // Scrolled and clipped to the rows: the header stays where it is.
  const RECT rows{0, h, client.right, bottom};
  // A positive nDirection moves the rows up by that many row heights. The uncovered strip is only
  // invalidated, so its new rows appear at the next paint.
  ScrollWindowEx(hWnd, 0, -nDirection * h, &rows, &rows, nullptr, nullptr, SW_INVALIDATE);
}

}  // namespace controls
