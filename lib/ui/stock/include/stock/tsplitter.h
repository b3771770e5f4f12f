// TSplitter: a bar between two groups of controls in one owner. Dragging it with the mouse shows
// an inverted guide on the owner that follows the pointer within the margins; on release the bar
// moves there and the controls before it grow (or shrink) while the controls after it move and
// shrink (or grow) by the same amount. A vertical splitter moves left and right and sizes widths;
// a horizontal one moves up and down and sizes heights. A static splitter does not move.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "window/tcontrol.h"

namespace stock {

using window::Answer;

struct SplitterArgs {
  int nRow = 0, nCol = 0;  // pixels in the owner
  bool lVertical = true;
  std::vector<window::TWindow*> aPrevCtrls;  // left of (above) the bar
  std::vector<window::TWindow*> aHindCtrls;  // right of (below) the bar
  // The nearest the bar may come to the owner's leading (left or top) and trailing edge, in
  // pixels; unset: 0.
  std::function<int()> bMargin1, bMargin2;
  window::TWindow* oWnd = nullptr;
  std::function<void()> bChange;  // after every move of the bar
  int nWidth = 0, nHeight = 0;    // 0: 4 x 100 vertical, 100 x 4 horizontal
  bool lStatic = false;
  bool l3D = false;  // painted as a raised bar
  COLORREF nClrPane = 8421504;
};

class TSplitter : public window::TControl {
 public:
  std::string ClassName() const override { return "TSPLITTER"; }
  bool IsKindOf(std::string_view cClass) const override;

  static std::shared_ptr<TSplitter> New(const SplitterArgs& args);
  // New's work on an object made by a derived class.
  void Init(const SplitterArgs& args);

  // Grows the controls before the bar by nDelta and moves the controls after it by nDelta,
  // shrinking them by as much (widths for a vertical bar, heights otherwise).
  virtual void AdjustCtrols(int nDelta);
  // Puts the bar's leading edge at nPos (left or top in the owner, kept within the margins),
  // adjusts the controls and runs bChange.
  void SetPosition(int nPos);
  // The same whatever the margins (a panel collapsed or restored by a program).
  void MoveTo(int nPos);
  // The bar's leading edge in the owner.
  int Position() { return lVertical ? GetLeft() : GetTop(); }
  // The range the leading edge may take: {lowest, highest}.
  std::pair<int, int> Limits();

  Answer Display() override;  // the control's WM_PAINT
  Answer Paint() override;
  Answer EraseBkGnd(HDC hDC) override;
  Answer LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;

  // Where the guide is drawn now (leading edge in the owner); -1 when no drag is on.
  int nGuide = -1;
  bool lVertical = true, lStatic = false, lSplit3D = false;
  std::vector<window::TWindow*> aPrevCtrls, aHindCtrls;
  std::function<int()> bMargin1, bMargin2;
  std::function<void()> bSplitChange;

 protected:
  // Draws (or, drawn again at the same place, removes) the inverted guide on the owner.
  void InvertGuide(int nPos);
  // The owner-relative leading edge the pointer at the bar's client point asks for.
  int PointerPosition(int nRow, int nCol);

 private:
  int nGrab_ = 0;  // where in the bar the drag took it
};

}  // namespace stock
