// Vertical navigation of the browse: line and page moves, the ends, and re-finding the current
// row on the screen. Line moves scroll the rows by one and repaint only the two rows that change.
#include <algorithm>

#include "controls/browse_model.h"
#include "controls/browse_range.h"
#include "xbase/area_guard.h"
#include "xbase/settings.h"

namespace controls {

int64_t BrowseModel::EvalLen() {
  nLen = bLogicLen ? bLogicLen() : 0;
  return nLen;
}

void BrowseModel::GoUpOne(bool lDraw) {
  if (lDraw) DrawLine();
  if (Skip(-1) == -1) {
    lHitBottom = false;
    if (nRowPos > 1) {
      --nRowPos;
    } else {
      UC();
      if (lDraw) ScrollRows(+1);
    }
  } else {
    lHitTop = true;
  }
}

void BrowseModel::GoDownOne(bool lDraw) {
  if (lDraw) DrawLine();
  if (Skip(1) == 1) {
    lHitTop = false;
    if (nRowPos < nRowCount()) {
      ++nRowPos;
    } else {
      DC();
      if (lDraw) ScrollRows(-1);
    }
  } else {
    lHitBottom = true;
  }
}

void BrowseModel::GoUp(bool lDraw) {
  if (EvalLen() < 1) return;
  LineMoveStarts();
  if (lHitTop) return;
  GoUpOne(lDraw);
  if (lDraw) {
    DrawSelect();
    if (!lHitTop) VThumbStep(-1);
    RowChanged();
  }
}

void BrowseModel::GoDown(bool lDraw) {
  if (EvalLen() < 1) return;
  LineMoveStarts();
  if (lHitBottom) return;
  GoDownOne(lDraw);
  if (lDraw) {
    DrawSelect();
    if (!lHitBottom) VThumbStep(+1);
    RowChanged();
  }
}

void BrowseModel::GoTop() {
  if (EvalLen() < 1 || lHitTop) return;
  if (bGoTop) bGoTop();
  lHitTop = true;
  lHitBottom = false;
  nRowPos = 1;
  ResetColor();
  RepaintRows();
  VThumbTop();
  RowChanged();
}

void BrowseModel::GoBottom() {
  if (EvalLen() < 1 || lHitBottom) return;
  lHitTop = false;
  if (bGoBottom) bGoBottom();
  // Row positions are 1-based even when no whole row fits under the header.
  nRowPos = static_cast<int>(std::max<int64_t>(std::min<int64_t>(nLen, nRowCount()), 1));
  RepaintRows();
  lHitBottom = true;
  VRangeFollows();
  VThumbBottom();
  RowChanged();
}

void BrowseModel::PageUp(std::optional<int> n) {
  if (EvalLen() < 1) return;
  LineMoveStarts();
  const int steps = n.value_or(nRowCount());
  const int nOldRowPos = nRowPos;
  int moved = 0;
  for (int i = 0; i < steps && !lHitTop; ++i) {
    GoUpOne(false);
    if (!lHitTop) ++moved;
  }
  if (!lHitTop) nRowPos = nOldRowPos;
  VThumbStep(-moved);
  RepaintRows();
  RowChanged();
}

void BrowseModel::PageDown(std::optional<int> n) {
  if (EvalLen() < 1) return;
  LineMoveStarts();
  const int steps = n.value_or(nRowCount());
  const int nOldRowPos = nRowPos;
  int moved = 0;
  for (int i = 0; i < steps && !lHitBottom; ++i) {
    GoDownOne(false);
    if (!lHitBottom) ++moved;
  }
  if (!lHitBottom) nRowPos = nOldRowPos;
  VThumbStep(moved);
  RepaintRows();
  RowChanged();
}

int64_t BrowseModel::CurrentIdentity() {
  if (IsArray()) {
    // An array that lost its rows past the current one: its last row.
    const int64_t size = aArray ? static_cast<int64_t>(aArray->size()) : 0;
    nAt = std::clamp<int64_t>(nAt, 1, std::max<int64_t>(size, 1));
    return nAt;
  }
  xb::WorkArea* area = xb::AreaOf(cAlias);
  if (area == nullptr) return 0;
  // A current record that the area no longer shows: past the end, the last record; deleted
  // under SET DELETED, the nearest shown one before it (the first shown when none is before).
  if (area->Eof()) {
    area->GoBottom();
  } else if (xb::settings::Deleted() && area->Deleted()) {
    area->Skip(-1);
    if (area->Bof()) area->GoTop();
    if (area->Eof()) area->GoBottom();
  }
  return area->RecNo();
}

void BrowseModel::GoIdentity(int64_t identity) {
  if (IsArray()) {
    nAt = identity;
    return;
  }
  if (xb::WorkArea* area = xb::AreaOf(cAlias)) area->GoTo(static_cast<uint32_t>(identity));
}

void BrowseModel::UpStable() {
  if (EvalLen() < 1) {
    RowChanged();
    return;
  }
  const xb::AreaGuard in(xb::Areas().AreaOfAlias(cAlias));
  const int64_t current = CurrentIdentity();
  if (bGoTop) bGoTop();
  const int rows = nRowCount();
  std::optional<int> found;
  for (int row = 1; row <= rows; ++row) {
    if (CurrentIdentity() == current) {
      found = row;
      break;
    }
    if (Skip(1) != 1) break;
  }
  GoIdentity(current);
  if (found) nRowPos = *found;
  lHitTop = lHitBottom = false;
  RowChanged();
}

}  // namespace controls
