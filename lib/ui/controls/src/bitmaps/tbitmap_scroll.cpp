// TBitmap: scrolling a picture larger than the control (with lScroll): bars, lines, pages, keys.
#include <algorithm>

#include "controls/tbitmap.h"

namespace controls {

// Moves a picture inside a control that is smaller than it. Keys and both scroll bars end in
// ScrollTo, which limits the offsets, shifts the child controls, updates the bars and asks for a
// repaint. The offsets nX (vertical) and nY (horizontal) are zero or negative, while bar positions
// are positive and counted in steps of nVStep and nHStep. ScrollAdjust sets the bar ranges and has
// to run again when the picture changes.
bool TBitmap::ShowsVBar() const {
  return hWnd && (GetWindowLongA(hWnd, GWL_STYLE) & WS_VSCROLL) != 0;
}

bool TBitmap::ShowsHBar() const {
  return hWnd && (GetWindowLongA(hWnd, GWL_STYLE) & WS_HSCROLL) != 0;
}

// A direction that is stretched or has no overflow loses its bar and its offset. Otherwise the
// range is the overflow in steps: 101 pixels with a step of 10 give 0 to 10. The divisor is held
// at 1 or more to avoid a division by zero.
void TBitmap::ScrollAdjust() {
  if (!lScroll || !hWnd) return;
  if (lStretch || nXExtra() <= 0) {
    ShowScrollBar(hWnd, SB_VERT, FALSE);
    nX = 0;
  } else {
    const int extra = nXExtra() + (ShowsHBar() ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    SetScrollRange(hWnd, SB_VERT, 0, extra / std::max(nVStep, 1), TRUE);
  }
  if (lStretch || nYExtra() <= 0) {
    ShowScrollBar(hWnd, SB_HORZ, FALSE);
    nY = 0;
  } else {
    const int extra = nYExtra() + (ShowsVBar() ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    SetScrollRange(hWnd, SB_HORZ, 0, extra / std::max(nHStep, 1), TRUE);
  }
}

// With an overflow of 101, nX is held between -101 and 0, so a request for -150 ends at -101. The
// inner min keeps the lower limit from rising above 0 for a small picture, which std::clamp does
// not allow. The old offsets are saved first because AdjControls works from the difference.
void TBitmap::ScrollTo(int nNewX, int nNewY) {
  nOldX = nX;
  nOldY = nY;
  nX = std::clamp(nNewX, std::min(-nXExtra(), 0), 0);
  nY = std::clamp(nNewY, std::min(-nYExtra(), 0), 0);
  if (nX != nOldX) AdjControls();
  if (!hWnd) return;
  SetScrollPos(hWnd, SB_VERT, -nX / std::max(nVStep, 1), TRUE);
  SetScrollPos(hWnd, SB_HORZ, -nY / std::max(nHStep, 1), TRUE);
  if (nX != nOldX || nY != nOldY) InvalidateRect(hWnd, nullptr, FALSE);
}

// Passes on the vertical move only; ScrollLeft and ScrollRight shift the controls sideways
// themselves.
void TBitmap::AdjControls() { ShiftControls(nX - nOldX, 0); }

void TBitmap::ShiftControls(int nDown, int nRight) {
  if (nDown == 0 && nRight == 0) return;
  for (const auto& control : aControls) {
    if (!control || !control->hWnd) continue;
    RECT place{};
    GetWindowRect(control->hWnd, &place);
    // GetWindowRect answers in screen coordinates, but SetWindowPos places a child relative to its
    // parent's client area. The rectangle is converted as two points.
    MapWindowPoints(nullptr, GetParent(control->hWnd), reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(control->hWnd, nullptr, place.left + nRight, place.top + nDown, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    control->CoorsUpdate();
  }
}

void TBitmap::ScrollUp() { ScrollTo(nX + nVStep, nY); }
void TBitmap::ScrollDown() { ScrollTo(nX - nVStep, nY); }

void TBitmap::ScrollLeft() {
  const int before = nY;
  ScrollTo(nX, nY + nHStep);
  // At the left edge ScrollTo leaves nY unchanged, and then the controls must stay put too.
  if (nY != before) ShiftControls(0, 10);
}

void TBitmap::ScrollRight() {
  const int before = nY;
  ScrollTo(nX, nY - nHStep);
  if (nY != before) ShiftControls(0, -10);
}
// A page is the client height less one pixel, so a 200 pixel client moves by 199 and one row stays
// in sight.
void TBitmap::PageUp() { ScrollTo(nX + GetCliRect().nHeight() - 1, nY); }
void TBitmap::PageDown() { ScrollTo(nX - (GetCliRect().nHeight() - 1), nY); }
void TBitmap::PageLeft() { ScrollTo(nX, nY + GetCliRect().nWidth() - 1); }
void TBitmap::PageRight() { ScrollTo(nX, nY - (GetCliRect().nWidth() - 1)); }

Answer TBitmap::KeyDown(int nKey, LPARAM nFlags) {
  switch (nKey) {
    case VK_UP:
      ScrollUp();
      return Answer::Number(0);
    case VK_DOWN:
      ScrollDown();
      return Answer::Number(0);
    case VK_PRIOR:
      PageUp();
      return Answer::Number(0);
    case VK_NEXT:
      PageDown();
      return Answer::Number(0);
    default:
      return TControl::KeyDown(nKey, nFlags);
  }
}

Answer TBitmap::VScroll(WPARAM nWParam, LPARAM) {
  switch (LOWORD(nWParam)) {
    case SB_LINEUP:
      ScrollUp();
      break;
    case SB_LINEDOWN:
      ScrollDown();
      break;
    case SB_PAGEUP:
      PageUp();
      break;
    case SB_PAGEDOWN:
      PageDown();
      break;
    case SB_TOP:
      ScrollTo(0, nY);
      break;
    case SB_BOTTOM:
      ScrollTo(-nXExtra(), nY);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The thumb position comes in steps in the high word: position 7 with a step of 10 gives an
      // offset of -70.
      ScrollTo(-static_cast<int>(HIWORD(nWParam)) * nVStep, nY);
      break;
    default:
      break;
  }
  return Answer::Number(0);
}

Answer TBitmap::HScroll(WPARAM nWParam, LPARAM) {
  switch (LOWORD(nWParam)) {
    // Windows gives the horizontal codes the same values as the vertical ones, so SB_LINEUP means
    // left here and SB_TOP the left end.
    case SB_LINEUP:
      ScrollLeft();
      break;
    case SB_LINEDOWN:
      ScrollRight();
      break;
    case SB_PAGEUP:
      PageLeft();
      break;
    case SB_PAGEDOWN:
      PageRight();
      break;
    case SB_TOP:
      ScrollTo(nX, 0);
      break;
    case SB_BOTTOM:
      ScrollTo(nX, -nYExtra());
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      ScrollTo(nX, -static_cast<int>(HIWORD(nWParam)) * nHStep);
      break;
    default:
      break;
  }
  return Answer::Number(0);
}

}  // namespace controls
