// TCBrowse painting: headers, footers, rows and the selected row, cell by cell through TCDRAWCELL
// on the one DC of the paint.
#include <algorithm>

#include "base/program_hooks.h"
#include "controls/browse_bitmaps.h"
#include "controls/browse_dc.h"
#include "controls/browse_range.h"
#include "controls/cell_paint.h"
#include "controls/row_paint.h"
#include "controls/tcbrowse.h"
#include "kit/paint_scope.h"
#include "window/drawing.h"
#include "xbase/area_guard.h"
#include "xbase/picture.h"

namespace controls {

// Paints a column browse as separate cells, each handed to TCDRAWCELL with its value, colours and
// line style. Paint draws the headers, walks the source row by row through DrawLine, steps back to
// the selected row and draws it again with DrawSelect, then fills what is left below. Columns come
// from ShownColumns, whose nIndex counts from 1 while aColumns counts from 0. Row 0 is the header
// and nRowCount() + 1 the footer. Cell values come from the record the source stands on, so the
// source must be moved to a row's record before that row is drawn.
void TCBrowse::PaintCell(int nRow, const ShownColumn& at, const xb::Value& value, int nAlign,
                         COLORREF nFore, COLORREF nBack, int nBitmap, int nStyle) {
  CellPaintArgs a;
  a.hWnd = hWnd;
  a.hDC = hDC;
  a.nRow = nRow;
  a.nCol = at.nLeft;
  a.nWidth = at.nWidth;
  a.xValue = value;
  a.nAlign = nAlign;
  a.nClrFore = nFore;
  a.nClrBack = nBack;
  a.hFont = CellFont();
  a.nBitmap = nBitmap;
  a.nLineStyle = nStyle;
  a.nHLine = 0;
  a.xCache = GETBMPBRW();
  TCDRAWCELL(a);
}

void TCBrowse::DrawHeaders() {
  if (hWnd == nullptr) return;
  nHLine = 0;
  const BrowseDC dc(*this);
  if (lClassicLook_) {
    // The classic look overwrites the browse's own header colours, so footers without colours of
    // their own also turn black on light grey.
    nClrForeHead = 0;
    nClrBackHead = 0xC0C0C0;
  }
  for (const ShownColumn& at : ShownColumns()) {
    const stock::TCColumn& col = *aColumns[at.nIndex - 1];
    // The order text colour goes to every column that has an order tag, while the order background
    // marks just the column whose order is active.
    COLORREF fore = !col.cOrder.empty() ? nOClrForeHead.value_or(nClrForeHead) : nClrForeHead;
    COLORREF back = at.nIndex == nColOrder ? nOClrBackHead.value_or(nClrBackHead) : nClrBackHead;
    if (lClassicLook_) {
      fore = 0;
      back = 0xC0C0C0;
    }
    PaintCell(0, at, xb::Value(col.cHeading), col.nAlign.value_or(0), fore, back, kCellText,
              kGrid3D);
  }
  if (lFooting) {
    // With 10 rows the header is row 0, the data rows are 1 to 10 and the footer is row 11.
    const int row = nRowCount() + 1;
    for (const ShownColumn& at : ShownColumns()) PaintFooting(row, at, kGrid3D);
  }
}

// DrawHeaders calls this with the 3D grid and DrawLine with the rows' line style. Footer colours
// left unset fall back to the header's.
void TCBrowse::PaintFooting(int nFooterRow, const ShownColumn& at, int nStyle) {
  const stock::TCColumn& col = *aColumns[at.nIndex - 1];
  PaintCell(nFooterRow, at, xb::Value(col.cFooting), col.nAlign.value_or(0),
            nClrFFoot.value_or(nClrForeHead), nClrBFoot.value_or(nClrBackHead), kCellText, nStyle);
}

namespace {

// What a column shows for a value: a bitmap (from the browse's list or a handle) or a text.
struct CellShown {
  xb::Value value;
  bool bitmap = false;
};

// A picture goes before lBitmap: a bitmap column with a picture is shown as formatted text.
// Without one, a bitmap column's value is a position in aBitmaps, or the bitmap itself when that
// list is empty.
CellShown Shown(const stock::TCColumn& col, const xb::Value& value,
                const std::vector<xb::Value>& aBitmaps, const std::string& picture) {
  if (picture.empty()) {
    if (col.lBitmap) {
      if (!aBitmaps.empty()) {
        // Positions count from 1 and fractions are cut off. With three bitmaps, 1 to 3 pick
        // aBitmaps[0] to aBitmaps[2]; 0, 4 or a value that is no number gives an empty value still
        // marked as a bitmap, not a text.
        const int64_t i = value.IsNumber() ? static_cast<int64_t>(value.AsNumber()) : 0;
        if (i >= 1 && i <= static_cast<int64_t>(aBitmaps.size())) return {aBitmaps[i - 1], true};
        return {xb::Value(), true};
      }
      return {value, true};
    }
    return {xb::Value(CellText(value)), false};
  }
  return {xb::Value(xb::TransformValue(value, picture)), false};
}

}  // namespace

std::string TCBrowse::CellPicture(const stock::TCColumn& col) { return col.cPicture; }

// Without a row number the selected row is drawn in plain row colours. The number sets just the
// place and the colours asked of the columns; the values are those of the current record.
void TCBrowse::DrawLine(std::optional<int> nRow) {
  if (hWnd == nullptr || aColumns.empty()) return;
  nLen = bLogicLen ? bLogicLen() : 0;
  if (nLen < 1) return;
  const int row = nRow.value_or(nRowPos);
  nHLine = 0;
  const BrowseDC dc(*this);
  // While the first row is the selected one the footer is painted again, in the rows' grid.
  const int footerRow = lFooting && nRowPos == 1 ? nRowCount() + 1 : 0;
  for (const ShownColumn& at : ShownColumns()) {
    const stock::TCColumn& col = *aColumns[at.nIndex - 1];
    const COLORREF fore = col.ClrForeAt(row, at.nIndex).value_or(nClrText);
    const COLORREF back = col.ClrBackAt(row, at.nIndex).value_or(nClrPane);
    const CellShown shown = Shown(col, ColumnValue(col), aBitmaps, CellPicture(col));
    PaintCell(row, at, shown.value, col.Align(), fore, back, shown.bitmap ? kCellBitmap : kCellText,
              nLineStyle);
    if (footerRow > 0) PaintFooting(footerRow, at, nLineStyle);
  }
}

// When the bar is switched off, or hidden for lack of focus, nothing is drawn and the row keeps
// what DrawLine left there.
void TCBrowse::DrawSelect() {
  if (hWnd == nullptr || aColumns.empty() || lNoLiteBar) return;
  const bool focused = GetFocus() == hWnd;
  if (lNoGrayBar && !focused) return;
  nLen = bLogicLen ? bLogicLen() : 0;
  if (nLen < 1) return;
  nHLine = 0;
  const BrowseDC dc(*this);
  for (const ShownColumn& at : ShownColumns()) {
    const stock::TCColumn& col = *aColumns[at.nIndex - 1];
    xb::Value value = ColumnValue(col);
    // A column with lNoLite keeps its row colours under the bar. The others take the bar's
    // background, grey without the focus, though a text colour set on the column still wins.
    bool ownColours = col.lNoLite;
    COLORREF fore = 0, back = 0;
    if (ownColours) {
      fore = col.ClrForeAt(nRowPos, at.nIndex).value_or(nClrText);
      back = col.ClrBackAt(nRowPos, at.nIndex).value_or(nClrPane);
    } else {
      fore = col.ClrFore().value_or(nClrForeFocus);
      back = focused ? nClrBackFocus : 0x808080;
    }
    CellShown shown = Shown(col, value, aBitmaps, CellPicture(col));
    // The cursor bitmap replaces whatever column 1 would show, its handle carried as a number. It
    // also brings back the row's own colours, so it is painted as an ordinary bitmap and not as a
    // lit one.
    if (at.nIndex == 1 && hBmpCursor != nullptr) {
      shown = {xb::Value(static_cast<double>(reinterpret_cast<intptr_t>(hBmpCursor))), true};
      fore = col.ClrForeAt(nRowPos, 1).value_or(nClrText);
      back = col.ClrBackAt(nRowPos, 1).value_or(nClrPane);
      ownColours = true;
    }
    const int bitmap = !shown.bitmap ? kCellText : ownColours ? kCellBitmap : kCellBitmapLit;
    PaintCell(nRowPos, at, shown.value, col.Align(), fore, back, bitmap, nLineStyle);
  }
}

window::Answer TCBrowse::Paint() {
  if (hWnd == nullptr) return window::Answer::Number(0);
  if (!lFirstShown_) RunDefault();
  nHLine = 0;
  DrawHeaders();
  // In icon view just the headers are painted here; the rows and the fill below them are skipped.
  if (lIconView) return window::Answer::Number(0);
  xb::WorkArea* area = IsWorkArea() ? xb::AreaOf(cAlias) : nullptr;
  // A step back that meets the start of the file sets Bof and leaves the area on its first record,
  // so there is nothing to undo; otherwise the step forward takes it back.
  if (area != nullptr && nRowPos == 1) {
    area->Skip(-1);
    if (!area->Bof()) area->Skip(1);
  }
  nLen = bLogicLen ? std::max<int64_t>(bLogicLen(), 0) : 0;
  int lastRow = 0;
  if (nLen > 0) {
    // Skip answers how far it really moved, and the bar follows its record. With nRowPos 4 and
    // just 2 records above, Skip(-3) answers -2 and nRowPos becomes 3.
    nRowPos = static_cast<int>(1 - Skip(1 - nRowPos));
    const int rows = nRowCount();
    for (int row = 1; row <= rows; ++row) {
      DrawLine(row);
      lastRow = row;
      // The row test comes first so that no Skip follows the last row. The source therefore still
      // stands on the record of lastRow when the loop ends.
      if (row >= rows || Skip(1) != 1) break;
    }
    // Goes back from the last drawn row to the selected one: with 10 rows drawn and the bar on 3
    // this is Skip(-7).
    Skip(nRowPos - lastRow);
    // A bar below the last row is pulled up to it: nRowPos 8 with 5 rows drawn becomes 5.
    if (nLen < nRowPos) nRowPos = static_cast<int>(nLen);
    if (lastRow < nRowPos) nRowPos = lastRow;
    DrawSelect();
  }
  // Rows that left the source do not stay on the screen: the part below the last row is the
  // background's.
  RECT rc{};
  GetClientRect(hWnd, &rc);
  const int h = TCROWHEIGHT(hWnd, hDC, CellFont(), 0);
  // With 3 rows drawn, each 20 high, the empty part starts at 80, below the header and the rows.
  // With a footer and room for 10 rows it ends at 220, so the fill does not wipe the footer.
  rc.top = (lastRow + 1) * h;
  if (lFooting) rc.bottom = (nRowCount() + 1) * h;
  if (rc.top < rc.bottom) window::FillRectOpaque(hDC, rc, base::LLOOK07() ? 0xFFFFFF : nClrPane);
  return window::Answer::Number(0);
}

window::Answer TCBrowse::Display() {
  const kit::PaintScope paint(hWnd, &cPS);
  const HDC previous = hDC;
  // The paint's DC is lent to the browse for this one call. The former DC is put back before the
  // PaintScope ends, so no later drawing finds a DC that is gone.
  hDC = paint.hdc();
  Paint();
  hDC = previous;
  return window::Answer::Number(0);
}

void TCBrowse::ScrollRows(int nDirection) {
  if (hWnd == nullptr) return;
  nHLine = 0;
  TCBRWSCROLL(hWnd, -nDirection, CellFont(), 0);
  lRePaint = false;
}

window::Answer TCBrowse::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == WM_ERASEBKGND) {
    RECT rc{};
    GetClientRect(hWnd, &rc);
    window::FillRectOpaque(reinterpret_cast<HDC>(nWParam), rc,
                           base::LLOOK07() ? 0xFFFFFF : nClrPane);
    // Answering 1 tells Windows that the background is already erased, so the default erasing does
    // not run over it.
    return window::Answer::Number(1);
  }
  return TWBrowse::HandleEvent(nMsg, nWParam, nLParam);
}

}  // namespace controls
