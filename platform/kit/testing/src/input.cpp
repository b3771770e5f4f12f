#include "kit/testing/input.h"

#include <cstring>

#include "kit/testing/find_windows.h"

namespace kit::testing {
namespace {

// lParam of a key message: repeat count 1, the scan code, and for key-up the previous-state and
// transition bits.
LPARAM KeyData(UINT vk, bool up) {
  const UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
  LPARAM data = 1 | static_cast<LPARAM>(scan & 0xFF) << 16;
  if (up) data |= static_cast<LPARAM>(0xC0000000u);
  return data;
}

}  // namespace

void PostKey(HWND hTarget, UINT vk) {
  PostMessageA(hTarget, WM_KEYDOWN, vk, KeyData(vk, false));
  PostMessageA(hTarget, WM_KEYUP, vk, KeyData(vk, true));
}

void PostChars(HWND hTarget, const std::string& text) {
  for (unsigned char c : text) PostMessageA(hTarget, WM_CHAR, c, 1);
}

void PostClick(HWND hTarget, int x, int y) {
  const LPARAM point = MAKELPARAM(x, y);
  PostMessageA(hTarget, WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessageA(hTarget, WM_LBUTTONUP, 0, point);
}

void SendMouse(HWND hTarget, UINT nMsg, int x, int y) {
  const WPARAM keys = nMsg == WM_MOUSEMOVE || nMsg == WM_LBUTTONDOWN ? MK_LBUTTON : 0;
  SendMessageA(hTarget, nMsg, keys,
               MAKELPARAM(static_cast<WORD>(static_cast<short>(x)),
                          static_cast<WORD>(static_cast<short>(y))));
}

RECT RectInParent(HWND hWnd) {
  RECT r{};
  GetWindowRect(hWnd, &r);
  MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool SetControlText(HWND hParent, int id, const std::string& text) {
  HWND control = GetDlgItem(hParent, id);
  return control && SetWindowTextA(control, text.c_str());
}

std::string ControlText(HWND hParent, int id) {
  HWND control = GetDlgItem(hParent, id);
  return control ? WindowText(control) : std::string();
}

bool PressButton(HWND hParent, int id) {
  HWND button = GetDlgItem(hParent, id);
  if (!button) return false;
  SendMessageA(button, BM_CLICK, 0, 0);
  return true;
}

ScopedModifiers::ScopedModifiers(std::initializer_list<int> keys) {
  GetKeyboardState(saved_);
  BYTE state[256];
  std::memcpy(state, saved_, sizeof state);
  for (int key : keys) state[key & 0xFF] |= 0x80;
  SetKeyboardState(state);
}

ScopedModifiers::~ScopedModifiers() { SetKeyboardState(saved_); }

}  // namespace kit::testing
