/*
 * Places child windows inside their parent and changes window styles. WNDADJCLIENT measures the
 * surrounding bars into a ClientBars, FitClient turns those numbers into a rectangle without
 * touching a window, and the result is applied with MoveWindow.
 */
#include "desktop/window_geometry.h"

#include <string>

namespace desktop {
namespace {

int GeometryWindowHeight(HWND hWnd) {
  RECT r{};
  // A null or invalid handle counts as size 0, so a missing bar takes no room.
  return hWnd && GetWindowRect(hWnd, &r) ? r.bottom - r.top : 0;
}

int GeometryWindowWidth(HWND hWnd) {
  RECT r{};
  return hWnd && GetWindowRect(hWnd, &r) ? r.right - r.left : 0;
}

bool GeometryIsToolbar(HWND hWnd) {
  char name[64] = {};
  GetClassNameA(hWnd, name, sizeof name);
  return std::string(name) == "ToolbarWindow32";
}

void GeometryChangeStyle(HWND hWnd, LONG_PTR nOn, LONG_PTR nOff) {
  const LONG_PTR style = GetWindowLongPtrA(hWnd, GWL_STYLE);
  SetWindowLongPtrA(hWnd, GWL_STYLE, (style & ~nOff) | nOn);
  // Windows keeps the old frame after a style change until SWP_FRAMECHANGED makes it calculate the
  // frame again.
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void WNDADJTOP(HWND hWnd) {
  RECT parent{};
  GetClientRect(GetParent(hWnd), &parent);
  MoveWindow(hWnd, 1, 0, parent.right - parent.left + 2, GeometryWindowHeight(hWnd), TRUE);
}

ClientFit FitClient(const ClientBars& b, bool lFlag, int nMargin) {
  const int t = b.nTop, bt = b.nBottom, l = b.nLeft, rt = b.nRight;
  const int w = b.nParentWidth, h = b.nParentHeight;
  const int flag = lFlag ? 1 : 0;
  if (nMargin > 0) {
    const int m = nMargin;
    return {l + m, t + m, w - (l + m) - (rt + m), h - (t + m) - (bt + m)};
  }
  if (b.lParentIsChild) {
    return {l, t - (t > 0 ? 2 : 0), w - l - rt, h - t + (t > 0 ? 1 : 0) - bt + 1};
  }
  // With a top bar of 31, no other bars, a parent of 800 by 600 and lFlag false, this gives x -1,
  // y 29, width 802 and height 572. The window overlaps the edges by a pixel, which puts its
  // border out of sight.
  return {l - 1, t - (t > 0 ? 2 - flag : 1), w - l - rt + 2,
          h - t + (t > 0 ? 1 : 0) - bt + (t == 0 && !lFlag ? 1 : 0) + 2 - flag};
}

ClientFit WNDADJCLIENT(HWND hWnd, HWND hTop, HWND hBottom, HWND hLeft, HWND hRight, bool lFlag,
                       int nMargin) {
  ClientBars bars;
  // A standard toolbar adds 3 to its height and any other bar 1, so a toolbar 28 high counts as
  // 31.
  if (hTop) bars.nTop = GeometryWindowHeight(hTop) + 1 + (GeometryIsToolbar(hTop) ? 2 : 0);
  // Only the bottom bar is tested for visibility; the other bars count whenever a handle is given.
  if (hBottom && IsWindowVisible(hBottom)) bars.nBottom = GeometryWindowHeight(hBottom);
  if (hLeft) bars.nLeft = GeometryWindowWidth(hLeft) - 1;
  if (hRight) bars.nRight = GeometryWindowWidth(hRight);
  const HWND parent = GetParent(hWnd);
  RECT area{};
  GetClientRect(parent, &area);
  bars.nParentWidth = area.right - area.left;
  bars.nParentHeight = area.bottom - area.top;
  bars.lParentIsChild = parent && (GetWindowLongPtrA(parent, GWL_STYLE) & WS_CHILD) != 0;
  const ClientFit fit = FitClient(bars, lFlag, nMargin);
  MoveWindow(hWnd, fit.x, fit.y, fit.nWidth, fit.nHeight, TRUE);
  return fit;
}

void QUITARESTILO(HWND hWnd, LONG_PTR nStyle) { GeometryChangeStyle(hWnd, 0, nStyle); }
void SUMARESTILO(HWND hWnd, LONG_PTR nStyle) { GeometryChangeStyle(hWnd, nStyle, 0); }

int GETSCROLLINFOPOS(HWND hWnd, int nBar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // SIF_TRACKPOS gives the thumb's position while it is being dragged. The result is 0 if the call
  // fails.
  info.fMask = SIF_TRACKPOS;
  return GetScrollInfo(hWnd, nBar, &info) ? info.nTrackPos : 0;
}

}  // namespace desktop
