/*
 * Ties a group of radio buttons to a number that the caller holds behind bSetGet. The number is
 * the position of the chosen button, counted from 1, and it is read afresh through nOption rather
 * than kept here. A click goes from TRadio::Click to SetOption, which moves the mark, writes the
 * number and reports a change.
 */
#include "stock/tradmenu.h"

#include "stock/child_placement.h"

namespace stock {

bool TRadio::IsKindOf(std::string_view cClass) const {
  return cClass == "TRADIO" || TControl::IsKindOf(cClass);
}

Answer TRadio::Click() {
  if (oRadMenu) oRadMenu->SetOption(nPos);
  TControl::Click();
  return Answer::Number(0);
}

void TRadio::Initiate(HWND hDlg) {
  TControl::Initiate(hDlg);
  if (hWnd && oRadMenu) {
    SendMessageA(hWnd, BM_SETCHECK, oRadMenu->nOption() == nPos ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

std::shared_ptr<TRadio> TRadMenu::AddItem(int nPos) {
  auto item = std::make_shared<TRadio>();
  // The button keeps a plain pointer to its menu, so the menu must live for as long as its buttons
  // can be clicked.
  item->oRadMenu = this;
  item->nPos = nPos;
  aItems.push_back(item);
  return item;
}

std::shared_ptr<TRadMenu> TRadMenu::New(const RadMenuArgs& a) {
  auto o = std::make_shared<TRadMenu>();
  o->bSetGet = a.bSetGet;
  o->bChange = a.bChange;
  for (size_t i = 0; i < a.acItems.size(); ++i) {
    auto item = o->AddItem(static_cast<int>(i) + 1);
    item->cCaption = a.acItems[i];
    item->cMsg = a.cMsg;
    item->bWhen = a.bWhen;
    item->bValid = a.bValid;
    // Only the starting row is counted in cells; the step between buttons is nHeight in pixels
    // either way. Row 2 with 14-pixel cells and a height of 20 puts the buttons at 28, 48 and 68.
    const int top =
        (a.lPixel ? a.nRow : a.nRow * kStockCellHeight) + static_cast<int>(i) * a.nHeight;
    const int left = a.lPixel ? a.nCol : a.nCol * kStockCellWidth;
    // Only the first button starts the group and takes the tab.
    const DWORD style = WS_VISIBLE | BS_RADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
    CreateChild(
        *item, a.oWnd, "BUTTON", style,
        {.nRow = top, .nCol = left, .nWidth = a.nWidth, .nHeight = a.nHeight, .lPixel = true});
  }
  o->ShowValue();
  return o;
}

std::shared_ptr<TRadMenu> TRadMenu::ReDefine(window::SetGetBlock bSetGet, window::TWindow* oWnd,
                                             const std::vector<int>& aIds,
                                             window::ChangeBlock bChange) {
  auto o = std::make_shared<TRadMenu>();
  o->bSetGet = std::move(bSetGet);
  o->bChange = std::move(bChange);
  for (size_t i = 0; i < aIds.size(); ++i) {
    window::RedefineChild(*o->AddItem(static_cast<int>(i) + 1), aIds[i], oWnd);
  }
  o->ShowValue();
  return o;
}

int TRadMenu::nOption() {
  // The 0 matches no button, so without a block, or with a value that is not a number, all buttons
  // are unchecked.
  if (!bSetGet) return 0;
  const xb::Value value = bSetGet(std::nullopt);
  return value.IsNumber() ? static_cast<int>(value.AsNumber()) : 0;
}

void TRadMenu::Check(int n) {
  for (const auto& item : aItems) {
    if (item->hWnd) {
      SendMessageA(item->hWnd, BM_SETCHECK, item->nPos == n ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
}

void TRadMenu::SetOption(int n) {
  Check(n);
  // The old value must be compared before the new one is written. The write happens even when
  // nothing changed, while bChange runs only for a real change to an existing button.
  const bool changed = nOption() != n;
  if (bSetGet) bSetGet(xb::Value(n));
  if (changed && bChange && n >= 1 && n <= static_cast<int>(aItems.size())) {
    bChange(std::nullopt, std::nullopt, aItems[static_cast<size_t>(n) - 1].get());
  }
}

void TRadMenu::ShowValue() { Check(nOption()); }

void TRadMenu::Enable() {
  for (const auto& item : aItems) item->Enable();
}

void TRadMenu::Disable() {
  for (const auto& item : aItems) item->Disable();
}

}  // namespace stock
