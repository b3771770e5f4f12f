// Input as a person gives it, posted to windows so that it runs through the loop that is
// running (a dialog's, a box's, WINRUN): keys, characters, clicks, button presses, texts, and the
// state of the modifier keys around a step.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace kit::testing {

// Posts WM_KEYDOWN and WM_KEYUP of the virtual key (the loop's TranslateMessage adds WM_CHAR).
void PostKey(HWND hTarget, UINT vk);
// Posts one WM_CHAR per byte of the text (code page 1252).
void PostChars(HWND hTarget, const std::string& text);
// Posts a left click (button down and up) at the client point (x, y).
void PostClick(HWND hTarget, int x, int y);
// Sends a mouse message at the client point (x, y), as the window gets it while a person drags
// (the left button held on moves and presses); it has run when this returns.
void SendMouse(HWND hTarget, UINT nMsg, int x, int y);
// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND hWnd);
// Sets the text of the control with that id; false when the control is missing.
bool SetControlText(HWND hParent, int id, const std::string& text);
// The text of the control with that id; "" when the control is missing.
std::string ControlText(HWND hParent, int id);
// Presses the button with that id as a click does (BM_CLICK): the parent gets its WM_COMMAND.
// False when the button is missing.
bool PressButton(HWND hParent, int id);

// Holds the modifier keys (VK_CONTROL, VK_SHIFT, VK_MENU ...) down in the thread's keyboard
// state, as GetKeyState reports it, for its lifetime; the previous state comes back after.
class ScopedModifiers {
 public:
  explicit ScopedModifiers(std::initializer_list<int> keys);
  ~ScopedModifiers();
  ScopedModifiers(const ScopedModifiers&) = delete;
  ScopedModifiers& operator=(const ScopedModifiers&) = delete;

 private:
  BYTE saved_[256]{};
};

}  // namespace kit::testing
