// Drawing a bitmap on a device context: plain, stretched, or masked (its top-left corner colour
// transparent). Shared by the picture control and the combo boxes' item bitmaps; and the device
// context the controls that paint themselves (pictures, meters) draw on.
#pragma once

#include <windows.h>

#include "window/twindow.h"
#include "kit/dc_scopes.h"

namespace controls {

// WM_PAINT of a control that paints itself: BeginPaint, its Paint with the window's hDC and cPS
// holding the paint's context and structure, EndPaint. Answers 0 (painted).
kit::Answer DisplayThroughPaint(window::TWindow& oCtrl);

// The context a control's Paint draws on: the running WM_PAINT's, else the window's own, released
// at the end of the scope.
class ControlDC {
 public:
  explicit ControlDC(window::TWindow& oCtrl) : dc_(oCtrl.hWnd, oCtrl.hDC) {}
  HDC get() const { return dc_.hdc(); }

 private:
  const kit::WindowDC dc_;
};

// The bitmap's size in pixels; 0, 0 for an empty handle.
SIZE BitmapSize(HBITMAP hBitmap);
// Draws the bitmap at (x, y) scaled to nWidth x nHeight (its own size when those are 0).
void DrawBitmap(HDC hDC, HBITMAP hBitmap, int nX, int nY, int nWidth = 0, int nHeight = 0);
// Draws the bitmap at (x, y) in its own size, leaving the pixels of its corner colour
// (the colour at 0, 0) as they were.
void DrawMasked(HDC hDC, HBITMAP hBitmap, int nX, int nY);

}  // namespace controls
