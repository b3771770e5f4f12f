// TWBrowse painting: the paint entry, header and rows, the empty rows below the data, the one-row
// redraws of the line moves and the scroll bars' ranges.
#include <algorithm>

#include "base/program_hooks.h"
#include "controls/browse_dc.h"
#include "controls/browse_range.h"
#include "controls/twbrowse.h"
#include "kit/dc_scopes.h"
#include "kit/paint_scope.h"
#include "window/drawing.h"
#include "xbase/area_guard.h"

namespace controls {

RowPaintContext TWBrowse::Context() {
  RowPaintContext c;
  c.lNoHead = lNoHead;
  c.lCellStyle = lCellStyle;
  c.lDrawingSel = lDrawingSel;
  c.lColorBlocks = lColorBlocks;
  c.lFixHeader = lFixHeader;
  c.lActive = hWnd != nullptr && IsWindowEnabled(hWnd);
  c.nClrForeFocus = nClrForeFocus;
  c.nClrBackFocus = nClrBackFocus;
  c.nClrBackFocusNoFocused = nClrBackFocusNoFocused;
  c.nClrBrowseText = nClrText;
  c.hBrushDotted = hBrushDotted;
  c.aHeaders = aHeaders;
  return c;
}

RowPaintArgs TWBrowse::RowArgs(int nRow, Cells aValues, COLORREF nText, COLORREF nPane) {
  RowPaintArgs a;
  a.hWnd = hWnd;
  a.hDC = hDC;
  a.nRow = nRow;
  a.aValues = std::move(aValues);
  a.aColSizes = bColSizes && nRow > 0 ? bColSizes() : aColSizes;
  a.nColPos = nColPos;
  a.nClrText = nText;
  a.nClrPane = nPane;
  a.hFont = oFont ? oFont->hFont() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  a.lTree = lTree;
  a.aJustify = aJustify;
  a.nLineStyle = nLineStyle;
  a.nColAct = nColAct;
  a.lFocused = lFocused;
  a.nHLine = nHLine;
  a.nClrLine = nClrLine();
  return a;
}

int TWBrowse::wBrwLineEx(const RowPaintArgs& args) {
  return controls::wBrwLineEx(args, Context(), &nAlturaLinea);
}

int TWBrowse::nHRow() {
  const kit::WindowDC dc(hWnd);
  const HFONT hFont = oFont ? oFont->hFont() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  return RowHeight(dc.hdc(), hFont, nHLine);
}

int TWBrowse::nRowCount() {
  if (hWnd == nullptr) return nRowCountFixed;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  const int h = std::max(nHRow(), 1);
  return std::max<int>(rc.bottom / h - 1 + (lNoHead ? 1 : 0), 0);
}

void TWBrowse::Refresh(bool lErase) {
  if (hWnd != nullptr) InvalidateRect(hWnd, nullptr, lErase ? TRUE : FALSE);
}

void TWBrowse::PaintHeader(int nPressed) {
  if (lNoHead || hWnd == nullptr) return;
  BrowseDC dc(*this);
  RowPaintArgs args =
      RowArgs(0, Cells(aHeaders.begin(), aHeaders.end()), nClrForeHead, nClrBackHead);
  args.nPressed = nPressed;
  wBrwLineEx(args);
}

void TWBrowse::DrawLine(std::optional<int> nRow) {
  // A disabled browse keeps showing its frozen picture, whatever moves underneath.
  if (lTCB || hWnd == nullptr || lDesactivado) return;
  const int row = nRow.value_or(nRowPos);
  BrowseDC dc(*this);
  wBrwLineEx(RowArgs(row, CurrentCells(), TextColour(row), PaneColour(row)));
}

void TWBrowse::DrawSelect() {
  if (lTCB || hWnd == nullptr || lDesactivado) return;
  BrowseDC dc(*this);
  const bool focused = lFocused;
  if (lCellStyle) {
    wBrwLineEx(RowArgs(nRowPos, CurrentCells(), TextColour(nRowPos), PaneColour(nRowPos)));
    lDrawingSel = true;
  }
  wBrwLineEx(RowArgs(nRowPos, CurrentCells(), nClrForeFocus,
                     focused ? nClrBackFocus : nClrBackFocusNoFocused));
  lDrawingSel = false;
}

void TWBrowse::PaintRows(HDC hPaint) {
  if (lIconView) {
    DrawIcons(hPaint);
    return;
  }
  xb::WorkArea* area = IsWorkArea() ? xb::AreaOf(cAlias) : nullptr;
  // A work area left at its end (a program's loop walked past the last record) paints from its
  // last record, on whatever row the current record stood.
  if (area != nullptr) {
    if (area->Eof()) area->Skip(-1);
    if (area->Bof()) area->Skip(1);
  }
  const HDC previous = hDC;
  hDC = hPaint;
  nPRow = 1;
  PaintHeader();
  const int rows = nRowCount();
  int lastRow = 0;
  int lastBottom = lNoHead ? 0 : nHRow();
  if (HasRows()) {
    // The current row keeps its screen position unless the source has fewer rows above it.
    nRowPos = static_cast<int>(1 - Skip(1 - nRowPos));
    int row = 1;
    for (;;) {
      const bool selected = row == nRowPos;
      if (selected) {
        DrawSelect();
      } else {
        wBrwLineEx(RowArgs(row, CurrentCells(), TextColour(row), PaneColour(row)));
      }
      lastRow = row;
      lastBottom = nHRow() * (row + (lNoHead ? 0 : 1));
      if (row >= rows || Skip(1) != 1) break;
      ++row;
    }
    Skip(nRowPos - lastRow);
    if (lastRow < nRowPos) nRowPos = lastRow;
  }
  const bool look07 = base::LLOOK07();
  if (lClassic || nLineStyle == 3) {
    // No empty rows in this look: the part below the data is cleared to the pane colour, so
    // rows that left the source (deleted, out of a new range) do not stay on the screen.
    RECT rc{};
    GetClientRect(hWnd, &rc);
    rc.top = lastBottom + (nLineStyle == 4 || nLineStyle == 5 ? 1 : 0);  // below its grid line
    if (!look07 && rc.top < rc.bottom) window::FillRectOpaque(hPaint, rc, PaneColour(lastRow + 1));
  } else {
    const size_t columns = std::max<size_t>(aHeaders.size(), 1);
    for (int row = lastRow + 1; row <= rows; ++row) {
      const Cells blank(columns, xb::Value(""));
      const EmptyRowColours colours = EmptyRow(row, look07);
      lastBottom = wBrwLineEx(RowArgs(row, blank, colours.nText, colours.nPane));
    }
  }
  if (look07) {
    RECT rc{};
    GetClientRect(hWnd, &rc);
    rc.top = lastBottom + (nLineStyle != 0 ? 1 : 0);
    if (rc.top < rc.bottom) window::FillRectOpaque(hPaint, rc, 16777215);
  }
  if (area != nullptr) {
    lHitTop = area->Bof();
    lHitBottom = area->Eof();
  }
  hDC = previous;
}

bool TWBrowse::HasRows() {
  nLen = bLogicLen ? bLogicLen() : 0;
  return nLen > 0;
}

TWBrowse::EmptyRowColours TWBrowse::EmptyRow(int nRow, bool lLook07) {
  if (lLook07) return {16777215, 16777215};  // white on white
  return {TextColour(nRow), PaneColour(nRow)};
}

window::Answer TWBrowse::Paint() {
  if (hWnd == nullptr) return window::Answer::Number(0);
  PaintRows(cPS.hdc);
  return window::Answer::Number(0);
}

window::Answer TWBrowse::Display() {
  // The bars first: one that shows or hides changes the client area the rows are painted in.
  if (!lDesactivado) SyncScrollRanges();
  const kit::PaintScope paint(hWnd, &cPS);
  if (lDesactivado) {
    PaintDesactivado(paint.hdc());
  } else {
    PaintRows(paint.hdc());
  }
  return window::Answer::Number(0);
}

window::TWndScrollBar* TWBrowse::VBar() {
  return dynamic_cast<window::TWndScrollBar*>(oVScroll.get());
}

window::TWndScrollBar* TWBrowse::HBar() {
  return dynamic_cast<window::TWndScrollBar*>(oHScroll.get());
}

void TWBrowse::SyncScrollRanges() {
  const int64_t count = bLogicLen ? bLogicLen() : 0;
  // Each bar takes room from the other's direction: the columns are weighed again once the rows'
  // bar has come or gone.
  FitHRange();
  if (auto* bar = VBar()) {
    if (FitVRange(count)) nThumbRow_ = -1;
    // The current row may have moved underneath (the update programs walk the company list
    // themselves and only refresh the list): the thumb goes where the row is. Its number is
    // looked for once per row, since in an order it costs a walk.
    xb::WorkArea* area = IsWorkArea() ? xb::AreaOf(cAlias) : nullptr;
    const int64_t row = area != nullptr ? area->RecNo() : nAt;
    if (row != nThumbRow_) {
      if (const auto number = RowNumber()) bar->SetPos(static_cast<int>(*number));
      nThumbRow_ = row;
    }
  }
  nLen = count;
  FitHRange();
}

void TWBrowse::FitHRange() {
  auto* bar = HBar();
  if (bar == nullptr) return;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  int width = 0;
  for (int size : aColSizes) width += std::max(size, 0);
  // An empty range hides the bar (its height goes back to the rows); the columns' range
  // brings it back when they grow wider than the list.
  if (width > rc.right) {
    const int columns = static_cast<int>(std::max<size_t>(aColSizes.size(), 1));
    if (bar->nMin() != 1 || bar->nMax() != columns) bar->SetRange(1, columns);
  } else if (bar->nMax() != 0 || bar->nMin() != 0) {
    bar->SetRange(0, 0);
  }
}

void TWBrowse::ScrollRows(int nDirection) {
  if (hWnd == nullptr || lDesactivado) return;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  const int h = nHRow();
  const int top = lNoHead ? 0 : h;
  int bottom = rc.bottom;
  if (nDirection > 0) bottom = top + ((rc.bottom - top) / h) * h;  // whole rows only
  window::SCROLLWINDOWEX(hWnd, 0, nDirection * h, kit::TRect{top, 0, bottom, rc.right});
  UpdateWindow(hWnd);
}

// The thumb follows the key number in an order; elsewhere it moves by the rows moved.
void TWBrowse::VThumbStep(int nDelta) {
  auto* bar = VBar();
  if (bar == nullptr) return;
  const auto key = KeyPosition();
  bar->SetPos(key ? static_cast<int>(*key) : bar->GetPos() + nDelta);
}

void TWBrowse::VThumbTop() {
  if (auto* bar = VBar()) bar->SetPos(bar->nMin());
}

void TWBrowse::VThumbBottom() {
  if (auto* bar = VBar()) bar->SetPos(bar->nMax());
}

void TWBrowse::VRangeFollows() { FitVRange(nLen); }

bool TWBrowse::FitVRange(int64_t nCount, bool lForce) {
  auto* bar = VBar();
  if (bar == nullptr) return false;
  // The bar shows only while rows are hidden: an empty range hides it (its width goes back to
  // the rows) while every row fits.
  const bool hidden_rows = nCount > nRowCount();
  const int low = hidden_rows ? 1 : 0;
  const int high = hidden_rows ? static_cast<int>(nCount) : 0;
  if (!lForce && bar->nMin() == low && bar->nMax() == high) return false;
  bar->SetRange(low, high);
  return true;
}

}  // namespace controls
