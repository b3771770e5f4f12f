// The scroll-bar object of a window's own bar (WS_VSCROLL / WS_HSCROLL): its range and thumb
// through the Win32 scroll functions, and the closures the arrows, the page areas and the thumb
// run. Each step moves the thumb within the range, then runs its closure.
#pragma once

#include <windows.h>

#include <functional>

#include "window/window_parts.h"

namespace window {

class TWndScrollBar final : public WindowScrollBar {
 public:
  // The bar of hWnd: SB_VERT or SB_HORZ.
  TWndScrollBar(HWND hWnd, int nBar, int nMin = 0, int nMax = 0, int nPgStep = 1);

  void SetRange(int nMin, int nMax);
  void SetPos(int nPos);
  int GetPos() const;
  int nMin() const { return nMin_; }
  int nMax() const { return nMax_; }

  void GoUp() override;
  void GoDown() override;
  void PageUp() override;
  void PageDown() override;
  void ThumbPos(int nPos) override;
  void ThumbTrack(int nPos) override;

  std::function<void()> bGoUp, bGoDown, bPageUp, bPageDown;
  std::function<void(int)> bPos, bTrack;

 private:
  void Step(int nDelta, const std::function<void()>& action);
  HWND hWnd_;
  int nBar_;
  int nMin_, nMax_, nPgStep_;
};

}  // namespace window
