// Where a stock control created by code (its New) goes in its owner: a row and column in text
// cells of the control's own size, or in pixels, and a width and height in pixels.
#pragma once

#include <windows.h>

#include <string>

#include "window/tcontrol.h"

namespace stock {

// The text cell of the kit's stock controls (buttons, check boxes, radio menus, scroll bars,
// list boxes): rows of 14 pixels and columns of 8.
inline constexpr int kStockCellHeight = 14;
inline constexpr int kStockCellWidth = 8;

struct ChildPlacement {
  int nRow = 0, nCol = 0;
  int nWidth = 0, nHeight = 0;
  bool lPixel = false;
  int nCellHeight = 1, nCellWidth = 1;  // pixels of one text cell (rows, columns)
};

// Creates the control's window of that Windows class and style (WS_CHILD is added) in the owner
// at the placement, with a new id, the owner's font, and adds it to the owner's controls. The
// control must be held by a std::shared_ptr. A refused creation raises the window-creation error.
void CreateChild(window::TControl& oCtrl, window::TWindow* oWnd, const std::string& cClass,
                 DWORD nStyle, const ChildPlacement& at);

}  // namespace stock
