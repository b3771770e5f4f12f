// TWBrowse input: keys, mouse rows and header, column-border drags, the wheel, the scroll bars,
// horizontal moves and the events the browse takes before TControl.
#include <algorithm>
#include <numeric>

#include "controls/browse_links.h"
#include "controls/twbrowse.h"
#include "kit/dc_scopes.h"
#include "kit/message_crackers.h"
#include "kit/sound.h"

namespace controls {

// ---- Horizontal navigation ----

std::optional<RECT> TWBrowse::ClientRectOf() const {
  if (hWnd == nullptr) return std::nullopt;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  return rc;
}

// A column is in sight only when it fits whole. With widths 100, 80 and 120, a client width of 250
// and nColPos 1, column 2 ends at 180 and is visible, while column 3 ends at 300 and is not.
bool TWBrowse::IsColVisible(int n) {
  if (n < nColPos) return false;
  const auto rc = ClientRectOf();
  if (!rc) return false;
  // The client width already leaves out the vertical scroll bar.
  const int width = rc->right;
  int sum = 0;
  for (int i = nColPos; i <= n && i <= static_cast<int>(aColSizes.size()); ++i)
    sum += aColSizes[i - 1];
  return sum <= width;
}

void TWBrowse::GoLeft() {
  if (nColAct <= 1) return;
  // In cell style the cursor moves without scrolling while the column to the left is in sight;
  // otherwise the first shown column goes back by one too.
  if (lCellStyle && IsColVisible(nColAct - 1)) {
    --nColAct;
  } else {
    nColPos = std::max(nColPos - 1, 1);
    --nColAct;
  }
  Refresh(false);
  if (auto* bar = HBar()) bar->SetPos(bar->GetPos() - 1);
}

void TWBrowse::GoRight() {
  if (nColAct >= static_cast<int>(aColSizes.size())) return;
  ++nColAct;
  // Without cell style the active column becomes the first one shown. With it, the browse scrolls
  // only until the active column fits, and stops once that column is first, even if it is too
  // wide.
  if (!lCellStyle) {
    nColPos = nColAct;
  } else {
    while (!IsColVisible(nColAct) && nColPos < nColAct) ++nColPos;
  }
  Refresh(false);
  if (auto* bar = HBar()) bar->SetPos(bar->GetPos() + 1);
}

// The x of a column's left edge, counted from the first shown column; columns scrolled off to the
// left also give 0.
int TWBrowse::ColumnLeft(int nCol) {
  int left = 0;
  for (int i = nColPos; i < nCol && i <= static_cast<int>(aColSizes.size()); ++i)
    left += aColSizes[i - 1];
  return left;
}

// A point past the last column belongs to the last column. With widths 100 and 80 from column 1, x
// 99 gives 1, x 100 gives 2 and x 500 gives 2; without columns the answer is 0.
int TWBrowse::nAtCol(int nX) {
  int right = 0;
  const int columns = static_cast<int>(aColSizes.size());
  for (int i = nColPos; i <= columns; ++i) {
    right += aColSizes[i - 1];
    if (nX < right) return i;
  }
  return columns;
}

std::optional<RECT> TWBrowse::CellRect(int nRow, int nCol) {
  const int columns = static_cast<int>(aColSizes.size());
  const auto rc = ClientRectOf();
  if (nCol < 1 || nCol > columns || nCol < nColPos || !rc) return std::nullopt;
  const int h = nHRow();
  // Row 0 is the header, so data row 3 at a height of 20 starts at 60, or at 40 when there is no
  // header.
  const int top = h * (nRow - (lNoHead ? 1 : 0));
  const int left = ColumnLeft(nCol);
  // The last column is stretched to the right edge, whatever its stored width.
  int right = nCol == columns ? rc->right : std::min<int>(left + aColSizes[nCol - 1], rc->right);
  return RECT{left, top, right, top + h};
}

// Finds the column whose right border lies within one pixel of nX, or 0. When two borders are that
// close, the left one wins.
int TWBrowse::BorderAt(int nX) {
  int right = 0;
  for (int i = nColPos; i <= static_cast<int>(aColSizes.size()); ++i) {
    right += aColSizes[i - 1];
    if (std::abs(nX - right) <= 1) return i;
  }
  return 0;
}

// ---- Keys ----

window::Answer TWBrowse::GetDlgCode(int nKey) {
  if (oWnd != nullptr && !oWnd->lValidating) {
    const bool nav = nKey == VK_UP || nKey == VK_DOWN || nKey == VK_RETURN || nKey == VK_TAB;
    oWnd->nLastKey = nav ? nKey : 0;
  }
  return window::Answer::Number(IsWindowEnabled(hWnd) ? DLGC_WANTALLKEYS : 0);
}

window::Answer TWBrowse::KeyDown(int nKey, LPARAM nFlags) {
  // The row before the key is kept here, because the moves below may change nRowPos.
  nPRow = nRowPos;
  if (bSpecialKeyDown && bSpecialKeyDown(nKey, nFlags)) return window::Answer::Number(0);
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  switch (nKey) {
    case VK_APPS:
      if (bRClicked) {
        // The key has no mouse position, so the handler gets a point a third of the way into the
        // client area.
        RECT rc{};
        GetClientRect(hWnd, &rc);
        return bRClicked(rc.bottom / 3, rc.right / 3, 0, this);
      }
      break;
    case VK_UP:
      GoUp();
      return window::Answer::Number(0);
    case VK_DOWN:
      GoDown();
      return window::Answer::Number(0);
    case VK_LEFT:
      GoLeft();
      return window::Answer::Number(0);
    case VK_RIGHT:
      GoRight();
      return window::Answer::Number(0);
    case VK_HOME:
      GoTop();
      return window::Answer::Number(0);
    case VK_END:
      GoBottom();
      return window::Answer::Number(0);
    case VK_PRIOR:
      if (ctrl) {
        GoTop();
      } else {
        PageUp();
      }
      return window::Answer::Number(0);
    case VK_NEXT:
      if (ctrl) {
        GoBottom();
      } else {
        PageDown();
      }
      return window::Answer::Number(0);
    case VK_ESCAPE:
      // Escape closes the owner only when it is a side panel; otherwise TControl handles the key.
      if (oWnd != nullptr && BrowseLinked<DesktopTabsLink>().IsSidePanel(*oWnd)) {
        BrowseLinked<DesktopTabsLink>().EndSidePanel(*oWnd);
        return window::Answer::Number(0);
      }
      break;
    default:
      break;
  }
  return TControl::KeyDown(nKey, nFlags);
}

window::Answer TWBrowse::KeyChar(int nKey, LPARAM nFlags) {
  nPRow = nRowPos;
  if (bKeyCharEx && bKeyCharEx(nKey, nFlags)) return window::Answer::Logical(true);
  if (lTree && oTreeItem && (nKey == VK_RETURN || nKey >= ' ')) {
    // Any character opens or closes the current node; Enter repaints only for a sub-tree.
    if (nKey != VK_RETURN || oTreeItem->HasTree()) {
      oTreeItem->Toggle();
      Refresh();
    }
    return window::Answer::Number(0);
  }
  if (nKey == 18) {  // Ctrl+R
    PageUp();
    return window::Answer::Number(0);
  }
  if (nKey == 3) {  // Ctrl+C
    PageDown();
    return window::Answer::Number(0);
  }
  return TControl::KeyChar(nKey, nFlags);
}

// ---- Mouse ----

int TWBrowse::ClickedRow(int nY) { return nY / std::max(nHRow(), 1) + (lNoHead ? 1 : 0); }

void TWBrowse::HeaderClick(int nCol, int nRow) {
  // A column without an action only beeps.
  if (nCol >= 1 && nCol <= static_cast<int>(aActions.size()) && aActions[nCol - 1]) {
    PaintHeader(nCol);
    kit::TONE(10000, 1);
    aActions[nCol - 1](*this, nRow, nCol);
    PaintHeader();
  } else {
    kit::MESSAGEBEEP(0);
  }
}

// Inverting the same strip twice restores the pixels, so one routine both draws and erases the
// guide. For nX 120 it covers x 118 to 121; at 2 or less it does nothing.
void TWBrowse::InvertGuide(int nX) {
  if (nX - 2 <= 0) return;
  RECT rc{};
  GetClientRect(hWnd, &rc);
  const kit::WindowDC win(hWnd);
  PatBlt(win.hdc(), nX - 2, 0, 4, rc.bottom, DSTINVERT);
}

window::Answer TWBrowse::LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lDrag) return TControl::LButtonDown(nRow, nCol, nKeyFlags);
  const int row = ClickedRow(nRow);
  nLen = bLogicLen ? bLogicLen() : 0;
  // With an empty source only clicks on the header go further.
  if (nLen < 1 && row > 0) return window::Answer::Number(0);
  if (lMChange && !lTree && row == 0 && !lNoHead) {
    if (const int border = BorderAt(nCol); border != 0) {
      lCaptured = true;
      SetCapture(hWnd);
      nDragCol_ = border;
      nDragStart_ = nCol;
      // Keeps the guide at least 5 pixels to the right of the column's left edge.
      nDragMin_ = ColumnLeft(border) + 5;
      nDragGuide_ = 0;
      return window::Answer::Number(0);
    }
  }
  if (GetFocus() != hWnd) ::SetFocus(hWnd);
  if (row == 0 && !lNoHead) {
    HeaderClick(nAtCol(nCol), row);
  } else if (row >= 1 && row <= nRowCount()) {
    if (row != nRowPos) {
      nPRow = nRowPos;
      // The old row is redrawn before Skip, while the source still stands on it; DrawSelect then
      // draws the new one.
      DrawLine();
      // Skip may move fewer rows than asked. A click on row 7 from row 2 asks for 5; if only 3
      // records follow, the selection ends on row 5.
      const int64_t moved = Skip(row - nRowPos);
      nRowPos += static_cast<int>(moved);
      VThumbStep(static_cast<int>(moved));
      if (lCellStyle) nColAct = nAtCol(nCol);
      DrawSelect();
      lHitTop = lHitBottom = false;
      Change();
    } else if (lCellStyle) {
      nColAct = nAtCol(nCol);
      Refresh(false);
    }
  }
  return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

window::Answer TWBrowse::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lDrag) return TControl::MouseMove(nRow, nCol, nKeyFlags);
  if (lCaptured && nDragCol_ != 0) {
    SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    const int x = std::max(nCol, nDragMin_);
    // The old guide must be inverted away before the new one is drawn, or it would stay on the
    // screen.
    if (nDragGuide_ != 0) InvertGuide(nDragGuide_);
    InvertGuide(x);
    nDragGuide_ = x;
    return window::Answer::Number(0);
  }
  if (lMChange && !lTree && ClickedRow(nRow) == 0 && BorderAt(nCol) != 0) {
    SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    return window::Answer::Number(0);
  }
  return TControl::MouseMove(nRow, nCol, nKeyFlags);
}

window::Answer TWBrowse::LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lDrag) return TControl::LButtonUp(nRow, nCol, nKeyFlags);
  if (lCaptured && nDragCol_ != 0) {
    ReleaseCapture();
    lCaptured = false;
    // A press and release without a move leaves the width as it was.
    if (nDragGuide_ != 0) {
      InvertGuide(nDragGuide_);
      int& width = aColSizes[static_cast<size_t>(nDragCol_ - 1)];
      // A column of 80 pixels grabbed at x 200 and released with the guide at 230 becomes 80 -
      // (200 - 230) = 110 wide.
      width = std::max(width - (nDragStart_ - nDragGuide_), 1);
    }
    nDragCol_ = nDragGuide_ = 0;
    Refresh();
    return window::Answer::Number(0);
  }
  return TControl::LButtonUp(nRow, nCol, nKeyFlags);
}

window::Answer TWBrowse::LDblClick(int nRow, int nCol, WPARAM nKeyFlags) {
  nLen = bLogicLen ? bLogicLen() : 0;
  if (lTree && oTreeItem) {
    oTreeItem->Toggle();
    if (oTreeItem->HasTree()) Refresh();
    return window::Answer::Number(0);
  }
  // The first click of the pair has already gone through LButtonDown, so the clicked row is
  // normally the selected one by now.
  if (nLen > 0 && ClickedRow(nRow) == nRowPos && lAutoEdit) {
    Edit(nAtCol(nCol));
    return window::Answer::Number(0);
  }
  return TControl::LDblClick(nRow, nCol, nKeyFlags);
}

void TWBrowse::Wheel(int nDelta, int nClientY) {
  RECT rc{};
  GetClientRect(hWnd, &rc);
  // Over the bottom fifth of the browse the wheel moves sideways: in a client area 500 high, that
  // is below y 400. Each call moves one step, however large nDelta is.
  if (nClientY > 0.8 * rc.bottom) {
    if (nDelta > 0) {
      GoLeft();
    } else {
      GoRight();
    }
  } else if (nDelta > 0) {
    GoUp();
  } else {
    GoDown();
  }
}

window::Answer TWBrowse::MouseWheel(WPARAM nWParam, LPARAM nLParam) {
  POINT at{kit::PointCol(nLParam), kit::PointRow(nLParam)};
  // The wheel message carries screen coordinates, while Wheel compares with the client height.
  ScreenToClient(hWnd, &at);
  Wheel(GET_WHEEL_DELTA_WPARAM(nWParam), at.y);
  return window::Answer::Number(0);
}

// ---- Scroll bars ----

window::Answer TWBrowse::VScroll(WPARAM nWParam, LPARAM nLParam) {
  // A non-zero nLParam names a scroll bar control, so the message is not about the browse's own
  // bar.
  if (nLParam != 0) return window::Answer::Pass();
  if (GetFocus() != hWnd) ::SetFocus(hWnd);
  nPRow = nRowPos;
  switch (LOWORD(nWParam)) {
    case SB_LINEUP:
      GoUp();
      break;
    case SB_LINEDOWN:
      GoDown();
      break;
    case SB_PAGEUP:
      PageUp();
      break;
    case SB_PAGEDOWN:
      PageDown();
      break;
    case SB_TOP:
      GoTop();
      break;
    case SB_BOTTOM:
      GoBottom();
      break;
    case SB_THUMBPOSITION: {
      auto* bar = VBar();
      const int nPos = HIWORD(nWParam);
      if (bar == nullptr) break;
      if (nPos <= 1) {
        GoTop();
      } else if (nPos >= bar->nMax()) {
        GoBottom();
      } else {
        HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        Skip(nPos - bar->GetPos());
        SetCursor(old);
        lHitTop = lHitBottom = false;
        bar->SetPos(nPos);
        const int rows = static_cast<int>(std::min<int64_t>(nRowCount(), nLen));
        if (nPos - bar->nMin() < nRowCount()) nRowPos = 1;
        // Near the end the selection must leave room for the records still to come: with nMax 100,
        // a position of 97 and 10 rows, nRowPos is 10 - 3 = 7, leaving three rows below.
        if (bar->nMax() - nPos < rows) nRowPos = rows - (bar->nMax() - nPos);
        Refresh(false);
        Change();
      }
      break;
    }
    default:
      // Thumb tracking is not handled here, so the rows move when the thumb is released and not
      // during the drag.
      return window::Answer::Pass();
  }
  return window::Answer::Number(0);
}

window::Answer TWBrowse::HScroll(WPARAM nWParam, LPARAM nLParam) {
  if (nLParam != 0) return window::Answer::Pass();
  const int columns = static_cast<int>(aColSizes.size());
  switch (LOWORD(nWParam)) {
    // The line codes return at once because GoLeft and GoRight repaint and move the bar
    // themselves; the other handled codes share the steps at the end.
    case SB_LINELEFT:
      GoLeft();
      return window::Answer::Number(0);
    case SB_LINERIGHT:
      GoRight();
      return window::Answer::Number(0);
    case SB_PAGELEFT: {
      // Back while the old first column stays in sight; at least one column (a column wider
      // than the browse is never in sight).
      const int first = nColPos;
      while (nColPos > 1) {
        --nColPos;
        if (!IsColVisible(first)) {
          // Undoes the step that pushed the old first column out of sight, unless it was the only
          // step. With columns of 100 pixels and a width of 350, column 7 leads to column 5.
          if (nColPos + 1 < first) ++nColPos;
          break;
        }
      }
      nColAct = nColPos;
      break;
    }
    case SB_PAGERIGHT: {
      // Past the columns in sight; at least one column.
      int next = nColPos;
      while (next < columns && IsColVisible(next)) ++next;
      // A first column too wide to be in sight stops the loop at once, and without this step
      // paging would never get past it.
      if (next == nColPos && next < columns) ++next;
      nColPos = nColAct = std::max(next, 1);
      break;
    }
    case SB_LEFT:
      nColPos = nColAct = 1;
      break;
    case SB_RIGHT:
      nColPos = nColAct = std::max(columns, 1);
      break;
    case SB_THUMBPOSITION:
      // The upper bound is at least 1 even without columns, since std::clamp needs its bounds in
      // order.
      nColPos = nColAct = std::clamp<int>(HIWORD(nWParam), 1, std::max(columns, 1));
      break;
    default:
      return window::Answer::Pass();
  }
  if (auto* bar = HBar()) bar->SetPos(nColPos);
  Refresh(false);
  return window::Answer::Number(0);
}

// ---- Events ----

window::Answer TWBrowse::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  if (nMsg == WM_ERASEBKGND) {
    if (nAlturaLinea > 0 && !lDesactivado) {
      RECT rc{};
      GetClientRect(hWnd, &rc);
      // Only the strip below the header and the rows is filled: 10 rows of 20 pixels make it start
      // at 220.
      rc.top = (nRowCount() + 1) * nAlturaLinea;
      if (rc.top < rc.bottom)
        FillRect(reinterpret_cast<HDC>(nWParam), &rc,
                 static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // A non-zero answer tells Windows that the background is done, so it is not erased again under
    // the rows.
    return window::Answer::Number(1);
  }
  if (nMsg == WM_SYSKEYDOWN && bSysKeyDown && bSysKeyDown(nMsg, nWParam, nLParam)) {
    return window::Answer::Number(1);
  }
  return TControl::HandleEvent(nMsg, nWParam, nLParam);
}

window::Answer TWBrowse::ReSize(int nSizeType, int nWidth, int nHeight) {
  // lTCB skips only the ReSizePattern step; TControl gets the new size either way.
  if (!lTCB) ReSizePattern();
  return TControl::ReSize(nSizeType, nWidth, nHeight);
}

}  // namespace controls
