// TCBrowse input: the cell cursor, keys, the mouse on rows and headers (border and column drags)
// and the horizontal scroll codes.
#include <algorithm>

#include "controls/browse_range.h"
#include "controls/cell_paint.h"
#include "controls/tcbrowse.h"
#include "kit/dc_scopes.h"

namespace controls {

namespace {
// Turns keys, mouse messages and horizontal scroll codes into cursor moves, edits, column swaps
// and width changes. In cell mode nCell is the column under the cursor and nColPos the first
// scrolling column; the moves change them together and end in HiliteCell, which marks the selected
// column. Outside cell mode much of the work falls to TWBrowse. A header press starts either a
// border drag or a column drag, which MouseMove follows and LButtonUp completes, with lCaptured,
// lLineDrag, lColDrag and nDragCol carrying the state between messages.
window::Answer Zero() { return window::Answer::Number(0); }
}  // namespace

// ---- Cell mode ----

void TCBrowse::GoLeft() {
  if (!lCellBrw) {
    TWBrowse::GoLeft();
    return;
  }
  if (nCell > 1) {
    --nCell;
    // The view scrolls back when the cursor passes its first scrolling column. With nFreeze 1 and
    // both nCell and nColPos at 3, the two become 2; nColPos does not drop below nFreeze + 1.
    if (nColPos > nFreeze + 1 && nColPos > nCell) {
      --nColPos;
      Refresh(false);
    }
  }
  if (auto* bar = HBar()) bar->GoUp();
  HiliteCell(nCell);
  DrawSelect();
}

void TCBrowse::GoRight() {
  if (!lCellBrw) {
    TWBrowse::GoRight();
    return;
  }
  // From a frozen cell the cursor jumps over the columns scrolled out of view: with nFreeze 1,
  // nColPos 4 and nCell 1, it is set to 3 and the step below makes it 4. The bar is set to 3 as
  // well, so that its own single step matches.
  if (nFreeze > 0 && nCell < nColPos - 1) {
    nCell = nColPos - 1;
    if (auto* bar = HBar()) bar->SetPos(nCell);
  }
  if (nCell < ColCount()) {
    ++nCell;
    RECT rc{};
    GetClientRect(hWnd, &rc);
    // Adds up the frozen columns and those from nColPos through the new cell. With three columns
    // of 80 in a client width of 200 and nColPos 1, reaching column 3 needs 240, so the view
    // scrolls by one column.
    int width = 0;
    for (int i = 1; i <= std::min(nFreeze, ColCount()); ++i) width += aColSizes[i - 1];
    for (int i = std::max(nColPos, nFreeze + 1); i <= nCell; ++i) width += aColSizes[i - 1];
    if (width > rc.right && nColPos < ColCount()) {
      ++nColPos;
      Refresh(false);
    }
  }
  if (auto* bar = HBar()) bar->GoDown();
  HiliteCell(nCell);
  DrawSelect();
}

bool TCBrowse::HiliteCell(int nNewCell, std::optional<int> nPixelCol) {
  if (!lCellBrw || aColumns.empty()) return false;
  const int old = nCell;
  if (nPixelCol) {
    int target = nAtCol(*nPixelCol);
    if (nFreeze > 0 && target > nFreeze && nCell <= nFreeze) {
      // Scrolling is allowed only from a cell that is not frozen.
      target = nAtCol(*nPixelCol, true);
    }
    RECT rc{};
    GetClientRect(hWnd, &rc);
    // The walk goes one column at a time, so that a target cut off at the right edge can scroll
    // into view on arrival. Stopping at either end also finishes the loop when nAtCol found no
    // column and returned 0.
    while (nCell != target) {
      nCell = std::clamp(nCell + (target > nCell ? 1 : -1), 1, ColCount());
      if (target > nCell - 1 && nCell > nFreeze) {
        const int left = ColumnOffset(nCell);
        if (left >= 0 && left + aColSizes[nCell - 1] > rc.right && nColPos < ColCount()) {
          ++nColPos;
          Refresh(false);
        }
      }
      if (nCell == 1 || nCell == ColCount()) break;
    }
    if (nCell != old) {
      if (auto* bar = HBar()) bar->SetPos(nCell);
    }
  } else {
    nCell = std::clamp(nNewCell, 1, ColCount());
    if (nCell != old) {
      if (auto* bar = HBar()) bar->SetPos(nCell);
      Refresh(false);
    }
  }
  // Unselected columns are barred from the highlight, except those with lFixLite; the selected one
  // is then allowed it.
  for (const ColumnPtr& col : aColumns) col->lNoLite = !col->lFixLite;
  aColumns[nCell - 1]->lNoLite = false;
  // True means that this call moved the cursor. GoLeft and GoRight change nCell beforehand, so
  // they get false and do their own Refresh.
  return nCell != old;
}

window::Answer TCBrowse::HScroll(WPARAM nWParam, LPARAM nLParam) {
  if (!lCellBrw) return TWBrowse::HScroll(nWParam, nLParam);
  // A non-zero value is the handle of a scroll bar control; the window's own bar sends 0.
  if (nLParam != 0) return window::Answer::Pass();
  auto* bar = HBar();
  const int code = LOWORD(nWParam);
  const int nPos = HIWORD(nWParam);
  const int count = ColCount();
  switch (code) {
    case SB_LINELEFT:
      GoLeft();
      return Zero();
    case SB_LINERIGHT:
      GoRight();
      return Zero();
    case SB_PAGELEFT: {
      const int first = nColPos;
      // Pages left for as long as the column that was first stays visible, and takes back the step
      // that pushed it out. The old first column thus remains on screen as a point of reference.
      while (nColPos > std::max(1, nFreeze + 1)) {
        --nColPos;
        if (!IsColVisible(first)) {
          ++nColPos;
          break;
        }
      }
      if (bar != nullptr) bar->SetPos(nColPos);
      nCell = nColPos;
      HiliteCell(nCell);
      Refresh(false);
      return Zero();
    }
    case SB_PAGERIGHT: {
      int next = nColPos;
      for (const ShownColumn& at : ShownColumns()) {
        if (at.nIndex > nFreeze) next = at.nIndex;
      }
      RECT rc{};
      GetClientRect(hWnd, &rc);
      int shownRight = 0;
      // The last listed column may carry the width -1, so the real width comes from aColSizes.
      for (const ShownColumn& at : ShownColumns()) shownRight = at.nLeft + aColSizes[at.nIndex - 1];
      if (shownRight <= rc.right) next = count;  // all shown: the last
      nColPos = std::clamp(next, 1, count);
      nCell = nColPos;
      // At the end the page is filled backwards from the last column. With four columns of 80,
      // none frozen and a client width of 200, columns 4 and 3 take 160 and column 2 would make
      // 240, so nColPos becomes 3 and nCell 4.
      if (nColPos >= count) {
        int width = 0;
        for (int i = 1; i <= std::min(nFreeze, count); ++i) width += aColSizes[i - 1];
        int first = count;
        for (int i = count; i > nFreeze; --i) {
          width += aColSizes[i - 1];
          if (width > rc.right) break;
          first = i;
        }
        nColPos = std::max(first, nFreeze + 1);
        nCell = count;
      }
      if (bar != nullptr) bar->SetPos(nCell);
      HiliteCell(nCell);
      Refresh(false);
      return Zero();
    }
    case SB_THUMBPOSITION:
      if (bar == nullptr || nCell < bar->nMax()) {
        // The lower bound keeps the view out of the frozen columns. It is capped at count because
        // std::clamp needs a low bound no greater than the high one.
        nColPos = std::clamp(nPos, std::min(nFreeze + 1, count), count);
        if (bar != nullptr) bar->SetPos(nPos);
        HiliteCell(std::clamp(nPos, 1, count));
        Refresh(false);
      }
      return Zero();
    case SB_LEFT:
      nCell = 1;
      HiliteCell(1);
      TWBrowse::HScroll(nWParam, nLParam);
      nColPos = std::min(std::max(nColPos, nFreeze + 1), count);  // never into the frozen ones
      return Zero();
    case SB_RIGHT:
      return TWBrowse::HScroll(nWParam, nLParam);
    default:
      return window::Answer::Pass();
  }
}

// ---- Keys ----

void TCBrowse::LineMoveStarts() {
  ResetSeek();
  if (bSeekChange) bSeekChange();
}

window::Answer TCBrowse::KeyDown(int nKey, LPARAM nFlags) {
  if (nKey == VK_RETURN && lCellBrw && nCell >= 1 && nCell <= ColCount()) {
    const stock::TCColumn& col = *aColumns[nCell - 1];
    // A column with its own double-click block is not edited by Enter; the key goes on to
    // TWBrowse.
    if (col.lEdit && !col.bLDblClick) {
      EditCell(nCell);
      return Zero();
    }
  }
  if (nKey == VK_LEFT) {
    GoLeft();
    return Zero();
  }
  if (nKey == VK_RIGHT) {
    GoRight();
    return Zero();
  }
  TWBrowse::KeyDown(nKey, nFlags);
  if (lCellBrw && (nKey == VK_HOME || nKey == VK_END)) HiliteCell(nCell);
  return Zero();
}

window::Answer TCBrowse::KeyChar(int nKey, LPARAM nFlags) {
  // Printable ASCII and Backspace feed the search. Over an array they are swallowed without
  // effect.
  if ((nKey >= 32 && nKey <= 126) || nKey == VK_BACK) {
    if (!IsArray()) Seek(nKey);
    return Zero();
  }
  TWBrowse::KeyChar(nKey, nFlags);
  return Zero();
}

// ---- Mouse ----

window::Answer TCBrowse::LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lDrag) return TWBrowse::LButtonDown(nRow, nCol, nKeyFlags);
  if (GetFocus() != hWnd) ::SetFocus(hWnd);
  nHLine = 0;
  const int row = NTCWROW(hWnd, nullptr, nRow, CellFont(), 0);
  if (row == 0 && lMChange) {
    for (const ShownColumn& at : ShownColumns()) {
      if (at.nIndex <= nFreeze) continue;
      const int edge = at.nLeft + aColSizes[at.nIndex - 1];
      // A press within 2 pixels of a scrolling column's right border starts a width drag and
      // returns, so the column drag below does not start as well.
      if (std::abs(nCol - edge) <= 2) {
        lLineDrag = true;
        VertLine(nCol, at.nIndex);
        lCaptured = true;
        SetCapture(hWnd);
        return Zero();
      }
    }
    lColDrag = true;
    nDragCol = nAtCol(nCol);
    lCaptured = true;
    SetCapture(hWnd);
  }
  nLen = bLogicLen ? bLogicLen() : 0;
  if (nLen < 1) return Zero();
  bool changed = false;
  if (row >= 1 && row <= nRowCount() && row != nRowPos) {
    // The old row is redrawn before Skip leaves its record. Skip may move less than asked at the
    // end of the data, so nRowPos follows its result: from row 3, a click on row 7 with two
    // records left ends on row 5.
    DrawLine();
    const int64_t moved = Skip(row - nRowPos);
    nRowPos += static_cast<int>(moved);
    VThumbStep(static_cast<int>(moved));
    lHitTop = lHitBottom = false;
    Change();
    changed = true;
  }
  if (row >= 1 && lCellBrw && HiliteCell(nCell, nCol)) changed = true;
  if (changed) DrawSelect();
  return Zero();
}

window::Answer TCBrowse::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lDrag) return TWBrowse::MouseMove(nRow, nCol, nKeyFlags);
  nHLine = 0;
  const int row = NTCWROW(hWnd, nullptr, nRow, CellFont(), 0);
  int frozenWidth = 0;
  for (int i = 1; i <= std::min(nFreeze, ColCount()); ++i) frozenWidth += aColSizes[i - 1];
  if (nCol < frozenWidth || row != 0 || !lMChange) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // Leaving the header ends a drag. A border drag keeps the width reached so far, because
    // VertLine without arguments applies it; a column drag is dropped without a swap.
    if (lCaptured) {
      if (lLineDrag) VertLine();
      ReleaseCapture();
      lColDrag = lCaptured = lMouseDown = false;
    }
    const bool change = lMChange;
    // TWBrowse handles the move with lMChange switched off, and the caller's setting is put back
    // afterwards.
    lMChange = false;
    TWBrowse::MouseMove(nRow, nCol, nKeyFlags);
    lMChange = change;
    return Zero();
  }
  if (lColDrag) {
    SetCursor(LoadCursor(nullptr, IDC_HAND));
  } else if (lLineDrag) {
    VertLine(nCol);
    SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
  } else {
    bool onEdge = false;
    for (const ShownColumn& at : ShownColumns()) {
      // The same 2-pixel tolerance as in LButtonDown, so the sizing cursor appears where a press
      // would start a width drag.
      if (at.nIndex > nFreeze && std::abs(nCol - (at.nLeft + aColSizes[at.nIndex - 1])) <= 2)
        onEdge = true;
    }
    SetCursor(LoadCursor(nullptr, onEdge ? IDC_SIZEWE : IDC_HAND));
  }
  return Zero();
}

void TCBrowse::VertLine(std::optional<int> nCol, std::optional<int> nColumn) {
  if (hWnd == nullptr) return;
  // Inverting the same strip twice restores the pixels, so a line is erased by drawing it again at
  // its old place. Skipping by position alone keeps those pairs matched near the left edge.
  auto invert = [this](int x) {
    if (x - 2 <= 0) return;
    RECT rc{};
    GetClientRect(hWnd, &rc);
    const kit::WindowDC win(hWnd);
    PatBlt(win.hdc(), x - 2, 0, 4, rc.bottom, DSTINVERT);
  };
  // The arguments choose the phase: both start a drag, a position alone moves the line, and none
  // ends it. Starting needs nCol too, since it is dereferenced unchecked.
  if (nColumn) {
    nDragCol = *nColumn;
    nLineStart_ = nLineLast_ = *nCol;
    invert(nLineLast_);
    return;
  }
  if (nCol) {
    invert(nLineLast_);
    nLineLast_ = *nCol;
    invert(nLineLast_);
    return;
  }
  invert(nLineLast_);
  lLineDrag = false;
  // The width changes by the distance dragged: a column of 80 with the line moved from 200 to 170
  // becomes 50.
  if (nDragCol >= 1 && nDragCol <= ColCount()) {
    // A border dragged past the column's left keeps a narrow column, never none.
    const int width =
        std::max(aColSizes[nDragCol - 1] - (nLineStart_ - nLineLast_), kMinColumnWidth);
    // Both places must agree: the layout reads aColSizes, while RunDefault rebuilds that list from
    // nWidth.
    aColSizes[nDragCol - 1] = width;
    aColumns[nDragCol - 1]->nWidth = width;
  }
  nDragCol = 0;
  Refresh();
}

window::Answer TCBrowse::LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lDrag && !lColDrag) return TWBrowse::LButtonUp(nRow, nCol, nKeyFlags);
  if (lCaptured) {
    ReleaseCapture();
    lCaptured = false;
    if (lLineDrag) {
      VertLine();
    } else if (lColDrag) {
      lColDrag = false;
      const int row = NTCWROW(hWnd, nullptr, nRow, CellFont(), 0);
      RECT rc{};
      GetClientRect(hWnd, &rc);
      if (row == 0 && nCol > 0 && nCol < rc.right) {
        const int target = nAtCol(nCol);
        // A drop on the same column is a plain click and changes nothing. Otherwise the two
        // columns trade places: dragging the first of A, B, C onto the third gives C, B, A.
        // SwitchCols refuses frozen columns.
        if (target != nDragCol) Exchange(nDragCol, target);
      }
      nDragCol = 0;
    }
  }
  return TControl::LButtonUp(nRow, nCol, nKeyFlags);
}

window::Answer TCBrowse::LDblClick(int nRow, int nCol, WPARAM nKeyFlags) {
  nHLine = 0;
  const int row = NTCWROW(hWnd, nullptr, nRow, CellFont(), 0);
  const int column = nAtCol(nCol);
  if (row == 0) {
    SetOrder(column);
    return Zero();
  }
  nLen = bLogicLen ? bLogicLen() : 0;
  // Windows sends the first click of a double click as an ordinary press, so LButtonDown has
  // already had the chance to select the row; a double click elsewhere goes to TControl.
  if (row == nRowPos && nLen > 0 && column >= 1) {
    const stock::TCColumn& col = *aColumns[column - 1];
    if (col.lEdit && !col.bLDblClick) {
      EditCell(column);
      return Zero();
    }
    // The column's own block takes precedence over editing, even when lEdit is set.
    if (col.bLDblClick) {
      col.bLDblClick(nRow, nCol, nKeyFlags);
      return Zero();
    }
  }
  return TControl::LDblClick(nRow, nCol, nKeyFlags);
}

}  // namespace controls
