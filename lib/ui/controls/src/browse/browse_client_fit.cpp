// The browse fitted into its window's client area around the bars and edge controls.
#include <windows.h>

#include <algorithm>

#include "controls/twbrowse.h"

namespace controls {
namespace {

// The size of a window of the owner that stands beside the browse; nothing when it is not shown
// or is not a child of the owner (a bar floating in a window of its own takes no room).
SIZE BrowseNeighbourSize(const window::TWindow* neighbour, HWND owner, bool must_be_visible) {
  if (neighbour == nullptr || neighbour->hWnd == nullptr || GetParent(neighbour->hWnd) != owner)
    return {0, 0};
  if (must_be_visible && !IsWindowVisible(neighbour->hWnd)) return {0, 0};
  RECT r{};
  GetWindowRect(neighbour->hWnd, &r);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

void TWBrowse::AdjClient() {
  if (!oWnd || !oWnd->hWnd || !hWnd) return;
  const HWND owner = oWnd->hWnd;
  RECT client{};
  GetClientRect(owner, &client);
  int top = 0, left = 0;
  int width = client.right - client.left, height = client.bottom - client.top;
  if (oWnd->oBar) {
    const SIZE bar = BrowseNeighbourSize(oWnd->oBar->Window(), owner, false);
    if (bar.cx > 0 || bar.cy > 0) {
      switch (oWnd->oBar->BarMode()) {
        case 1:
          top += bar.cy - 1;
          height -= bar.cy + 1;
          break;
        case 2:
          left += bar.cx - 2;
          width -= bar.cx - 2;
          break;
        case 3:
          width -= bar.cx - 2;
          break;
        case 4:
          height -= bar.cy - 2;
          break;
        default:
          break;
      }
    }
  }
  if (oWnd->oMsgBar) {
    const SIZE msg = BrowseNeighbourSize(oWnd->oMsgBar->Window(), owner, true);
    if (msg.cy > 0) height -= msg.cy - 4;
  }
  const SIZE above = BrowseNeighbourSize(oWnd->oTop.lock().get(), owner, false);
  top += above.cy;
  height -= above.cy;
  const SIZE beside_left = BrowseNeighbourSize(oWnd->oLeft.lock().get(), owner, false);
  if (beside_left.cx > 0) {
    left += beside_left.cx - 2;
    width -= beside_left.cx - 2;
  }
  const SIZE beside_right = BrowseNeighbourSize(oWnd->oRight.lock().get(), owner, false);
  if (beside_right.cx > 0) width -= beside_right.cx - 2;
  height -= BrowseNeighbourSize(oWnd->oBottom.lock().get(), owner, true).cy;
  Move(top, left, std::max(width, 0), std::max(height + 2, 0), true);
  Refresh();
}

}  // namespace controls
