// Visual styles for the painters: uxtheme.dll reached by name at each call, so that the programs
// run where it is missing; every function then answers false, unset, 0 or draws nothing and the
// painter falls back to its plain look. Texts go to uxtheme as wide characters from the Windows
// code page. Two names per function exist for the two families of callers (plain and C5_).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "kit/rect.h"

namespace window {

using ThemeHandle = HANDLE;  // what OpenThemeData answers; nullptr: no theme

bool C5_ISAPPTHEMED();
bool C5_ISTHEMEACTIVE();
// Both of the above: the visual-style look is on (the dialogs, edits and folders ask this).
bool VisualStyleLook();
// The theme of the class list; unset without uxtheme, nullptr when the list has no theme.
std::optional<ThemeHandle> C5_OPENTHEMEDATA(HWND hWnd, const std::string& cClassList);
int32_t C5_CLOSETHEMEDATA(ThemeHandle hTheme);  // 0 without uxtheme
int32_t C5_DRAWTHEMEBACKGROUND(ThemeHandle hTheme, HDC hDC, int nPart, int nState,
                               const kit::TRect& aRect);  // 0 without uxtheme
void C5_DRAWTHEMETEXT(ThemeHandle hTheme, HDC hDC, int nPart, int nState, const std::string& cText,
                      uint32_t nFlags, uint32_t nFlags2, const kit::TRect& aRect);
// The theme colour of a part and state (property 204, the fill colour, by default).
std::optional<COLORREF> GETTHEMECOLOR(ThemeHandle hTheme, int nPart, int nState, int nProp = 204);

inline bool ISAPPTHEMED() { return C5_ISAPPTHEMED(); }
inline bool ISTHEMEACTIVE() { return C5_ISTHEMEACTIVE(); }
inline std::optional<ThemeHandle> OPENTHEMEDATA(HWND hWnd, const std::string& cClassList) {
  return C5_OPENTHEMEDATA(hWnd, cClassList);
}
inline int32_t CLOSETHEMEDATA(ThemeHandle hTheme) { return C5_CLOSETHEMEDATA(hTheme); }
inline int32_t DRAWTHEMEBACKGROUND(ThemeHandle hTheme, HDC hDC, int nPart, int nState,
                                   const kit::TRect& aRect) {
  return C5_DRAWTHEMEBACKGROUND(hTheme, hDC, nPart, nState, aRect);
}

// Text conversion between the Windows code page and wide characters (precomposed).
std::wstring ToWide(const std::string& cText);
std::string FromWide(const std::wstring& cText);

}  // namespace window
