/*
 * Lists the calling thread's top-level windows and picks from them by class, state and title; the
 * first match in z-order wins.
 */
#include "kit/testing/find_windows.h"

namespace kit::testing {
namespace {

BOOL CALLBACK Collect(HWND hWnd, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(hWnd);
  return TRUE;
}

}  // namespace

std::vector<HWND> ThreadWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

bool IsDialogWindow(HWND hWnd) {
  // A longer class name is cut to 15 characters, which still cannot equal the six of "#32770".
  char name[16]{};
  GetClassNameA(hWnd, name, sizeof name);
  return std::string(name) == "#32770";
}

HWND ActiveDialog(const std::string& title) {
  for (HWND hWnd : ThreadWindows()) {
    // A dialog that a modal box has disabled is passed over, so the box is found instead.
    if (IsDialogWindow(hWnd) && IsWindowVisible(hWnd) && IsWindowEnabled(hWnd) &&
        (title.empty() || WindowText(hWnd) == title)) {
      return hWnd;
    }
  }
  return nullptr;
}

HWND FindThreadWindow(const std::string& title) {
  for (HWND hWnd : ThreadWindows()) {
    if (IsWindowVisible(hWnd) && WindowText(hWnd) == title) return hWnd;
  }
  return nullptr;
}

std::string WindowText(HWND hWnd) {
  const int length = GetWindowTextLengthA(hWnd);
  // The extra character is room for the terminator; the resize below then cuts the text to what
  // was actually copied.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int got = GetWindowTextA(hWnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

std::string WindowClass(HWND hWnd) {
  char buffer[256] = {};
  GetClassNameA(hWnd, buffer, sizeof buffer);
  return CharUpperA(buffer);
}

}  // namespace kit::testing
