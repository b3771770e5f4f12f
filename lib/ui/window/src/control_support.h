// Small helpers shared by the control and dialog sources of this folder (not a public header).
#pragma once

#include <windows.h>

#include <memory>

#include "kit/dialogs.h"
#include "window/twindow.h"
#include "window/window_table.h"

namespace window::detail {

// Enter, Tab, Down and Up: the keys the validation chain carries to ForWhen.
inline bool IsNavigationKey(int nKey) {
  return nKey == VK_TAB || nKey == VK_RETURN || nKey == VK_DOWN || nKey == VK_UP;
}

// The object of a window: a linked window or control, or a dialog bound by the kit's dialog
// procedure (a modal dialog is not in the window table). nullptr when it has none.
inline std::shared_ptr<TWindow> ObjectOf(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (auto linked = OWNDFROMHWND(hWnd)) return linked;
  return std::dynamic_pointer_cast<TWindow>(kit::DialogObject(hWnd));
}

// The window's position inside its parent's client area.
inline RECT RectInParent(HWND hWnd) {
  RECT r{};
  GetWindowRect(hWnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hWnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace window::detail
