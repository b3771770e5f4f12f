// The small window-geometry functions of the main window's layout: fitting a window between its
// parent's bars, style bits on and off, a scroll bar's track position.
#pragma once

#include <windows.h>

namespace desktop {

// WNDADJTOP: moves the child to x 1, y 0, its parent's client width + 2 wide, its own height.
void WNDADJTOP(HWND hWnd);
// The rectangle WNDADJCLIENT gives, {x, y, width, height}.
struct ClientFit {
  int x = 0, y = 0, nWidth = 0, nHeight = 0;
  bool operator==(const ClientFit&) const = default;
};
// The measures WNDADJCLIENT works from: top bar height (+1, +2 more for a toolbar), bottom bar
// height when visible, left bar width - 1, right bar width, the parent's client size.
struct ClientBars {
  int nTop = 0, nBottom = 0, nLeft = 0, nRight = 0;
  int nParentWidth = 0, nParentHeight = 0;
  bool lParentIsChild = false;
};
ClientFit FitClient(const ClientBars& bars, bool lFlag, int nMargin);
// WNDADJCLIENT: fits the window into its parent's client area beside the four bars (nullptr:
// none); answers where it put it.
ClientFit WNDADJCLIENT(HWND hWnd, HWND hTop, HWND hBottom, HWND hLeft, HWND hRight,
                       bool lFlag = false, int nMargin = 0);
// QUITARESTILO / SUMARESTILO: remove or add style bits and redraw the frame.
void QUITARESTILO(HWND hWnd, LONG_PTR nStyle);
void SUMARESTILO(HWND hWnd, LONG_PTR nStyle);
// GETSCROLLINFOPOS: the scroll bar's track position, 0 when it cannot be read.
int GETSCROLLINFOPOS(HWND hWnd, int nBar);

}  // namespace desktop
