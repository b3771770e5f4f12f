// TComboBox: the item bitmaps (the strip of 200 slots) and the owner-drawn items.
#include <algorithm>

#include "controls/tbitmap_paint.h"
#include "controls/tcombobox.h"
#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"

namespace controls {

// Pairs names with items by position, so aItems must be filled first. Surplus names are ignored,
// and items without a name keep slot 0, which draws no bitmap.
void TComboBox::SetBitmaps(const std::vector<BitmapName>& aNewBitmaps) {
  lOwnerDraw = true;
  aBitmaps.assign(aItems.size(), 0);
  for (size_t i = 0; i < aNewBitmaps.size() && i < aItems.size(); ++i) {
    LoadBmp(aNewBitmaps[i], static_cast<int>(i) + 1);
  }
  if (hWnd && nBmpHeight > 0) {
    // Windows measured the items when the window was made, before the bitmaps were known.
    SendMessageA(hWnd, CB_SETITEMHEIGHT, 0, nBmpHeight);
  }
}

void TComboBox::CreaBuffer() {
  // The strip is made once, at the first new bitmap, and kept until Destroy.
  if (hCbxBuff) return;
  const kit::WindowDC screen(nullptr);
  hCbxBuff.reset(CreateCompatibleBitmap(screen.hdc(), kSlots * kSlotWidth, kSlotHeight));
  const kit::MemoryDC strip(screen.hdc(), hCbxBuff);
  const RECT all{0, 0, kSlots * kSlotWidth, kSlotHeight};
  // A new bitmap's contents are undefined; the white matches the background DrawItem gives its
  // items.
  FillRect(strip.hdc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

// Returns the 1-based slot of the bitmap. Items with the same name share one slot, yet the bitmap
// is loaded each time, since its size feeds the largest width and height.
int TComboBox::LoadBmp(const BitmapName& name, int nItem) {
  const auto known = std::find(aBmpCbx.begin(), aBmpCbx.end(), name);
  int slot = known != aBmpCbx.end() ? static_cast<int>(known - aBmpCbx.begin()) + 1 : 0;
  const kit::OwnedBitmap hLoaded(LoadBitmapByName(name));
  const SIZE size = BitmapSize(hLoaded);
  nBmpWidth = std::max(nBmpWidth, static_cast<int>(size.cx));
  nBmpHeight = std::max(nBmpHeight, static_cast<int>(size.cy));
  if (!slot) {
    CreaBuffer();
    aBmpCbx.push_back(name);
    slot = static_cast<int>(aBmpCbx.size());
    // Past kSlots a name still gets a number, but nothing is drawn for it; DrawItem makes the same
    // test before copying.
    if (hLoaded && hCbxBuff && slot <= kSlots) {
      const kit::MemoryDC strip(nullptr, hCbxBuff);
      // Slot 3 is drawn at 2 * kSlotWidth + 1. DrawItem copies from 2 * kSlotWidth, so the picture
      // stands one pixel in from the item's edge.
      DrawMasked(strip.hdc(), hLoaded, (slot - 1) * kSlotWidth + 1, 0);
    }
  }
  if (nItem >= 1) {
    if (aBitmaps.size() < static_cast<size_t>(nItem)) aBitmaps.resize(static_cast<size_t>(nItem));
    aBitmaps[static_cast<size_t>(nItem) - 1] = slot;
  }
  return slot;
}

Answer TComboBox::FillMeasure(MEASUREITEMSTRUCT* pMeasureItem) {
  // Until a bitmap has been measured, the height is left to the default handling.
  if (nBmpHeight <= 0) return Answer::Pass();
  pMeasureItem->itemHeight = static_cast<UINT>(nBmpHeight);
  return Answer::Logical(true);
}

Answer TComboBox::DrawItem(int, DRAWITEMSTRUCT* p) {
  if (!p) return Answer::Pass();
  // A bDrawItem block takes over the whole drawing, background and focus included.
  if (bDrawItem) {
    bDrawItem(*this, p);
    return Answer::Number(1);
  }
  HDC hDC = p->hDC;
  RECT rect = p->rcItem;
  SetBkMode(hDC, OPAQUE);
  // Windows sends item -1 when the list is empty but has the focus: only the focus frame is drawn.
  if (p->itemID == static_cast<UINT>(-1)) {
    DrawFocusRect(hDC, &rect);
    return Answer::Number(1);
  }
  if (!(p->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
    // DrawFocusRect works by XOR, so the same call draws the frame when focus comes and removes it
    // when focus goes.
    if (p->itemAction & ODA_FOCUS) DrawFocusRect(hDC, &rect);
    return Answer::Number(1);
  }
  FillRect(hDC, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The DC belongs to the sender of the message, so its colours are kept here and restored after
  // the drawing.
  const COLORREF text = GetTextColor(hDC);
  const COLORREF back = GetBkColor(hDC);
  RECT textRect = rect;
  // The text starts 36 pixels from the left, and the highlight covers only this part, leaving the
  // bitmap on white.
  textRect.left = 36;
  if (p->itemState & ODS_SELECTED) {
    SetTextColor(hDC, GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetBkColor(hDC, GetSysColor(COLOR_HIGHLIGHT));
    FillRect(hDC, &textRect, GetSysColorBrush(COLOR_HIGHLIGHT));
  } else {
    SetTextColor(hDC, nClrText);
    SetBkColor(hDC, RGB(255, 255, 255));
  }
  const size_t item = p->itemID;
  if (item < aItems.size()) {
    const std::string& cItem = aItems[item];
    DrawTextA(hDC, cItem.c_str(), static_cast<int>(cItem.size()), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  const int slot = item < aBitmaps.size() ? aBitmaps[item] : 0;
  if (slot > 0 && slot <= kSlots && hCbxBuff) {
    const kit::MemoryDC strip(hDC, hCbxBuff);
    BitBlt(hDC, rect.left, rect.top, nBmpWidth, nBmpHeight, strip.hdc(), (slot - 1) * kSlotWidth, 0,
           SRCCOPY);
  }
  SetTextColor(hDC, text);
  SetBkColor(hDC, back);
  if (p->itemState & ODS_FOCUS) DrawFocusRect(hDC, &rect);
  return Answer::Number(1);
}

void TComboBox::Destroy() {
  hCbxBuff.reset();
  // The sizes go with the strip, so that bitmaps loaded later are measured from zero.
  nBmpWidth = nBmpHeight = 0;
  TControl::Destroy();
}

}  // namespace controls
