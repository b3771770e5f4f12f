/*
 * A bar between two groups of controls that the user drags to share out the space between them.
 * During the drag only an inverted guide moves over the owner; the bar and the controls move once,
 * when the button is released. nGuide holds the drag state: the guide's position, or a negative
 * number when no drag is on. A new position goes through SetPosition, which limits it, to MoveTo,
 * which moves the bar, resizes the neighbours and runs bSplitChange.
 */
#include "stock/tsplitter.h"

#include <algorithm>

#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/gdi_objects.h"
#include "kit/paint_scope.h"
#include "stock/child_placement.h"

namespace stock {

bool TSplitter::IsKindOf(std::string_view cClass) const {
  return cClass == "TSPLITTER" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TSplitter> TSplitter::New(const SplitterArgs& a) {
  auto o = std::make_shared<TSplitter>();
  o->Init(a);
  return o;
}

void TSplitter::Init(const SplitterArgs& a) {
  lVertical = a.lVertical;
  lStatic = a.lStatic;
  lSplit3D = a.l3D;
  aPrevCtrls = a.aPrevCtrls;
  aHindCtrls = a.aHindCtrls;
  bMargin1 = a.bMargin1;
  bMargin2 = a.bMargin2;
  bSplitChange = a.bChange;
  nClrPane = a.nClrPane;
  oBrush = kit::TBrush::Solid(a.nClrPane);
  // Without a size the bar is 4 pixels thick and 100 long, in whichever direction it runs.
  const int width = a.nWidth > 0 ? a.nWidth : (a.lVertical ? 4 : 100);
  const int height = a.nHeight > 0 ? a.nHeight : (a.lVertical ? 100 : 4);
  Register(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
  CreateChild(*this, a.oWnd, ClassName(), WS_VISIBLE | WS_CLIPSIBLINGS,
              {.nRow = a.nRow, .nCol = a.nCol, .nWidth = width, .nHeight = height, .lPixel = true});
  if (hWnd) {
    SetClassLongPtrA(hWnd, GCLP_HCURSOR, 0);  // the cursor follows MouseMove
  }
}

std::pair<int, int> TSplitter::Limits() {
  const kit::TRect owner = oWnd && oWnd->hWnd ? oWnd->GetCliRect() : kit::TRect{};
  const int extent = lVertical ? owner.nWidth() : owner.nHeight();
  const int size = lVertical ? nWidth() : nHeight();
  const int low = bMargin1 ? bMargin1() : 0;
  // An owner 600 wide, a bar of 4 and margins of 50 and 100 allow positions 50 to 496. When the
  // margins leave no room, the upper limit is raised to the lower one, because std::clamp needs
  // them in order.
  const int high = extent - size - (bMargin2 ? bMargin2() : 0);
  return {low, std::max(low, high)};
}

// With a delta of 20 in a vertical splitter, the controls before the bar grow by 20, while those
// after it start 20 further right and shrink by 20, so their far edge stays put. Sizes stop at 0.
// The coordinates are refreshed before each move because the sums start from them.
void TSplitter::AdjustCtrols(int nDelta) {
  for (window::TWindow* prev : aPrevCtrls) {
    if (!prev || !prev->hWnd) continue;
    prev->CoorsUpdate();
    if (lVertical) {
      MoveWindow(prev->hWnd, prev->nLeft, prev->nTop, std::max(0, prev->nWidth() + nDelta),
                 prev->nHeight(), TRUE);
    } else {
      MoveWindow(prev->hWnd, prev->nLeft, prev->nTop, prev->nWidth(),
                 std::max(0, prev->nHeight() + nDelta), TRUE);
    }
    prev->CoorsUpdate();
  }
  for (window::TWindow* hind : aHindCtrls) {
    if (!hind || !hind->hWnd) continue;
    hind->CoorsUpdate();
    if (lVertical) {
      MoveWindow(hind->hWnd, hind->nLeft + nDelta, hind->nTop, std::max(0, hind->nWidth() - nDelta),
                 hind->nHeight(), TRUE);
    } else {
      MoveWindow(hind->hWnd, hind->nLeft, hind->nTop + nDelta, hind->nWidth(),
                 std::max(0, hind->nHeight() - nDelta), TRUE);
    }
    hind->CoorsUpdate();
  }
}

void TSplitter::SetPosition(int nPos) {
  const auto [low, high] = Limits();
  MoveTo(std::clamp(nPos, low, high));
}

void TSplitter::MoveTo(int nPos) {
  // The distance has to be taken before the bar moves, since Position changes with it. A move of 0
  // does not touch the controls or run bSplitChange.
  const int delta = nPos - Position();
  if (delta == 0) return;
  if (lVertical) {
    Move(GetTop(), nPos, {}, {}, true);
  } else {
    Move(nPos, GetLeft(), {}, {}, true);
  }
  CoorsUpdate();
  AdjustCtrols(delta);
  if (bSplitChange) bSplitChange();
}

// Inverting the same pixels twice restores them, so a second call with the same nPos removes the
// guide. Each drawn guide needs that second call before anything beneath it moves.
void TSplitter::InvertGuide(int nPos) {
  if (!oWnd || !oWnd->hWnd || !hWnd) return;
  CoorsUpdate();
  // Over the owner's children too: the guide crosses the controls it will size.
  const kit::WindowDC owner(oWnd->hWnd, kit::WindowDC::Area::OverChildren);
  if (!owner.hdc()) return;
  if (lVertical) {
    PatBlt(owner.hdc(), nPos, nTop, nWidth(), nHeight(), DSTINVERT);
  } else {
    PatBlt(owner.hdc(), nLeft, nPos, nWidth(), nHeight(), DSTINVERT);
  }
}

int TSplitter::PointerPosition(int nRow, int nCol) {
  const int inBar = lVertical ? nCol : nRow;
  const auto [low, high] = Limits();
  // The pointer comes in the bar's own coordinates. With the bar at 200, grabbed at 2 and the
  // pointer now at 32, the result is 230 before limiting. The bar stays in place during the drag,
  // which keeps this sum valid.
  return std::clamp(Position() + inBar - nGrab_, low, high);
}

Answer TSplitter::LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lStatic || lDesign) return TControl::LButtonDown(nRow, nCol, nKeyFlags);
  nGrab_ = lVertical ? nCol : nRow;
  // The capture keeps mouse messages coming when the pointer leaves the narrow bar.
  SetCapture(hWnd);
  nGuide = Position();
  InvertGuide(nGuide);
  return Answer::Number(0);
}

Answer TSplitter::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lStatic || lDesign) return TControl::MouseMove(nRow, nCol, nKeyFlags);
  SetCursor(LoadCursor(nullptr, lVertical ? IDC_SIZEWE : IDC_SIZENS));
  if (nGuide >= 0) {
    const int pos = PointerPosition(nRow, nCol);
    if (pos != nGuide) {
      // The old guide is removed at its old position before nGuide changes.
      InvertGuide(nGuide);
      nGuide = pos;
      InvertGuide(nGuide);
    }
  }
  return Answer::Number(0);
}

Answer TSplitter::LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) {
  if (nGuide < 0) return TControl::LButtonUp(nRow, nCol, nKeyFlags);
  // The guide goes first, while the pixels it inverted are still in place; SetPosition then moves
  // the controls under it.
  InvertGuide(nGuide);
  nGuide = -1;
  ReleaseCapture();
  SetPosition(PointerPosition(nRow, nCol));
  return Answer::Number(0);
}

Answer TSplitter::Display() {
  {
    const kit::PaintScope paint(hWnd, &cPS);
    hDC = paint.hdc();
    Paint();
  }
  hDC = nullptr;
  return Answer::Number(0);
}

// Paint covers the whole client area, so there is nothing to erase beforehand.
Answer TSplitter::EraseBkGnd(HDC) { return Answer::Number(1); }

Answer TSplitter::Paint() {
  RECT client;
  GetClientRect(hWnd, &client);
  kit::FillSolid(hDC, client, nClrPane);
  if (lSplit3D) DrawEdge(hDC, &client, BDR_RAISEDINNER, BF_RECT);
  return Answer::Number(0);
}

}  // namespace stock
