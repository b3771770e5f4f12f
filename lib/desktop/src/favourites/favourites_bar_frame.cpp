// The favourites bar of an MDI frame: made when the frame's bar is, and fed by its buttons.
#include "desktop/favourites_bar.h"
#include "menus/tbtnbmp.h"
#include "window/lay_out_again.h"

namespace desktop {

// Swaps the frame's button bar for its favourites bar. An existing bar is reused while it has a
// window; otherwise a new one is made with the two fixed items, and FavouritesButtonJoined relies
// on the second being a group. The frame is laid out again last, when both bars have their new
// visibility.
std::shared_ptr<TRbFav> FavouritesForFrameBar(window::TWindow& oBar, window::TWindow& oFrame) {
  auto bar = std::dynamic_pointer_cast<TRbFav>(oFrame.oFavorBar);
  if (!bar || !bar->hWnd) {
    bar = TRbFav::New(
        {.nTop = 0,
         .nLeft = 0,
         .nWidth = 5000,
         .nHeight = 103,
         .oWnd = &oFrame,
         .aFixed = {{.cText = "Carrusel pantallas", .cImage = "carrusel", .cAction = "WndPhoto()"},
                    {.cText = "Favoritos Qelb QZ", .lGroup = true}}});
    if (!bar->aItems.empty()) bar->aItems[0]->cToolTip = "Carrusel de pantallas";
    oFrame.oFavorBar = bar;
  }
  oBar.Hide();
  bar->Show();
  window::LayOutAgain(&oFrame);
  return bar;
}

namespace {

// The button's action, tooltips and "Alt" message on the item.
void FavouritesTakeButton(TRbFavItem& item, menus::TBtnBmp& oBtn) {
  // The button may go before the item does; a click on the item then does nothing.
  const std::weak_ptr<window::TWindow> weak = oBtn.shared_from_this();
  item.bAction = [weak](TRbFavItem&) {
    auto btn = std::dynamic_pointer_cast<menus::TBtnBmp>(weak.lock());
    if (btn && btn->bAction) btn->bAction(*btn);
  };
  item.cToolTip = oBtn.cToolTipText;
  item.cToolTipEx = oBtn.cToolTipEx;
  // Other messages leave the item's cFoot as it was.
  if (oBtn.cMsg.find("Alt") != std::string::npos) item.cFoot = oBtn.cMsg;
}

// Goes down into groups and matches by button number, where 0 means the item belongs to no button.
// If several buttons share a number the last one wins.
void FavouritesTakeButtons(std::vector<std::shared_ptr<TRbFavItem>>& items,
                           const std::vector<menus::TBtnBmp*>& buttons) {
  for (const auto& item : items) {
    FavouritesTakeButtons(item->aItems, buttons);
    if (item->nIDBtn == 0) continue;
    for (menus::TBtnBmp* btn : buttons) {
      if (btn->nId == item->nIDBtn) FavouritesTakeButton(*item, *btn);
    }
  }
}

}  // namespace

void TRbFav::TakeButtonsFrom(window::ButtonBar& other) {
  window::TWindow* const source = other.Window();
  if (!source) return;
  std::vector<menus::TBtnBmp*> buttons;
  for (auto& btn : source->Controls<menus::TBtnBmp>()) buttons.push_back(&btn);
  FavouritesTakeButtons(aItems, buttons);
}

// Adds a favourite for the button to the bar's second fixed item. Nothing happens if the frame has
// no favourites bar or the bar lacks that item.
void FavouritesButtonJoined(menus::TBtnBmp& oBtn, window::TWindow& oFrame) {
  auto* bar = dynamic_cast<TRbFav*>(oFrame.oFavorBar.get());
  if (!bar || bar->aItems.size() < 2) return;
  auto item = TRbFavItem::New(bar, {.cImage = oBtn.cResName1, .nIdBtn = oBtn.nId});
  FavouritesTakeButton(*item, oBtn);
  item->cAction = oBtn.cAction;
  item->lHorizontal = true;
  bar->aItems[1]->AddItem(item);
  // The new item has no place until this layout runs, so it must precede the repaint.
  bar->GetCoors();
  bar->TControl::Refresh(true);
}

}  // namespace desktop
