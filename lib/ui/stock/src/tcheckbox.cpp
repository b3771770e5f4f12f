/*
 * Implements a check box bound to a logical value through bSetGet. The value flows to the window
 * in ShowValue, once the control exists or its dialog links it, and back through VarPut on a click
 * or SetCheck. The window holds the visible state, so GetCheck asks it instead of keeping a copy.
 */
#include "stock/tcheckbox.h"

#include "stock/child_placement.h"

namespace stock {

bool TCheckBox::IsKindOf(std::string_view cClass) const {
  return cClass == "TCHECKBOX" || TControl::IsKindOf(cClass);
}

std::shared_ptr<TCheckBox> TCheckBox::New(const CheckBoxArgs& a) {
  auto o = std::make_shared<TCheckBox>();
  o->cCaption = a.cCaption;
  o->bSetGet = a.bSetGet;
  o->nHelpId = a.nHelpId;
  o->bChange = a.bChange;
  o->bValid = a.bValid;
  o->bWhen = a.bWhen;
  o->cMsg = a.cMsg;
  o->lUpdate = a.lUpdate;
  o->lDesign = a.lDesign;
  // Given before the control exists: set on its window now, or when its dialog links it.
  o->oFont = a.oFont;
  // With BS_AUTOCHECKBOX Windows toggles the mark before it sends the click, so Click only has to
  // read the new state.
  DWORD style = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  if (a.lDesign) style |= WS_CLIPSIBLINGS;
  CreateChild(*o, a.oWnd, "BUTTON", style,
              {.nRow = a.nRow,
               .nCol = a.nCol,
               .nWidth = a.nWidth,
               .nHeight = a.nHeight,
               .lPixel = a.lPixel,
               .nCellHeight = kStockCellHeight,
               .nCellWidth = kStockCellWidth});
  // On an owner dialog not yet created there is no window here; Initiate shows the value later.
  if (o->hWnd) o->ShowValue();
  return o;
}

std::shared_ptr<TCheckBox> TCheckBox::ReDefine(int nId, window::SetGetBlock bSetGet,
                                               window::TWindow* oWnd,
                                               const CheckBoxRedefineArgs& a) {
  auto o = std::make_shared<TCheckBox>();
  o->bSetGet = std::move(bSetGet);
  o->nHelpId = a.nHelpId;
  o->bChange = a.bChange;
  o->bValid = a.bValid;
  o->bWhen = a.bWhen;
  o->cMsg = a.cMsg;
  o->lUpdate = a.lUpdate;
  window::RedefineChild(*o, nId, oWnd);
  return o;
}

void TCheckBox::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  ShowValue();
}

bool TCheckBox::ValueOf() {
  if (!bSetGet) return false;
  const xb::Value value = VarGet();
  return value.IsTrue();
}

void TCheckBox::ShowValue() {
  if (hWnd) SendMessageA(hWnd, BM_SETCHECK, ValueOf() ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TCheckBox::GetCheck() const {
  // No window and the indeterminate state both count as unchecked.
  return hWnd && SendMessageA(hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Writes the value even without a window, and unlike Click does not run bChange.
void TCheckBox::SetCheck(bool lOn) {
  if (hWnd) SendMessageA(hWnd, BM_SETCHECK, lOn ? BST_CHECKED : BST_UNCHECKED, 0);
  if (bSetGet) VarPut(lOn);
}

Answer TCheckBox::Click() {
  // A plain check box of a resource (BS_CHECKBOX, not automatic) leaves the toggling to us.
  if (hWnd && (GetWindowLongPtrA(hWnd, GWL_STYLE) & BS_TYPEMASK) == BS_CHECKBOX) {
    SendMessageA(hWnd, BM_SETCHECK, GetCheck() ? BST_UNCHECKED : BST_CHECKED, 0);
  }
  const bool lOn = GetCheck();
  // The value is written before bChange runs, so the closure already reads the new state.
  if (bSetGet) VarPut(lOn);
  if (bChange) bChange(std::nullopt, std::nullopt, this);
  TControl::Click();
  return Answer::Number(0);
}

}  // namespace stock
