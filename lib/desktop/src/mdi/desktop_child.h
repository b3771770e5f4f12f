// The creation of the desktop's own painted controls on their owner: the window class (painted
// by the control itself, double clicks), then the window now when the owner's exists, else the
// control defined for the owner to create with its own.
#pragma once

#include <windows.h>

#include <string>

#include "kit/window_glue.h"
#include "stock/child_placement.h"
#include "window/tcontrol.h"

namespace desktop {

inline void PlaceDesktopControl(window::TControl& oCtrl, window::TWindow* oOwner,
                                const std::string& cClass, DWORD nStyle, int nTop, int nLeft,
                                int nWidth, int nHeight) {
  kit::WindowClassSpec spec;
  spec.cClassName = cClass;
  spec.nStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  spec.hCursor = LoadCursor(nullptr, IDC_ARROW);
  kit::EnsureWindowClass(spec);
  if (oOwner && oOwner->hWnd) {
    stock::CreateChild(
        oCtrl, oOwner, cClass, nStyle,
        {.nRow = nTop, .nCol = nLeft, .nWidth = nWidth, .nHeight = nHeight, .lPixel = true});
    return;
  }
  oCtrl.nTop = nTop;
  oCtrl.nLeft = nLeft;
  oCtrl.nBottom = nTop + nHeight - 1;
  oCtrl.nRight = nLeft + nWidth - 1;
  oCtrl.nStyle = WS_CHILD | nStyle;
  if (oOwner) oCtrl.CreateOnOwner(oOwner);
}

}  // namespace desktop
