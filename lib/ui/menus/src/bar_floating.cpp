// Mode 5 of the button bar: the bar in a small floating window of its own, its buttons in two
// columns, and the positioning menu that moves the bar between the sides and that window.
#include <algorithm>

#include "menus/menu_builder.h"
#include "menus/tbar.h"
#include "window/lay_out_again.h"

namespace menus {
namespace {

constexpr DWORD kFloatingStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// The floating window: closing it (its close box or End) brings the bar back to the top of the
// bar's own window first, so the bar is not destroyed with it.
class FloatingBarWindow final : public window::TWindow {
 public:
  explicit FloatingBarWindow(std::weak_ptr<TBar> oBar) : oBar_(std::move(oBar)) {}
  Answer Close() override {
    if (auto bar = oBar_.lock(); bar && bar->FloatingWindow() == this) {
      bar->lFloatClosing = true;
      bar->GoTop();
      bar->lFloatClosing = false;
    }
    return window::TWindow::Close();
  }

 private:
  std::weak_ptr<TBar> oBar_;
};

}  // namespace

void TBar::LayFloatingGrid() {
  const int count = static_cast<int>(aControls.size());
  int i = 0;
  for (auto& c : Controls<window::TControl>()) {
    c.Move(i / 2 * nBtnHeight, i % 2 * nBtnWidth);
    ++i;
  }
  if (!hWnd) return;
  const int width = std::clamp(count, 1, 2) * nBtnWidth;
  const int height = std::max(1, (count + 1) / 2) * nBtnHeight;
  SetWindowPos(hWnd, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (oFloatWnd && oFloatWnd->hWnd) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, kFloatingStyle, FALSE, WS_EX_TOOLWINDOW);
    SetWindowPos(oFloatWnd->hWnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TBar::Float() {
  if (nMode == 5 && oFloatWnd) return;
  if (!hWnd || !oWnd || !oWnd->hWnd) return;
  RECT at{};
  GetWindowRect(hWnd, &at);
  auto floating =
      std::make_shared<FloatingBarWindow>(std::static_pointer_cast<TBar>(shared_from_this()));
  floating->Init({.nTop = at.top,
                  .nLeft = at.left,
                  .nBottom = at.top + 40,
                  .nRight = at.left + 40,
                  .nStyle = kFloatingStyle,
                  .lPixel = true});
  if (!floating->hWnd) return;
  SetWindowLongA(floating->hWnd, GWL_EXSTYLE,
                 GetWindowLongA(floating->hWnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
  // Owned by the bar's window: above it, minimised and ended with it.
  SetWindowLongPtrA(floating->hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(oWnd->hWnd));
  oFloatWnd = floating;
  nMode = 5;
  SetParent(hWnd, floating->hWnd);
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  LayFloatingGrid();
  ShowWindow(floating->hWnd, SW_SHOWNA);
  ShowWindow(hWnd, SW_SHOWNA);
  window::LayOutAgain(oWnd);
}

void TBar::DockFloating() {
  if (!oFloatWnd) return;
  const auto floating = std::move(oFloatWnd);
  oFloatWnd.reset();
  if (hWnd && oWnd && oWnd->hWnd) SetParent(hWnd, oWnd->hWnd);
  // While its own close runs, the floating window ends itself afterwards.
  if (lFloatClosing) {
    oFloatClosed = floating;
  } else if (floating->hWnd) {
    floating->End();
  }
  window::LayOutAgain(oWnd);
}

void TBar::EndFloatingWindow() {
  oFloatClosed.reset();
  if (!oFloatWnd) return;
  const auto floating = std::move(oFloatWnd);
  oFloatWnd.reset();
  // The bar's window is destroyed with its own owner, not with the floating window.
  if (hWnd && oWnd && oWnd->hWnd) SetParent(hWnd, oWnd->hWnd);
  if (floating->hWnd) floating->End();
}

Answer TBar::RButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  if (bRClicked) {
    const Answer answer = bRClicked(nRow, nCol, nKeyFlags, this);
    if (answer.IsLogical() && answer.logical()) return Answer::Number(0);
  }
  using Move = void (TBar::*)();
  static const struct {
    const char* prompt;
    Move move;
  } kPlaces[] = {{"&Top", &TBar::GoTop},
                 {"&Left", &TBar::GoLeft},
                 {"&Right", &TBar::GoRight},
                 {"&Bottom", &TBar::GoDown},
                 {"&Float", &TBar::Float}};
  const std::weak_ptr<TBar> weak = std::static_pointer_cast<TBar>(shared_from_this());
  MENUBEGIN(true);
  for (const auto& place : kPlaces) {
    MENUADDITEM({.cPrompt = place.prompt, .bAction = [weak, move = place.move](TMenuItem&) {
                   if (auto bar = weak.lock()) ((*bar).*move)();
                 }});
  }
  if (const auto menu = MENUEND()) menu->Activate(nRow, nCol, this);
  return Answer::Number(0);
}

}  // namespace menus
