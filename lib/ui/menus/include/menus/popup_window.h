// The borderless pop-up window the side panel shows its list in (TWINDOWEX2): placed by pixels,
// topmost, on a brush, owned by a window, with the closures for lost focus, key down, mouse
// move, button up and painting. Made through a factory registered by name, so that a program
// may put its own in place of the library's.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "window/twindow.h"

namespace menus {

struct PopupWindowArgs {
  int nTop = 0, nLeft = 0, nWidth = 100, nHeight = 100;
  window::TWindow* oOwner = nullptr;
  COLORREF nClrBrush = RGB(255, 255, 255);
  std::function<void()> bLostFocus;
  std::function<void(int)> bKeyDown;                  // the virtual key
  std::function<void(int, int)> bMMoved, bLButtonUp;  // client row and column
  std::function<void(HDC)> bPainted;
};

using PopupWindowFactory = std::function<std::shared_ptr<window::TWindow>(const PopupWindowArgs&)>;

// Puts the factory under the name (replacing the one there); an empty factory removes it.
void RegisterPopupWindow(const std::string& cName, PopupWindowFactory factory);
// The window the factory of that name makes; the library's own for "TWINDOWEX2" until a program
// registers another; nullptr for an unknown name.
std::shared_ptr<window::TWindow> NewPopupWindow(const std::string& cName,
                                                const PopupWindowArgs& args);

// The library's pop-up: a TWindow with oTop and oClient unused, shown without activation.
class TWindowEx2 : public window::TWindow {
 public:
  std::string ClassName() const override { return "TWINDOWEX2"; }
  static std::shared_ptr<TWindowEx2> New(const PopupWindowArgs& args);
  window::Answer LostFocus(HWND hNext) override;
  window::Answer KeyDown(int nKey, LPARAM nFlags) override;
  window::Answer MouseMove(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) override;
  window::Answer Paint() override;
  window::Answer EraseBkGnd(HDC) override { return window::Answer::Number(1); }
  PopupWindowArgs args;
};

}  // namespace menus
