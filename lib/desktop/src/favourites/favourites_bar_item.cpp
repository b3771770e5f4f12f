// The favourites bar's items: actions, files from the shell and groups.
#include <algorithm>

#include "base/machine_names.h"
#include "desktop/boton.h"
#include "desktop/favourites_bar.h"
#include "desktop/favourites_panel.h"
#include "desktop/shell_helpers.h"
#include "kit/dc_scopes.h"
#include "kit/font.h"
#include "menus/button_images.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace desktop {
namespace {

// Height in pixels of a group's title strip; it also sets where the contained items start and the
// side of the title's picture.
constexpr int kFavBarGroupTitle = 16;

// The caption's width in the bar's font (the screen's when the bar has none).
int FavBarTextWidth(const TRbFav* bar, const std::string& cText) {
  return kit::TextExtent(nullptr, bar && bar->oBarFont ? bar->oBarFont->hFont() : nullptr, cText)
      .cx;
}

// An item's picture through the button image cache, square, its corner colour transparent;
// drawn disabled for a disabled item.
void PaintFavBarImage(HDC hDC, const std::string& cImage, int nRow, int nCol, int nSide,
                      bool lEnabled) {
  const int entry = menus::LOADBMP(cImage);
  if (lEnabled) {
    menus::PAINTMASK(hDC, entry, nRow, nCol, nSide, nSide);
  } else {
    menus::PDISABLE(hDC, entry, nRow, nCol, nSide, nSide, GetSysColorBrush(COLOR_BTNSHADOW));
  }
}

}  // namespace

// One counter serves every bar in the process: the first id is 101, and the id of a deleted item
// is not handed out again.
int TRbFavItem::GetNewId() {
  static int nInitId = 100;
  return ++nInitId;
}

// Builds an item without adding it to the bar; that is left to the caller. A callable passed in
// wins over the action text, which is compiled only when there is none. Blank text, or text that
// does not compile, leaves bAction empty, and Run checks for that.
std::shared_ptr<TRbFavItem> TRbFavItem::New(TRbFav* oBar, const Args& a) {
  std::shared_ptr<TRbFavItem> o(new TRbFavItem());
  o->oWnd = oBar;
  o->cText = a.cText;
  o->cImage = a.cImage;
  o->cAction = xb::AllTrim(a.cAction);
  if (a.bAction) {
    o->bAction = a.bAction;
  } else if (auto action = FavouriteActionOf(o->cAction)) {
    o->bAction = [action](TRbFavItem&) { action(); };
  }
  o->lGroup = a.lGroup;
  if (a.lGroup) o->cGroupName = a.cText;
  o->nIDBtn = a.nIdBtn;
  o->nID = GetNewId();
  // A zero stamp means none was given. The bar's item count is added to the current second, so
  // items that join the bar one after another within the same second still get rising stamps.
  o->nDateTime = a.nDateTime ? a.nDateTime
                             : FavouriteAgeStamp(oBar ? static_cast<int>(oBar->aItems.size()) : 0);
  return o;
}

// The caption is what follows the last slash or backslash: "C:\docs\a.txt" shows as "a.txt", while
// cFileName keeps the full path for Run and for the saved table.
std::shared_ptr<TRbFavItem> TRbFavItem::NewFile(TRbFav* oBar, const std::string& cFileName,
                                                int64_t nDateTime) {
  const size_t slash = cFileName.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? cFileName : cFileName.substr(slash + 1);
  auto o = New(oBar, {.cText = name, .nDateTime = nDateTime});
  o->cFileName = cFileName;
  o->lEsIcono = true;
  o->hIcon = GETICONEXT(cFileName, false);
  o->hSmlIcon = GETICONEXT(cFileName, true);
  o->cComputerName = base::GETCOMPUTERNAME();
  // A missing file still gets its item, but disabled: its caption is grey and Run ignores it.
  o->lEnable = xb::FileExists(cFileName);
  o->cToolTip = name;
  o->cToolTipEx = cFileName;
  return o;
}

// The item owns the two icons NewFile obtained; the checks cover items from New, which loads none.
TRbFavItem::~TRbFavItem() {
  if (hIcon) DestroyIcon(hIcon);
  if (hSmlIcon) DestroyIcon(hSmlIcon);
}

// The group shares ownership of the item, and oParent is only the link back. The new item has no
// valid position until GetCoors runs.
void TRbFavItem::AddItem(const std::shared_ptr<TRbFavItem>& oItem) {
  oItem->oParent = this;
  aItems.push_back(oItem);
}

// Counts from 1, so n = 1 erases aItems[0]; a number out of range is ignored.
void TRbFavItem::nDeleteItem(int n) {
  if (n >= 1 && n <= static_cast<int>(aItems.size())) aItems.erase(aItems.begin() + (n - 1));
}

// A group is as wide as its items need, but no narrower than a button or its title. Without a bar,
// two items 60 wide give 8 + 62 + 62 = 132, and the height is 48 + 16 + 4 = 68.
SIZE TRbFavItem::GetSize() const {
  const int nHBtn = oWnd ? oWnd->nHBtn : 48;
  const int nWBtn = oWnd ? oWnd->nWBtn : 60;
  if (lGroup) {
    int width = 8;
    for (const auto& item : aItems) width += item->GetSize().cx + 2;
    return {std::max({nWBtn, width, FavBarTextWidth(oWnd, cGroupName) + 8}),
            nHBtn + kFavBarGroupTitle + 4};
  }
  if (lHorizontal) {
    return {std::max(nWBtn, FavBarTextWidth(oWnd, cText) + 30), oWnd ? oWnd->nHSmlBtn : 24};
  }
  return {std::max(nWBtn, FavBarTextWidth(oWnd, cText) + 10), nHBtn};
}

bool TRbFavItem::IsOver(int nRow, int nCol) const {
  return nCol >= aCoors.left && nCol < aCoors.right && nRow >= aCoors.top && nRow < aCoors.bottom;
}

// Needs the group's own aCoors to be set first. With the group's left at 100, items 60 and 80 wide
// take columns 104 to 164 and 166 to 246, in step with the margins and gaps GetSize adds up.
void TRbFavItem::GetCoors() {
  int col = aCoors.left + 4;
  for (const auto& item : aItems) {
    const SIZE size = item->GetSize();
    const int top = aCoors.top + kFavBarGroupTitle;
    item->aCoors = {col, top, col + size.cx, top + size.cy};
    col += size.cx + 2;
  }
}

// Falls back to the group itself when no contained item is hit, so the result is not null. Only
// direct items are searched.
TRbFavItem* TRbFavItem::oGetOver(int nRow, int nCol) {
  for (const auto& item : aItems) {
    if (item->IsOver(nRow, nCol)) return item.get();
  }
  return this;
}

void TRbFavItem::Paint(HDC hDC, bool lOver, bool lPressed) {
  // TRect takes top, left, bottom, right, whereas RECT starts with left, so the sides are
  // reordered here.
  const kit::TRect rect{static_cast<int>(aCoors.top), static_cast<int>(aCoors.left),
                        static_cast<int>(aCoors.bottom), static_cast<int>(aCoors.right)};
  SetBkMode(hDC, TRANSPARENT);
  if (lGroup) {
    SetTextColor(hDC, RGB(255, 255, 255));
    RECT title{aCoors.left, aCoors.top, aCoors.right, aCoors.top + kFavBarGroupTitle};
    if (!cImage.empty()) {
      PaintFavBarImage(hDC, cImage, aCoors.top, aCoors.left + 2, kFavBarGroupTitle, lEnable);
      title.left += kFavBarGroupTitle + 2;
    }
    DrawTextA(hDC, cGroupName.c_str(), static_cast<int>(cGroupName.size()), &title,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    for (const auto& item : aItems) item->Paint(hDC, false, false);
    return;
  }
  // The button looks pressed only while the pointer is still over it.
  BOTON(hDC, rect, lPressed && lOver, false);
  SetTextColor(hDC, lEnable ? RGB(255, 255, 255) : RGB(128, 128, 128));
  RECT text = aCoors;
  const bool picture = lEsIcono || !cImage.empty();
  if (picture) {
    const int side = lHorizontal ? 16 : 32;
    const int x = lHorizontal ? aCoors.left + 6 : (aCoors.left + aCoors.right - side) / 2;
    const int y = lHorizontal ? (aCoors.top + aCoors.bottom - side) / 2 : aCoors.top + 3;
    if (lEsIcono) {
      DRAWICONEX(hDC, y, x, lHorizontal ? hSmlIcon : hIcon, side, side);
    } else {
      PaintFavBarImage(hDC, cImage, y, x, side, lEnable);
    }
  }
  if (lHorizontal) {
    // The text starts after the 6 pixel margin, the 16 pixel picture and a gap of 4.
    text.left += picture ? 26 : 6;
  } else {
    text.top = aCoors.bottom - 18;
  }
  DrawTextA(hDC, cText.c_str(), static_cast<int>(cText.size()), &text,
            DT_SINGLELINE | (lHorizontal ? DT_VCENTER : DT_CENTER) | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// A file item goes to the shell without looking at bAction; a group has nothing to run.
void TRbFavItem::Run() {
  if (!lEnable || lGroup) return;
  if (lEsIcono) {
    OpenWithShell(oWnd ? oWnd->hWnd : nullptr, cFileName);
  } else if (bAction) {
    bAction(*this);
  }
}

}  // namespace desktop
