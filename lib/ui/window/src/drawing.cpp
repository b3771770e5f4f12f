/*
 * Draws with plain GDI on a device context the caller supplies: solid fills, boxes, gradients and
 * arrow buttons, with small queries on bitmaps, fonts and regions beside them. FillRectOpaque is
 * the filler under FILLSOLIDRECT, DEGRADASO, VERTICALGRADIENT and WSAYRECT, while the local
 * Polyline draws the outlines and arrows. Pens and brushes made for one call sit in owning locals,
 * and their selection is declared after them so that it is destroyed first. Brushes, fonts,
 * regions and bitmaps that are returned pass to the caller, who must delete them. Separate
 * coordinates come as top, left, bottom, right, whereas GDI takes left first.
 */
#include "window/drawing.h"

#include <algorithm>
#include <array>

#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"

namespace window {
namespace {

// LineTo leaves out the end point of a segment, which the next segment then paints as its start.
// The last point of the list therefore stays unpainted unless the path closes on its first. The
// list must hold at least one point, as the first is read without a check.
void Polyline(HDC hDC, std::initializer_list<POINT> points) {
  auto it = points.begin();
  MoveToEx(hDC, it->x, it->y, nullptr);
  for (++it; it != points.end(); ++it) LineTo(hDC, it->x, it->y);
}

// Paints one stepped-gradient band with a solid brush and no outline; the null pen leaves the
// right and bottom pixel out, so the band is given one pixel more.
void PaintBand(HDC hDC, int left, int top, int right, int bottom, Colour colour) {
  const kit::OwnedBrush brush(CreateSolidBrush(colour));
  const kit::SelectedObject b(hDC, brush.get());
  const kit::SelectedObject p(hDC, GetStockObject(NULL_PEN));
  Rectangle(hDC, left, top, right + 1, bottom + 1);
}

void SteppedGradient(HDC hDC, const kit::TRect& r, Colour from, Colour to, int steps,
                     bool vertical) {
  const int extent = vertical ? r.nBottom - r.nTop : r.nRight - r.nLeft;
  const int origin = vertical ? r.nTop : r.nLeft;
  // The band count is held to the width in both directions.
  for (const GradientBand& band :
       SteppedGradientBands(from, to, origin, extent, steps, r.nRight - r.nLeft)) {
    if (vertical) {
      PaintBand(hDC, r.nLeft, band.nStart, r.nRight, band.nEnd, band.nColor);
    } else {
      PaintBand(hDC, band.nStart, r.nTop, band.nEnd, r.nBottom, band.nColor);
    }
  }
}

// It hides the GDI function of the same name, hence the leading :: in the call below.
void Ellipse(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, Colour pen, Colour fill) {
  const kit::OwnedPen hPen(CreatePen(PS_SOLID, 1, pen));
  const kit::OwnedBrush hBrush(CreateSolidBrush(fill));
  const kit::SelectedObject p(hDC, hPen.get());
  const kit::SelectedObject b(hDC, hBrush.get());
  ::Ellipse(hDC, nLeft, nTop, nRight, nBottom);
}

}  // namespace

void FillRectOpaque(HDC hDC, const RECT& rect, Colour nColor) {
  const COLORREF previous = SetBkColor(hDC, nColor);
  // With ETO_OPAQUE and no characters the call only fills the rectangle with the background
  // colour, so no brush has to be made. The right column and bottom row of the RECT are left out.
  ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  SetBkColor(hDC, previous);
}

void FILLSOLIDRECT(HDC hDC, const kit::TRect& aRect, Colour nColor,
                   std::optional<Colour> nBorderColor) {
  FillRectOpaque(hDC, aRect.ToRECT(), nColor);
  if (!nBorderColor) return;
  const kit::OwnedPen pen(CreatePen(PS_SOLID, 1, *nBorderColor));
  const kit::SelectedObject p(hDC, pen.get());
  const int l = aRect.nLeft, t = aRect.nTop, r = aRect.nRight - 3, b = aRect.nBottom;
  Polyline(hDC, {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
}

// The hollow brush keeps the inside untouched. Rectangle puts the far edges at nRight - 1 and
// nBottom - 1.
void BOXEX(HDC hDC, const kit::TRect& aRect, std::optional<Colour> nColor) {
  const kit::SelectedObject b(hDC, GetStockObject(HOLLOW_BRUSH));
  const kit::OwnedPen pen(nColor ? CreatePen(PS_SOLID, 1, *nColor) : nullptr);
  // Without a colour the pen already in the context is selected again, so the box is drawn with
  // the caller's pen.
  const kit::SelectedObject p(
      hDC, pen.get() ? static_cast<HGDIOBJ>(pen.get()) : GetCurrentObject(hDC, OBJ_PEN));
  Rectangle(hDC, aRect.nLeft, aRect.nTop, aRect.nRight, aRect.nBottom);
}

void BOX(HDC hDC, const kit::TRect& aRect, Colour nColor, std::optional<int> nPenStyle) {
  // Width 0 gives a one-pixel pen; the dashed and dotted styles need that, as CreatePen makes
  // wider ones solid.
  const kit::OwnedPen pen(nPenStyle ? CreatePen(*nPenStyle, 0, nColor)
                                    : CreatePen(PS_SOLID, 1, nColor));
  const kit::SelectedObject p(hDC, pen.get());
  const int l = aRect.nLeft, t = aRect.nTop, r = aRect.nRight, b = aRect.nBottom;
  // The path paints nRight and nBottom themselves: from nLeft 0 to nRight 10 it covers columns 0
  // to 10, where BOXEX stops at 9.
  Polyline(hDC, {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
}

void WNDBOXQZ(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, HPEN hPen) {
  const kit::SelectedObject p(hDC, hPen);
  Polyline(hDC, {{nLeft, nBottom}, {nLeft, nTop}, {nRight, nTop}});
  // Ending one pixel above nTop makes the line paint the corner at nRight, nTop, which the first
  // path left out as its end point.
  Polyline(hDC, {{nLeft, nBottom}, {nRight, nBottom}, {nRight, nTop - 1}});
}

void FRAMEDOTEX(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, HBRUSH hBrush) {
  const kit::SelectedObject b(hDC, hBrush);
  UnrealizeObject(hBrush);
  const RECT rect{nLeft, nTop, nRight, nBottom};
  FrameRect(hDC, &rect, hBrush);
}

HBRUSH CREATEDOTTEDBRUSH() {
  const kit::WindowDC screen(nullptr);
  const kit::OwnedBitmap bitmap(CreateCompatibleBitmap(screen.hdc(), 2, 2));
  {
    // The memory context lives only in this block, so the bitmap is no longer in use by it when
    // the brush is made.
    const kit::MemoryDC memory(screen.hdc(), bitmap.get());
    // Equal colours lie on the diagonals, which tiles into a checkerboard of single pixels.
    SetPixel(memory.hdc(), 0, 0, 0xA19D9D);
    SetPixel(memory.hdc(), 1, 0, 0xFFFFFF);
    SetPixel(memory.hdc(), 0, 1, 0xFFFFFF);
    SetPixel(memory.hdc(), 1, 1, 0xA19D9D);
  }
  // The brush keeps its own copy of the pattern, so the bitmap can go when the function returns.
  return CreatePatternBrush(bitmap.get());
}

void SETBRUSHORG(HDC hDC, HBRUSH hBrush, int nX, int nY) {
  UnrealizeObject(hBrush);
  // The former origin is not handed back, so a caller who needs it must read it beforehand.
  SetBrushOrgEx(hDC, nX, nY, nullptr);
}

void VGRADIENTFILL(HDC hDC, const kit::TRect& aRect, Colour nColorFrom, Colour nColorTo,
                   int nSteps) {
  SteppedGradient(hDC, aRect, nColorFrom, nColorTo, nSteps, true);
}

void HGRADIENTFILL(HDC hDC, const kit::TRect& aRect, Colour nColorFrom, Colour nColorTo,
                   int nSteps) {
  SteppedGradient(hDC, aRect, nColorFrom, nColorTo, nSteps, false);
}

void DEGRADASO(HDC hDC, const kit::TRect& aRect, Colour nColorFrom, Colour nColorTo,
               bool lVertical) {
  constexpr int kMaxBands = 150;
  const int extent = lVertical ? aRect.nHeight() : aRect.nWidth();
  const int origin = lVertical ? aRect.nTop : aRect.nLeft;
  // At most one band per pixel and never above the limit: a height of 40 asks for 40 steps, a
  // height of 300 for 150.
  const int steps = std::min(extent, kMaxBands);
  const int edge = origin + extent;
  for (const GradientBand& band :
       SteppedGradientBands(nColorFrom, nColorTo, origin, extent, steps, steps)) {
    // Each band reaches one pixel into the next, which then paints over it, so rounding leaves no
    // gap; the cut at the edge keeps the last one inside the rectangle.
    const int end = std::min(band.nEnd + 1, edge);
    const RECT r = lVertical ? RECT{aRect.nLeft, band.nStart, aRect.nRight, end}
                             : RECT{band.nStart, aRect.nTop, end, aRect.nBottom};
    FillRectOpaque(hDC, r, band.nColor);
  }
}

void VERTICALGRADIENT(HDC hDC, const kit::TRect& aRect, Colour nColorFrom, Colour nColorTo,
                      bool lGamma, double nGamma) {
  const std::vector<Colour> rows =
      VerticalGradientRows(nColorFrom, nColorTo, aRect.nHeight(), lGamma, nGamma);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int top = aRect.nTop + static_cast<int>(i) + 1;
    FillRectOpaque(hDC, RECT{aRect.nLeft, top, aRect.nRight, top + 1}, rows[i]);
  }
}

namespace {

// A circle button with a double chevron: four polylines of three points, given as offsets from
// the centre.
using Chevron = std::array<std::array<POINT, 3>, 4>;

void CircleArrow(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, Colour nPenColor,
                 Colour nFillColor, const Chevron& lines) {
  Ellipse(hDC, nTop, nLeft, nBottom, nRight, nPenColor, nFillColor);
  // Integer division drops the half pixel: nLeft 10 and nRight 27 give a centre column of 18.
  const int x = nLeft + (nRight - nLeft) / 2, y = nTop + (nBottom - nTop) / 2;
  const kit::OwnedPen pen(CreatePen(PS_SOLID, 1, nPenColor));
  const kit::SelectedObject p(hDC, pen.get());
  for (const auto& line : lines) {
    Polyline(hDC, {{x + line[0].x, y + line[0].y},
                   {x + line[1].x, y + line[1].y},
                   {x + line[2].x, y + line[2].y}});
  }
}

}  // namespace

void ARROWDOWN(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, Colour nPenColor,
               Colour nFillColor) {
  // The right arms are one pixel longer than the left ones because the end point is not painted:
  // from -3 to 4 the visible columns are -3 to 3, even on both sides. The second line of each pair
  // thickens the first.
  static constexpr Chevron kDown{{{{{-3, -3}, {0, 0}, {4, -4}}},
                                  {{{-2, -3}, {0, -1}, {3, -4}}},
                                  {{{-3, 1}, {0, 4}, {4, 0}}},
                                  {{{-2, 1}, {0, 3}, {3, 0}}}}};
  CircleArrow(hDC, nTop, nLeft, nBottom, nRight, nPenColor, nFillColor, kDown);
}

void ARROWUP(HDC hDC, int nTop, int nLeft, int nBottom, int nRight, Colour nPenColor,
             Colour nFillColor) {
  static constexpr Chevron kUp{{{{{-3, -1}, {0, -4}, {4, 0}}},
                                {{{-2, -1}, {0, -3}, {3, 0}}},
                                {{{-3, 3}, {0, 0}, {4, 4}}},
                                {{{-2, 3}, {0, 1}, {3, 4}}}}};
  CircleArrow(hDC, nTop, nLeft, nBottom, nRight, nPenColor, nFillColor, kUp);
}

bool DRAWEDGE(HDC hDC, const kit::TRect& aRect, UINT nEdge, UINT nFlags) {
  // DrawEdge may shrink the rectangle it is given when the flags ask for it, so it works on a copy
  // and aRect keeps its values.
  RECT r = aRect.ToRECT();
  return DrawEdge(hDC, &r, nEdge, nFlags) != FALSE;
}

bool DRAWFRAMECONTROL(HDC hDC, const kit::TRect& aRect, UINT nType, UINT nState) {
  RECT r = aRect.ToRECT();
  return DrawFrameControl(hDC, &r, nType, nState) != FALSE;
}

bool PTINRECT(int nRow, int nCol, const kit::TRect& aRect) {
  const RECT r = aRect.ToRECT();
  // The row is the y and the column the x; points on the right or bottom edge count as outside.
  return PtInRect(&r, POINT{nCol, nRow}) != FALSE;
}

int C5EXCLUDECLIPRECT(HDC hDC, int nTop, int nLeft, int nBottom, int nRight) {
  return ExcludeClipRect(hDC, nLeft, nTop, nRight, nBottom);
}

HRGN GETTEXTRGN(HRGN hRgn) {
  // The box starts at zero, so a region that cannot be read gives an empty rectangle. The result
  // is a new region, and hRgn is left as it was.
  RECT box{};
  GetRgnBox(hRgn, &box);
  return CreateRectRgnIndirect(&box);
}

int BMPWIDTH(HBITMAP hBitmap) {
  BITMAP bm{};
  // GetObjectA returns 0 for a handle it cannot read, which becomes a width of 0; BMPHEIGHT does
  // the same.
  return GetObjectA(hBitmap, sizeof bm, &bm) ? bm.bmWidth : 0;
}

int BMPHEIGHT(HBITMAP hBitmap) {
  BITMAP bm{};
  return GetObjectA(hBitmap, sizeof bm, &bm) ? bm.bmHeight : 0;
}

HBITMAP CreateDib32(int nWidth, int nHeight, uint32_t** pBits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = nWidth;
  // A negative height stores the top row first. With 32 bits a pixel the rows have no padding, so
  // pixel x, y is at index y * nWidth + x.
  info.bmiHeader.biHeight = -nHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The pixels belong to the bitmap and are valid only until it is deleted; pBits may be null when
  // they are not wanted.
  if (pBits) *pBits = static_cast<uint32_t*>(bits);
  return bitmap;
}

int GETFONTHEIGHT(HFONT hFont) {
  LOGFONTA lf{};
  // The sign is kept: a negative height measures the characters, a positive one the cell.
  return GetObjectA(hFont, sizeof lf, &lf) ? lf.lfHeight : 0;
}

int GETTEXTHEIGHT2(HDC hDC) {
  TEXTMETRICA tm{};
  // Measures the font now selected in the context, so the caller must select the right one first.
  return GetTextMetricsA(hDC, &tm) ? tm.tmHeight : 0;
}

HFONT CREATECAPTIONFONT() {
  NONCLIENTMETRICSA metrics{};
  // The size must be set before the call, since Windows uses it to tell which form of the
  // structure it is filling.
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    return nullptr;
  }
  return CreateFontIndirectA(&metrics.lfCaptionFont);
}

int SCROLLWINDOWEX(HWND hWnd, int nDx, int nDy, const kit::TRect& aRect) {
  const RECT r = aRect.ToRECT();
  // SW_INVALIDATE marks the uncovered strip for repainting, so the new content appears with the
  // next paint.
  return ScrollWindowEx(hWnd, nDx, nDy, &r, nullptr, nullptr, nullptr, SW_INVALIDATE);
}

// The request serves for one WM_MOUSELEAVE only and must be made again when the mouse comes back.
bool STARTTRACKMOUSELEAVE(HWND hWnd) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = hWnd;
  return TrackMouseEvent(&track) != FALSE;
}

DrawItemInfo GETDRAWISR(const DRAWITEMSTRUCT* p) {
  return {p->CtlType,   p->CtlID,    p->itemID, p->itemAction,
          p->itemState, p->hwndItem, p->hDC,    kit::TRect::FromRECT(p->rcItem),
          p->itemData};
}

MeasureItemInfo GETMEAUSUR(const MEASUREITEMSTRUCT* p) {
  return {p->CtlType, p->CtlID, p->itemID, p->itemWidth, p->itemHeight, p->itemData};
}

// Windows reads the size back from this structure, so it has to be changed while WM_MEASUREITEM is
// being handled.
void CHGMENUMEA(MEASUREITEMSTRUCT* pMeasureItem, UINT nWidth, UINT nHeight) {
  pMeasureItem->itemWidth = nWidth;
  pMeasureItem->itemHeight = nHeight;
}

void WSAYRECT(HDC hDC, int nRow, int nCol, int nWidth, const std::string& cText, COLORREF nClrFore,
              COLORREF nClrBack, HFONT hFont) {
  // The font goes in before the metrics are read, as the height of the box depends on it.
  const kit::SelectedObject font(hDC, hFont);
  TEXTMETRICA tm{};
  GetTextMetricsA(hDC, &tm);
  // The four extra pixels are two above and two below the text: a font 16 high gives a box 20
  // high, with 16 left inside.
  const kit::TRect box{nRow, nCol, nRow + tm.tmHeight + 4, nCol + nWidth};
  const RECT area = box.ToRECT();
  FillRectOpaque(hDC, area, nClrBack);
  // BOX paints its far edges, so one is taken off to keep the frame within the filled area.
  BOX(hDC, {box.nTop, box.nLeft, box.nBottom - 1, box.nRight - 1}, nClrFore);
  const COLORREF previousFore = SetTextColor(hDC, nClrFore);
  const int previousMode = SetBkMode(hDC, TRANSPARENT);
  RECT inside{area.left + 2, area.top + 2, area.right - 2, area.bottom - 2};
  // The length is passed explicitly, and DT_NOPREFIX draws an ampersand as it stands instead of
  // underlining the next letter.
  DrawTextA(hDC, cText.data(), static_cast<int>(cText.size()), &inside,
            DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  SetBkMode(hDC, previousMode);
  SetTextColor(hDC, previousFore);
}

}  // namespace window
