// Message numbers of the kit: the colour message every WM_CTLCOLOR* becomes, and the private
// messages by which a parent hands its notifications on to a child's object (WM_USER + 1024 and
// on, clear of the EM_, BM_, CB_, LB_ and common-control ranges).
#pragma once

#include <windows.h>

#include <string>

namespace kit {

inline constexpr UINT KM_CTLCOLOR = 25;  // wParam: device context; lParam: the child window

inline constexpr UINT KM_CLICK = 2048;
inline constexpr UINT KM_LINEUP = 2049;
inline constexpr UINT KM_LINEDOWN = 2050;
inline constexpr UINT KM_PAGEUP = 2051;
inline constexpr UINT KM_PAGEDOWN = 2052;
inline constexpr UINT KM_CHANGE = 2053;
inline constexpr UINT KM_COLORS = 2054;
inline constexpr UINT KM_DRAWITEM = 2056;
inline constexpr UINT KM_LOSTFOCUS = 2057;
inline constexpr UINT KM_THUMBPOS = 2058;
inline constexpr UINT KM_THUMBTRACK = 2062;
inline constexpr UINT KM_DROPOVER = 2063;
inline constexpr UINT KM_CHANGEFOCUS = 2064;
inline constexpr UINT KM_CLOSEUP = 2066;

// True for WM_CTLCOLORMSGBOX ... WM_CTLCOLORSTATIC.
constexpr bool IsColourMessage(UINT message) {
  return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The message number an object sees: KM_CTLCOLOR for the colour messages (wParam and lParam,
// the DC and the child window, stay as they are at full width), every other message unchanged.
constexpr UINT ToKitMessage(UINT message) {
  return IsColourMessage(message) ? KM_CTLCOLOR : message;
}

// A registered window message by name (RegisterWindowMessageA); 0 when it cannot be registered.
UINT REGISTERWINDOWMESSAGE(const std::string& name);

}  // namespace kit
