// TControl's mouse: drag-and-drop from a control, and design mode, in which a control is moved
// and sized with the mouse on a snapping grid, with eight sizing handles around it.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/dc_scopes.h"
#include "kit/message_loop.h"
#include "kit/message_crackers.h"
#include "kit/messages.h"
#include "kit/procedure_guard.h"
#include "window/tcontrol.h"
#include "window/tdialog.h"
#include "control_support.h"

namespace window {
namespace {

// One state serves all controls, which is enough because the mouse is captured by one window at a
// time. The grid outlives a drag; the origin and the frame belong to the current one.
struct DesignState {
  int gridWidth = 8, gridHeight = 8;
  int originRow = 0, originCol = 0;  // where the current design drag began (owner coordinates)
  bool dragging = false;             // a drag started by DragBegin is in progress
  bool frameShown = false;
  RECT frame{};  // the focus rectangle drawn now (owner coordinates)
};

DesignState& Design() {
  static DesignState state;
  return state;
}

// Rounds down to a multiple of step, also below zero: with step 8, 13 gives 8 and -3 gives -8,
// where a plain remainder would give 0. The step must not be 0.
int Snap(int value, int step) { return value - ((value % step) + step) % step; }
// A packed point has its row in the low word and its column in the high word, the reverse of a
// mouse lParam. Both are read back signed, because a drag can go above or left of the owner's
// client area.
int PointRow(int point) { return kit::SignedLoWord(point); }
int PointCol(int point) { return kit::SignedHiWord(point); }
int MakePoint(int row, int col) {
  return static_cast<int>(MAKELONG(static_cast<WORD>(row), static_cast<WORD>(col)));
}

// The cursors of handles 1 to 8.
LPCSTR HandleCursor(int n) {
  static const LPCSTR cursors[] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE,
                                   IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE};
  // The mask keeps the index inside the table for any n.
  return cursors[(n - 1) & 7];
}

constexpr char kDotClass[] = "TCONTROLDOT";
constexpr int kDotSize = 6;

// A handle knows only its number, kept in its user data. It finds the control to size through the
// focus, so the control in design mode must have the focus when a handle is pressed.
LRESULT CALLBACK DotProc(HWND hDot, UINT nMsg, WPARAM w, LPARAM l) {
  const int n = static_cast<int>(GetWindowLongPtrA(hDot, GWLP_USERDATA));
  switch (nMsg) {
    case WM_SETCURSOR:
      SetCursor(LoadCursor(nullptr, HandleCursor(n)));
      // TRUE ends the cursor handling here, so the class or parent cursor does not replace the
      // sizing arrow.
      return TRUE;
    case WM_LBUTTONDOWN: {
      auto focused = std::dynamic_pointer_cast<TControl>(detail::ObjectOf(GetFocus()));
      if (focused && focused->lDrag) {
        // A window procedure: nothing thrown may leave it.
        kit::GuardProcedure<bool>(false, [&] {
          focused->MResize(n, kit::PointRow(l), kit::PointCol(l), hDot);
          return true;
        });
      }
      return 0;
    }
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(hDot, &r);
      FillRect(reinterpret_cast<HDC>(w), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      return 1;
    }
    default:
      return DefWindowProcA(hDot, nMsg, w, l);
  }
}

// True while the eight handles exist (a handle of a destroyed window may come back as another).
bool DotsAlive(const std::vector<HWND>& dots) {
  if (dots.size() != 8) return false;
  for (const HWND hDot : dots) {
    char name[32]{};
    if (!IsWindow(hDot) || !GetClassNameA(hDot, name, sizeof name) ||
        std::string(name) != kDotClass) {
      return false;
    }
  }
  return true;
}

// The class must exist before the first handle is created; the static flag makes later calls do
// nothing.
void RegisterDotClass() {
  static bool done = false;
  if (done) return;
  WNDCLASSA wc{};
  wc.lpfnWndProc = DotProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kDotClass;
  RegisterClassA(&wc);
  done = true;
}

// Draws (or, drawn again, erases) the focus rectangle in the owner's client area.
void ToggleFrame(HWND hOwner, const RECT& r) {
  // DrawFocusRect inverts pixels, so a second call with the same rectangle restores what was
  // there.
  const kit::WindowDC dc(hOwner);
  DrawFocusRect(dc.hdc(), &r);
}

// The stored frame has to match what is on the screen: it is erased with the old rectangle before
// the new one replaces it, or a trail of frames would stay behind.
void ShowFrame(HWND hOwner, const RECT& r) {
  DesignState& d = Design();
  if (d.frameShown) ToggleFrame(hOwner, d.frame);
  d.frame = r;
  ToggleFrame(hOwner, r);
  d.frameShown = true;
}

void EraseFrame(HWND hOwner) {
  DesignState& d = Design();
  if (d.frameShown) ToggleFrame(hOwner, d.frame);
  d.frameShown = false;
}

// The control's rectangle as the current drag or resize would leave it.
RECT DraggedRect(HWND hCtrl, int mode, int row, int col) {
  // Mode 0 shifts the whole rectangle by the distance from the origin: a left edge of 16 with the
  // drag going from column 40 to 56 becomes 32. Modes 1 to 8 are the handle numbers and replace
  // only the edges that handle touches, so 5 sets bottom and right.
  const DesignState& d = Design();
  RECT r = detail::RectInParent(hCtrl);
  if (mode == 0) {
    OffsetRect(&r, col - d.originCol, row - d.originRow);
    return r;
  }
  if (mode == 1 || mode == 2 || mode == 3) r.top = row;
  if (mode == 5 || mode == 6 || mode == 7) r.bottom = row;
  if (mode == 1 || mode == 7 || mode == 8) r.left = col;
  if (mode == 3 || mode == 4 || mode == 5) r.right = col;
  return r;
}

POINT ToOwner(HWND hFrom, HWND hOwner, int row, int col) {
  POINT p{col, row};
  MapWindowPoints(hFrom, hOwner, &p, 1);
  return p;
}

}  // namespace

// A size of zero or less leaves that dimension as it was, which also keeps Snap from dividing by
// zero.
void SETGRIDSIZE(int nWidth, int nHeight) {
  if (nWidth > 0) Design().gridWidth = nWidth;
  if (nHeight > 0) Design().gridHeight = nHeight;
}

std::pair<int, int> GETGRIDSIZE() { return {Design().gridWidth, Design().gridHeight}; }

Answer TControl::LButtonDown(int nRow, int nCol, WPARAM nKeyFlags) {
  if (oWnd) oWnd->nLastKey = kLastKeyMouse;
  // A press is not Esc: an Esc noted earlier and taken by a control for itself must not turn the
  // click on a Cancel button that follows into an ignored Esc.
  if (auto* dialog = OwnerDialog()) dialog->NoteDialogKey(kLastKeyMouse);
  lMouseDown = true;
  nLastRow = nRow;
  nLastCol = nCol;
  // Outside design mode the press is only remembered; MouseMove measures from it to decide whether
  // a drag starts.
  if (!lDrag || !oWnd) return TWindow::LButtonDown(nRow, nCol, nKeyFlags);
  // The handles go first, because uncovering them makes the owner repaint, and a repaint over the
  // inverted frame would spoil its erasing.
  HideDots();
  SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
  if (!lCaptured) {
    DesignState& d = Design();
    const POINT at = ToOwner(hWnd, oWnd->hWnd, nRow, nCol);
    const int row = Snap(at.y, d.gridHeight), col = Snap(at.x, d.gridWidth);
    // nPoint holds the last snapped position and the origin the first one. LButtonUp moves the
    // control by their difference.
    nPoint = MakePoint(row, col);
    d.originRow = row;
    d.originCol = col;
    ShowFrame(oWnd->hWnd, DraggedRect(hWnd, 0, row, col));
    lCaptured = true;
    SetCapture(hWnd);
  }
  return Answer::Number(0);
}

Answer TControl::MouseMove(int nRow, int nCol, WPARAM nKeyFlags) {
  if (lDrag && oWnd) {
    if (!lCaptured) {
      if (oCursor) SetCursor(oCursor->hCursor());
      return Answer::Number(0);
    }
    const DesignState& d = Design();
    const POINT at = ToOwner(hWnd, oWnd->hWnd, nRow, nCol);
    const int row = Snap(at.y, d.gridHeight), col = Snap(at.x, d.gridWidth);
    SetCursor(LoadCursor(nullptr, nMResize ? HandleCursor(nMResize) : IDC_SIZEALL));
    // The frame is redrawn only when the pointer reaches another grid cell, which avoids flicker.
    if (row != PointRow(nPoint) || col != PointCol(nPoint)) {
      nPoint = MakePoint(row, col);
      ShowFrame(oWnd->hWnd, DraggedRect(hWnd, nMResize, row, col));
    }
    return Answer::Number(0);
  }
  // A drag needs more than 5 pixels in one direction from the press: 5 is still a click, 6 starts
  // it.
  if (lMouseDown && oDragCursor &&
      (std::abs(nRow - nLastRow) > 5 || std::abs(nCol - nLastCol) > 5)) {
    SetCursor(oDragCursor->hCursor());
    if (!Design().dragging) DragBegin(nRow, nCol, nKeyFlags);
    return Answer::Number(0);
  }
  return TWindow::MouseMove(nRow, nCol, nKeyFlags);
}

Answer TControl::DragBegin(int nRow, int nCol, WPARAM nKeyFlags) {
  if (!Design().dragging) {
    Design().dragging = true;
    // With the mouse captured, the release reaches this control's LButtonUp even over another
    // window.
    SetCapture(hWnd);
  }
  if (bDragBegin) bDragBegin(nRow, nCol, nKeyFlags, *this);
  return Answer::Pass();
}

Answer TControl::LButtonUp(int nRow, int nCol, WPARAM nKeyFlags) {
  lMouseDown = false;
  DesignState& d = Design();
  if (d.dragging) {
    // The flag is cleared before the drop message, which is sent and not posted, so its handler
    // already sees the drag as finished.
    d.dragging = false;
    ReleaseCapture();
    POINT at{nCol, nRow};
    ClientToScreen(hWnd, &at);
    if (const HWND target = WindowFromPoint(at)) {
      SendMessageA(target, kit::KM_DROPOVER, nKeyFlags,
                   MAKELPARAM(static_cast<WORD>(nRow), static_cast<WORD>(nCol)));
    }
    return Answer::Pass();
  }
  if (!lDrag || !lCaptured || !oWnd) return TWindow::LButtonUp(nRow, nCol, nKeyFlags);
  ReleaseCapture();
  lCaptured = false;
  EraseFrame(oWnd->hWnd);
  // Only the frame has followed the mouse so far, so this is still the rectangle from before the
  // drag.
  const RECT now = detail::RectInParent(hWnd);
  const int top = now.top, left = now.left;
  const int width = now.right - now.left, height = now.bottom - now.top;
  // A move adds the snapped distance: top 24, origin row 40 and last row 56 give 40. Sizing
  // instead takes the snapped release point as the new edge and keeps the opposite one: in case 1,
  // left 32 and width 80 released at column 24 give width 88, so the right edge stays at 112.
  if (nMResize == 0) {
    Move(top + PointRow(nPoint) - d.originRow, left + PointCol(nPoint) - d.originCol, width, height,
         true);
  } else {
    const POINT at = ToOwner(hWnd, oWnd->hWnd, nRow, nCol);
    const int r = Snap(at.y, d.gridHeight), c = Snap(at.x, d.gridWidth);
    switch (nMResize) {
      case 1:
        Move(r, c, width + (left - c), height + (top - r), true);
        break;
      case 2:
        Move(r, left, width, height + (top - r), true);
        break;
      case 3:
        Move(r, left, c - left, height + (top - r), true);
        break;
      case 4:
        Move(top, left, c - left, height, true);
        break;
      case 5:
        Move(top, left, c - left, r - top, true);
        break;
      case 6:
        Move(top, left, width, r - top, true);
        break;
      case 7:
        Move(top, c, width + (left - c), r - top, true);
        break;
      case 8:
        Move(top, c, width + (left - c), height, true);
        break;
      default:
        break;
    }
  }
  nPoint = 0;
  // An aligned control does not keep a free position: the owner is resized to its present client
  // size so that it lays its controls out again.
  if (nAlign() > kAlignNone) {
    const kit::TRect client = oWnd->GetCliRect();
    oWnd->ReSize(SIZE_RESTORED, client.nWidth(), client.nHeight());
  }
  // The handles are placed from the control's rectangle, so they are shown after the move and the
  // layout.
  ShowDots();
  nMResize = 0;
  ::SetFocus(hWnd);
  return Answer::Number(0);
}

// Starts sizing from a press on a handle. The coordinates are relative to the handle, but the
// capture goes to the control, so its own MouseMove and LButtonUp carry the sizing on, with
// nMResize telling them which edges follow.
void TControl::MResize(int nMode, int nRow, int nCol, HWND hHandle) {
  if (!oWnd) return;
  DesignState& d = Design();
  const POINT at = ToOwner(hHandle, oWnd->hWnd, nRow, nCol);
  const int row = Snap(at.y, d.gridHeight), col = Snap(at.x, d.gridWidth);
  nPoint = MakePoint(row, col);
  nLastRow = row;
  nLastCol = col;
  d.originRow = row;
  d.originCol = col;
  nMResize = nMode;
  ShowFrame(oWnd->hWnd, DraggedRect(hWnd, nMode, row, col));
  lCaptured = true;
  SetCapture(hWnd);
}

void TControl::CheckDots() {
  if (!lDrag || !oWnd || !hWnd) return;
  const DesignState& d = Design();
  const RECT r = detail::RectInParent(hWnd);
  // The control itself is put on the grid first, position and size alike, even when the handles
  // already exist.
  TWindow::Move(Snap(r.top, d.gridHeight), Snap(r.left, d.gridWidth),
                Snap(r.right - r.left, d.gridWidth), Snap(r.bottom - r.top, d.gridHeight), true);
  if (DotsAlive(aDots)) return;
  aDots.clear();
  RegisterDotClass();
  for (int n = 1; n <= 8; ++n) {
    // The handles are created hidden and with a token size; ShowDots places, sizes and shows them.
    // They are children of the owner, not of the control, since they stick out over its edges.
    const HWND hDot = CreateWindowExA(0, kDotClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 2, 2,
                                      oWnd->hWnd, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(hDot, GWLP_USERDATA, n);
    aDots.push_back(hDot);
  }
}

void TControl::ShowDots() {
  if (!lDrag || !oWnd || !hWnd) return;
  if (!DotsAlive(aDots)) CheckDots();
  const RECT r = detail::RectInParent(hWnd);
  const int half = kDotSize / 2;
  // Each handle is centred on its point: for left 16 and right 96 the 6-pixel squares start at 13,
  // 53 and 93.
  const int xs[] = {r.left - half, (r.left + r.right) / 2 - half, r.right - half};
  const int ys[] = {r.top - half, (r.top + r.bottom) / 2 - half, r.bottom - half};
  // Handles 1 to 8 clockwise from the top left corner.
  const int where[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  for (size_t i = 0; i < aDots.size() && i < 8; ++i) {
    // The control may have been given another owner since its handles were created, so they follow
    // it.
    if (GetParent(aDots[i]) != oWnd->hWnd) SetParent(aDots[i], oWnd->hWnd);
    SetWindowPos(aDots[i], HWND_TOP, xs[where[i][0]], ys[where[i][1]], kDotSize, kDotSize,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
  }
}

void TControl::HideDots() {
  // Handles are hidden, not destroyed, so that the next ShowDots can use them again.
  for (const HWND hDot : aDots) {
    if (IsWindow(hDot)) ShowWindow(hDot, SW_HIDE);
  }
  kit::SYSREFRESH();
}

}  // namespace window
