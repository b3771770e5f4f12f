// TBar layout: where buttons go in each mode and look, the 2007 top bar's title band, folding
// and hidden buttons, scrolling the mode-2 bar, docking at an edge and fitting the bar to its
// window.
#include <algorithm>

#include "base/program_hooks.h"
#include "kit/screen_metrics.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "tbar_support.h"
#include "window/lay_out_again.h"
#include "window/window_table.h"

namespace menus {
namespace {

bool IsCombo(const window::TWindow& oCtrl) { return window::IsKindOf(&oCtrl, "TCOMBOBOX"); }

// A control that is not a TBtnBmp fails the cast and so never starts a group.
bool StartsGroupOf(const window::TWindow& oCtrl) {
  const auto* btn = dynamic_cast<const TBtnBmp*>(&oCtrl);
  return btn && btn->lGroup;
}

}  // namespace

SIZE BarScreenSize() { return {kit::SystemMetric(SM_CXSCREEN), kit::SystemMetric(SM_CYSCREEN)}; }

bool TBar::IsTopBar2007() const { return lSuperior && base::LLOOK07(); }

bool TBar::FullScreen() const {
  const auto main = window::WNDMAIN();
  return main && main->lFullScreen;
}

// Gives the top for a button about to be added, worked out from the controls already there, so it
// has to be called before Add. In the vertical modes lGroup also raises nGroups; in the horizontal
// ones GetBtnLeft does that.
int TBar::GetBtnTop(bool lGroup) {
  if (nMode == 1 || nMode == 4) {
    if (IsTopBar2007()) return BarScreenSize().cx <= 1024 ? 45 : 34;
    return l3DBar ? 3 : -1;
  }
  if (nMode == 2 || nMode == 3) {
    if (lGroup) ++nGroups;
    const int count = static_cast<int>(aControls.size());
    // In the 3D look neighbours overlap by 3 pixels. With three controls, buttons 29 high and no
    // groups, the next top is 2 + 3 * 26 + 0 + 2 = 82.
    return (l3DBar ? 2 : 0) + count * (nBtnHeight - (l3DBar ? 3 : 0)) + nGroups * 8 + 2;
  }
  // The integer division gives the row: with five controls present, 5 / 2 puts the next one in row
  // 2, counted from 0, and GetBtnLeft puts it in column 1.
  return static_cast<int>(aControls.size()) / 2 * nBtnHeight;  // floating: two columns
}

// The counterpart of GetBtnTop for the left edge. It is not a pure question: it may raise nGroups,
// and with a valid nAt it moves controls, so it must be called once for each button added.
int TBar::GetBtnLeft(bool lGroup, std::optional<int> nAt) {
  if (nMode == 2 || nMode == 3) return l3DBar ? 2 : 0;
  if (nMode == 5) return static_cast<int>(aControls.size()) % 2 * nBtnWidth;
  int left = 0;
  if (nAt && *nAt >= 1 && *nAt <= static_cast<int>(aControls.size())) {
    if (*nAt == 1) {
      left = l3DBar ? 9 : 0;
    } else {
      auto& previous = *aControls[*nAt - 2];
      left = ControlLeft(previous) + previous.nWidth();
    }
    // Makes room for the new button by moving the one now at nAt, and all after it, to the right
    // by a button's width, plus 8 if a group starts.
    for (auto& ctrl : Controls<window::TControl>(*nAt - 1)) {
      ctrl.SetLeft(ctrl.GetLeft() + nBtnWidth + (lGroup ? 8 : 0));
    }
  } else if (aControls.empty()) {
    if (base::LLOOK07()) {
      left = lSuperior && lTitle ? 18 : 0;
    } else {
      left = l3DBar ? 9 : 0;
    }
  } else {
    auto& last = *aControls.back();
    left = ControlLeft(last) + last.nWidth() + 2;
  }
  if (lGroup) {
    left += 8;
    ++nGroups;
  }
  if (l3DBar) left += 2;
  return left;
}

void TBar::StackButtons() {
  // Starts below the header bitmap when there is one. The step that follows is 26 for 3D buttons
  // 29 high, where borders overlap, and 30 for flat ones, which are kept one pixel apart.
  int y = nHBmpHeader ? nHBmpHeader + 2 : (l3DBar ? 2 : -1);
  for (auto& ctrl : Controls<window::TControl>()) {
    if (StartsGroupOf(ctrl)) y += 8;
    ctrl.SetTop(y);
    y += nBtnHeight + (l3DBar ? -3 : 1);
  }
}

// Lays all controls out afresh from their order and their lGroup flags, so it can be called after
// any change to the list.
void TBar::BtnAdjust() {
  if (base::LLOOK07()) {
    BtnAdjustFF();
    return;
  }
  if (nMode == 1 || nMode == 4) {
    int x = l3DBar ? 11 : 0;
    for (auto& ctrl : Controls<window::TControl>()) {
      if (StartsGroupOf(ctrl)) x += 8;
      ctrl.SetLeft(x);
      x += nBtnWidth;
    }
  } else if (nMode == 2 || nMode == 3) {
    StackButtons();
  } else if (nMode == 5) {
    LayFloatingGrid();
  }
}

void TBar::BtnAdjustFF() {
  if (nMode == 1 || nMode == 4) {
    if (lSuperior && lTitle) {
      AdjustWndBtn();
      return;
    }
    // Centres each control in the bar's height: a bar of 50 with a control of 25 gives 25 - 12 =
    // 13.
    const int h = nHeight();
    int x = (l3DBar ? 2 : -1) + 15;
    for (auto& ctrl : Controls<window::TControl>()) {
      if (StartsGroupOf(ctrl)) x += 8;
      int top = h / 2 - ctrl.nHeight() / 2;
      if (top > h) top = 4;
      ctrl.Move(top, x);
      x += nBtnWidth + 2;
    }
  } else if (nMode == 2 || nMode == 3) {
    StackButtons();
  } else if (nMode == 5) {
    LayFloatingGrid();
  }
}

// Lays the buttons of the titled top bar in one row without group gaps. The combo box is passed
// over because PlaceCombo sets it from the right edge.
void TBar::AdjustWndBtn() {
  int x = FullScreen() ? 32 : 15;
  const bool folded = 32 > nHeight();
  for (auto& c : Controls<window::TControl>()) {
    if (IsCombo(c)) continue;
    int w = nBtnWidth + (window::LBLACKLOOK() ? 15 : 0);
    int h = 45;
    // A special bar keeps the button size it was given, also in the dark look, where other buttons
    // grow 15 wider.
    if (lSpecial) {
      w = nBtnWidth;
      h = nBtnHeight;
    }
    int top = lTitle ? 32 : 2;
    // In a bar lower than 32 pixels the title offset would push the buttons out of sight, so they
    // move up to 4 and shrink to 25.
    if (folded) {
      top = 4;
      h = 25;
      if (auto* btn = dynamic_cast<TBtnBmp*>(&c)) btn->hFondo.reset();
    }
    c.Move(top, x, w, h);
    x += w;
  }
}

// Places the combo box and the buttons first, then hides the buttons that no longer fit, since the
// test needs their new positions. lHideBtns and nHideBtns then tell the result, and oLastVisible
// is the last button before the first hidden one.
void TBar::ResizeLFF2() {
  if (!hWnd) return;
  const int right = GetCliRect().nRight;
  if (oCombo) {
    PlaceCombo();
    lTieneCombo = true;
  }
  AdjustWndBtn();
  bool hidden = false;
  std::shared_ptr<window::TWindow> previous;
  oLastVisible.reset();
  for (const auto& ctrl : aControls) {
    if (ctrl == oCombo) continue;
    auto* btn = dynamic_cast<TBtnBmp*>(ctrl.get());
    // The last 40 pixels are kept free: in a bar 800 wide a button may end at 760, while one that
    // ends at 761 is hidden.
    if (ControlLeft(*ctrl) + ctrl->nWidth() > right - 40) {
      // Set only at the first button that doesn't fit. It stays null when all fit, or when not
      // even the first one does.
      if (!hidden) oLastVisible = previous;
      hidden = true;
      ShowWindow(ctrl->hWnd, SW_HIDE);
      if (btn) btn->lOcultado = true;
    } else {
      // A folded bar shows no buttons, so one that would fit only has its flag cleared here.
      if (!lPlegado) ShowWindow(ctrl->hWnd, SW_SHOWNA);
      if (btn) btn->lOcultado = false;
      previous = ctrl;
    }
  }
  lHideBtns = hidden;
  // Asks Windows instead of counting lOcultado. IsWindowVisible is also false when a parent is
  // hidden, so all controls count as hidden while the bar itself is.
  nHideBtns = static_cast<int>(std::count_if(aControls.begin(), aControls.end(), [](const auto& c) {
    return !c->hWnd || !IsWindowVisible(c->hWnd);
  }));
  InvalidateRect(hWnd, nullptr, FALSE);
}

void TBar::HideTitle() {
  lTitle = false;
  SetHeight(50);
  ResizeLFF2();
}

void TBar::ShowTitle() {
  lTitle = true;
  SetHeight(80);
  ResizeLFF2();
}

void TBar::Fold(bool lFold) {
  if (lFold) {
    // The height is stored only the first time. Folding a bar that is already folded would
    // otherwise store the folded height as the real one.
    if (!nRealH) nRealH = nHeight();
    SetHeight(kFoldedHeight);
    lPlegado = true;
    for (const auto& ctrl : aControls) {
      if (!IsCombo(*ctrl)) ShowWindow(ctrl->hWnd, SW_HIDE);
    }
  } else {
    SetHeight(nRealH ? nRealH : 80);
    // Must be cleared before ResizeLFF2, which shows no buttons while it is set. All controls are
    // shown first, and that call then hides those that don't fit.
    lPlegado = false;
    for (const auto& ctrl : aControls) ShowWindow(ctrl->hWnd, SW_SHOWNA);
    ResizeLFF2();
  }
  window::LayOutAgain(oWnd);
  RefreshHermanos();
}

void TBar::Up() {
  if (aControls.empty()) return;
  const int h = nHeight();
  // One step is the distance between the first two controls, so it follows the overlap or gap in
  // use. A lone control has no neighbour to measure and uses its height plus 2.
  const int step =
      aControls.size() > 1 ? ControlTop(*aControls[1]) - ControlTop(*aControls[0]) : nBtnHeight + 2;
  if (ControlTop(*aControls.front()) >= nHBmpHeader) {
    lTop = true;
  } else {
    const auto controls = Controls<window::TControl>();
    // Goes from the last control to the first, so each one moves down into space that its
    // neighbour has already left.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
      const int top = it->GetTop() + step;
      it->SetTop(top);
      const bool show = top >= nHBmpHeader && top + step <= h - 15;
      ShowWindow(it->hWnd, show && !lPlegado ? SW_SHOWNA : SW_HIDE);
    }
  }
  // Both flags are worked out again from the final positions, whichever branch ran, and replace
  // what was set above.
  lBottom = ControlTop(*aControls.back()) + step < h - 15;
  lTop = ControlTop(*aControls.front()) > nHBmpHeader;
  InvalidateRect(hWnd, nullptr, FALSE);
}

void TBar::Down() {
  if (aControls.empty()) return;
  const int h = nHeight();
  const int step =
      aControls.size() > 1 ? ControlTop(*aControls[1]) - ControlTop(*aControls[0]) : nBtnHeight + 2;
  // Nothing moves when the last button already ends at least 15 pixels above the bottom edge.
  if (ControlTop(*aControls.back()) <= h - nBtnHeight - 15) {
    lBottom = true;
  } else {
    for (auto& c : Controls<window::TControl>()) {
      const int top = c.GetTop() - step;
      c.SetTop(top);
      const bool show = top > nHBmpHeader && top + step < h - 15;
      if (top <= nHBmpHeader) lTop = false;
      ShowWindow(c.hWnd, show && !lPlegado ? SW_SHOWNA : SW_HIDE);
    }
  }
  lBottom = ControlTop(*aControls.back()) + step < h - 15;
  lTop = ControlTop(*aControls.front()) > nHBmpHeader;
  InvalidateRect(hWnd, nullptr, FALSE);
}

// The mode comes first: docking lays the owner out again, its controls around the bar as it now
// stands.
void TBar::GoTop() {
  nMode = 1;
  DockFloating();
  Adjust();
  BtnAdjust();
}
void TBar::GoLeft() {
  nMode = 2;
  DockFloating();
  Adjust();
  BtnAdjust();
}
void TBar::GoRight() {
  nMode = 3;
  DockFloating();
  Adjust();
  BtnAdjust();
}
void TBar::GoDown() {
  nMode = 4;
  DockFloating();
  Adjust();
  BtnAdjust();
}
// Fits the bar to its owner's present size. A left panel with line style 0 gets a new height and
// has its controls shown or hidden; other docked bars go through BARADJUST, and a floating one is
// not moved.
void TBar::Adjust() {
  if (!hWnd || !oWnd || !oWnd->hWnd) return;
  if (nMode == 2 && nLineStyle == 0) {
    int h = oWnd->GetCliRect().nHeight();
    if (oWnd->oMsgBar) {
      if (auto* msg = oWnd->oMsgBar->Window()) h -= msg->nHeight();
    }
    SetHeight(h);
    const int height = nHeight();
    for (const auto& ctrl : aControls) {
      const int top = ControlTop(*ctrl);
      // A control is shown only if it lies wholly between the header and the 15 pixels at the
      // bottom. One cut off at either end is hidden and clears the flag for that end.
      const bool above = top < nHBmpHeader;
      const bool below = top + ctrl->nHeight() > height - 15;
      if (above) lTop = false;
      if (below) lBottom = false;
      ShowWindow(ctrl->hWnd, !above && !below && !lPlegado ? SW_SHOWNA : SW_HIDE);
    }
  } else if (nMode != 5) {
    int msgHeight = 0;
    if (oWnd->oMsgBar) {
      if (auto* msg = oWnd->oMsgBar->Window()) {
        msgHeight = msg->nHeight();
      }
    }
    BARADJUST(hWnd, nMode, oWnd->oMsgBar != nullptr, msgHeight);
  }
  if (oCombo) PlaceCombo();
}

// Keeps the combo box 10 pixels from the right edge: with a client width of 800 and a combo 150
// wide, its left is 640. Does nothing when there is none.
void TBar::PlaceCombo() {
  if (auto* combo = dynamic_cast<window::TControl*>(oCombo.get())) {
    combo->Move(5, GetCliRect().nRight - combo->nWidth() - 10);
  }
}

// Repaints the owner's other controls with their background, since folding uncovers or covers part
// of their area. Disabled controls and those without a window are passed over.
void TBar::RefreshHermanos() {
  if (!oWnd) return;
  for (const auto& ctrl : oWnd->aControls) {
    if (ctrl.get() == this || !ctrl->hWnd || !IsWindowEnabled(ctrl->hWnd)) continue;
    InvalidateRect(ctrl->hWnd, nullptr, TRUE);
  }
}

Answer TBar::HandleEvent(UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
  // Answering 1 tells Windows that the background is dealt with, so it isn't erased before each
  // paint.
  if (nMsg == WM_ERASEBKGND) return Answer::Number(1);
  if (nMsg == WM_SETTINGCHANGE && base::LLOOK07()) {
    const SIZE screen = BarScreenSize();
    // Windows sends this message for many settings, so the bar is rebuilt only if the screen size
    // really differs from the stored one.
    if (screen.cx != aResScreen.cx || screen.cy != aResScreen.cy) {
      aResScreen = screen;
      if (lSuperior) {
        // Button size and captions follow the same 1024 limit as in New. They are set before
        // ResizeLFF2, which places the buttons by them, and the owner is laid out last, around the
        // new height.
        if (screen.cx <= 1024) {
          lCaptionBtns = false;
          nBtnWidth = nBtnHeight = 25;
          SetHeight(68);
        } else {
          lCaptionBtns = true;
          nBtnWidth = 48;
          nBtnHeight = 45;
          SetHeight(80);
        }
        ResizeLFF2();
        InvalidateRect(hWnd, nullptr, FALSE);
        window::LayOutAgain(oWnd);
      }
    }
  }
  return TControl::HandleEvent(nMsg, nWParam, nLParam);
}

// Moves a docked bar along its edge of the parent. Its thickness is kept and only its length
// follows the parent's client area; mode 5, floating, falls to the default and stays where it is.
void BARADJUST(HWND hWnd, int nMode, bool lMsgBar, int nMsgBarHeight) {
  HWND parent = GetParent(hWnd);
  if (!hWnd || !parent) return;
  RECT client{};
  GetClientRect(parent, &client);
  RECT own{};
  GetWindowRect(hWnd, &own);
  const int ownW = own.right - own.left, ownH = own.bottom - own.top;
  const int msg = lMsgBar ? nMsgBarHeight : 0;
  switch (nMode) {
    case 1:
      // Starting at -1 with 2 added to the width puts both side borders outside: in a client 800
      // wide the bar runs from -1 to 801.
      MoveWindow(hWnd, -1, 0, client.right + 2, ownH, TRUE);
      break;
    case 2:
      // Stops at the message bar, overlapping it by one pixel. With a client height of 600 and a
      // message bar of 20, the height is 601 - 19 = 582, so from -1 it reaches 581.
      MoveWindow(hWnd, -1, -1, ownW, client.bottom + 1 - (lMsgBar ? msg - 1 : 0), TRUE);
      break;
    case 3:
      MoveWindow(hWnd, client.right - ownW + 1, -1, ownW,
                 client.bottom + 1 - (lMsgBar ? msg - 1 : 0), TRUE);
      break;
    case 4:
      // Sits on top of the message bar: a bar 30 high in a client of 600, with a message bar of
      // 20, starts at 600 - 30 + 1 - 20 = 551.
      MoveWindow(hWnd, -1, client.bottom - ownH + 1 - msg, client.right + 2, ownH, TRUE);
      break;
    default:
      break;
  }
}

}  // namespace menus
