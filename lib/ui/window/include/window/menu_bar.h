// The menu bar's background and metrics: a solid colour or a bitmap pattern applied through
// GetMenuInfo/SetMenuInfo taken from user32.dll at run time (a system without them keeps its
// plain bar), and the re-measuring of a menu's items.
#pragma once

#include <windows.h>

#include <string>

namespace window {

// Paints the menu bar (and its submenus with lSubMenus) in a pattern from the bitmap file
// cBitmap (else the program's bitmap resource of that name), else in the solid colour; then
// redraws the bar. The brush stays alive with the menu. False when SetMenuInfo is missing.
bool SETCOLORMENUBAR(HWND hWnd, HMENU hMenu, COLORREF nColor, bool lSubMenus = false,
                     const std::string& cBitmap = "");
// Reads and writes back every item's bitmap information, last to first, so that Windows
// measures the items again.
void RESETMENUMETRICS(HMENU hMenu);

}  // namespace window
