// TBar mouse: the "»" arrow and its menu of the hidden buttons, folding the 2007 top bar,
// scrolling the mode-2 bar by its arrows, and full screen by a double click on the title.
#include <algorithm>

#include "base/program_hooks.h"
#include "menus/bar_desktop.h"
#include "menus/menu_builder.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"

namespace menus {

// Tries the "»" arrow first, then the fold mark in the bottom left corner, then the scroll strip,
// and leaves other presses to TControl. The arrow only takes the capture here; its menu opens in
// LButtonUp.
Answer TBar::LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  const int h = nHeight();
  if (base::LLOOK07() && lHideBtns && rcArrow.Contains(nRow, nCol)) {
    SetCapture(hWnd);
    lArrowDown = true;
    InvalidateRect(hWnd, nullptr, FALSE);
    return Answer::Number(0);
  }
  if (IsTopBar2007() && lTitle && lPlegar && !FullScreen() && BarScreenSize().cx <= 5024 &&
      nRow >= h - 9 && nRow <= h && nCol >= 0 && nCol <= 13) {
    Fold(!lPlegado);
    return Answer::Number(0);
  }
  // In the bottom 16 pixels the whole left half scrolls with Down and the right half with Up: at a
  // width of 80, column 39 is Down and column 40 is Up.
  if (nLineStyle == 0 && !base::LLOOK07() && nRow >= h - 16) {
    if (nCol < nWidth() / 2) {
      Down();
    } else {
      Up();
    }
    return Answer::Number(0);
  }
  return TControl::LButtonDown(nRow, nCol, nKeyFlags);
}

Answer TBar::LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lArrowDown) {
    lArrowDown = false;
    ReleaseCapture();
    InvalidateRect(hWnd, nullptr, FALSE);
    // The menu opens only if the button is let go over the arrow, so sliding off it cancels the
    // press.
    if (rcArrow.Contains(nRow, nCol)) MenuContextual(nRow, nCol);
    return Answer::Number(0);
  }
  return TControl::LButtonUp(nRow, nCol, nKeyFlags);
}

Answer TBar::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  const int h = nHeight();
  const bool inFold = IsTopBar2007() && lTitle && lPlegar && nRow >= h - 9 && nCol <= 13;
  SetCursor(LoadCursor(nullptr, inFold ? IDC_HAND : IDC_ARROW));
  const bool over = lHideBtns && rcArrow.Contains(nRow, nCol);
  // Repaints only when the pointer enters or leaves the arrow, not at each move.
  if (over != lOverArrow) {
    lOverArrow = over;
    InvalidateRect(hWnd, nullptr, FALSE);
  }
  if (oWnd && oWnd->oMsgBar) oWnd->oMsgBar->SetMsg(cMsg);
  return TControl::MouseMove(nRow, nCol, nKeyFlags);
}

Answer TBar::LDblClick(int nRow, int, WPARAM) {
  if (nRow <= 30 && lTitle && lSuperior && oWnd && window::IsKindOf(oWnd, "TMDICHILD")) {
    BarDesktop& desktop = kit::Seam<BarDesktop>::Get();
    if (desktop.CanFullScreen()) desktop.FullScreen(*oWnd);
  }
  return Answer::Number(0);
}

void TBar::MenuContextual(int, int) {
  if (!lHideBtns) return;
  const auto buttons = aControls;
  // The hidden buttons are the last nHideBtns controls: with 12 controls and 3 hidden, the menu
  // starts at index 9. A count above the number of controls starts at 0.
  const int first = std::max(0, static_cast<int>(buttons.size()) - nHideBtns);
  MENUBEGIN(true);
  for (const auto& btn :
       window::ChildrenOf<TBtnBmp>(buttons, static_cast<size_t>(first)).Shared()) {
    std::string prompt = !btn->cCaption.empty()       ? btn->cCaption
                         : !btn->cToolTipText.empty() ? btn->cToolTipText
                                                      : " ";
    MenuItemArgs args{.cPrompt = prompt, .cResName = btn->cResName1};
    if (btn->bAction) {
      // A weak reference, so an item whose button is gone by then does nothing.
      args.bAction = [weak = std::weak_ptr<TBtnBmp>(btn)](TMenuItem&) {
        if (auto b = weak.lock(); b && b->bAction) b->bAction(*b);
      };
    }
    MENUADDITEM(args);
  }
  const auto menu = MENUEND();
  if (menu) menu->Activate(nHeight(), nWidth() - 20, this);
}

}  // namespace menus
