/*
 * Drives one scroll bar of a window: a step or page moves the bar first and then runs its
 * callback. The position is kept by the system's bar, while the range and page step are kept here.
 */
#include "window/window_scroll_bar.h"

#include <algorithm>

namespace window {

TWndScrollBar::TWndScrollBar(HWND hWnd, int nBar, int nMin, int nMax, int nPgStep)
    : hWnd_(hWnd), nBar_(nBar), nMin_(nMin), nMax_(nMax), nPgStep_(nPgStep) {
  // An empty range would hide the bar (and drop the window's scroll style): set only a real one.
  if (nMax_ > nMin_) SetScrollRange(hWnd_, nBar_, nMin_, nMax_, FALSE);
}

void TWndScrollBar::SetRange(int nMin, int nMax) {
  nMin_ = nMin;
  nMax_ = nMax;
  SetScrollRange(hWnd_, nBar_, nMin_, nMax_, TRUE);
}

void TWndScrollBar::SetPos(int nPos) {
  // std::clamp needs ordered bounds: a range of 1 to 0 becomes 1 to 1, which pins the position at
  // 1.
  SetScrollPos(hWnd_, nBar_, std::clamp(nPos, nMin_, std::max(nMin_, nMax_)), TRUE);
}

int TWndScrollBar::GetPos() const { return GetScrollPos(hWnd_, nBar_); }

void TWndScrollBar::Step(int nDelta, const std::function<void()>& action) {
  SetPos(GetPos() + nDelta);
  if (action) action();
}

void TWndScrollBar::GoUp() { Step(-1, bGoUp); }
void TWndScrollBar::GoDown() { Step(1, bGoDown); }
void TWndScrollBar::PageUp() { Step(-nPgStep_, bPageUp); }
void TWndScrollBar::PageDown() { Step(nPgStep_, bPageDown); }

void TWndScrollBar::ThumbPos(int nPos) {
  SetPos(nPos);
  if (bPos) bPos(nPos);
}

// Only reports the position; the bar is not set until ThumbPos.
void TWndScrollBar::ThumbTrack(int nPos) {
  if (bTrack) bTrack(nPos);
}

}  // namespace window
