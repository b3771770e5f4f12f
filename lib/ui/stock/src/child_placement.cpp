#include "stock/child_placement.h"

namespace stock {

void CreateChild(window::TControl& oCtrl, window::TWindow* oWnd, const std::string& cClass,
                 DWORD nStyle, const ChildPlacement& at) {
  oCtrl.oWnd = oWnd;
  oCtrl.nTop = at.lPixel ? at.nRow : at.nRow * at.nCellHeight;
  oCtrl.nLeft = at.lPixel ? at.nCol : at.nCol * at.nCellWidth;
  oCtrl.nBottom = oCtrl.nTop + at.nHeight - 1;
  oCtrl.nRight = oCtrl.nLeft + at.nWidth - 1;
  oCtrl.nStyle = nStyle | WS_CHILD;
  oCtrl.nId = window::TControl::GetNewId();
  // Created now on a window that exists, else an item of the owner dialog's in-memory template.
  oCtrl.CreateOnOwner(oWnd, cClass);
}

}  // namespace stock
