// The favourites bar's menus (the right button's and the user's shortcuts), the footer edit,
// dropped files and items dragged from the favourites panel.
#include <algorithm>

#include "desktop/favourites_bar.h"
#include "desktop/favourites_panel.h"
#include "kit/font.h"
#include "menus/menu_builder.h"
#include "menus/shortcut_store.h"
#include "menus/toutlookbar.h"
#include "window/dialog_items.h"
#include "window/tget.h"
#include "xbase/text_functions.h"

namespace desktop {

// Returns null when there is nothing to offer, and RButtonDown then shows no menu. An item inside
// a group does not count as a user item here, so over it only the commands for the whole bar
// appear.
std::shared_ptr<menus::TMenu> TRbFav::BuildPopup(int nRowAt, int nColAt) {
  TRbFavItem* const over = oGetOver(nRowAt, nColAt);
  // The menu entries hold the bar weakly: choosing one after the bar has gone does nothing, and an
  // open menu does not keep the bar alive.
  const std::weak_ptr<TRbFav> weak = std::static_pointer_cast<TRbFav>(shared_from_this());
  auto run = [weak](auto what) {
    return [weak, what](menus::TMenuItem&) {
      if (auto bar = weak.lock()) what(*bar);
    };
  };
  const bool onUserItem = over && !IsFixed(over) && !over->oParent;
  // Two items means only the fixed ones are there, so the commands for all items would have
  // nothing to act on. The return stays ahead of MENUBEGIN, since a menu once begun has to be
  // closed by MENUEND.
  if (!onUserItem && aItems.size() <= 2) return nullptr;
  menus::MENUBEGIN(true);
  if (onUserItem) {
    const bool horizontal = over->lHorizontal;
    // The prompt names the orientation the item will change to, not the one it has.
    menus::MENUADDITEM({.cPrompt = horizontal ? "Vertical" : "Horizontal",
                        .bAction = run([over, horizontal](TRbFav& bar) {
                          bar.SetOrientacion(over, !horizontal);
                        })});
  }
  menus::MENUADDITEM(
      {.cPrompt = "Todos verticales", .bAction = run([](TRbFav& bar) { bar.AlignAll(false); })});
  menus::MENUADDITEM(
      {.cPrompt = "Todos horizontales", .bAction = run([](TRbFav& bar) { bar.AlignAll(true); })});
  menus::MENUADDITEM(
      {.cPrompt = "Borrar todos", .bAction = run([](TRbFav& bar) { bar.DeleteAllItems(); })});
  if (onUserItem && !over->lGroup) {
    menus::MENUADDITEM();
    menus::MENUADDITEM(
        {.cPrompt = "Borrar", .bAction = run([over](TRbFav& bar) { bar.DeleteItem(over); })});
  }
  return menus::MENUEND();
}

window::Answer TRbFav::RButtonDown(int nRowAt, int nColAt, WPARAM) {
  if (const auto menu = BuildPopup(nRowAt, nColAt)) menu->Activate(nRowAt, nColAt, this);
  return window::Answer::Number(0);
}

std::shared_ptr<menus::TMenu> TRbFav::BuildShortcutPopup() {
  menus::ShortcutStore& store = kit::Seam<menus::ShortcutStore>::Get();
  const menus::TOutlookBar* shortcuts = store.OAccesos();
  // Options count from 1, so 0, used when there is no shortcut bar, leaves every entry unchecked.
  const int selected = shortcuts ? shortcuts->nOption() : 0;
  int n = 0;
  menus::MENUBEGIN(true);
  for (const menus::Shortcut& shortcut : store.AGetMenuAccesos()) {
    ++n;
    // Copied so that the action owns its caption after this loop and its reference to the shortcut
    // are gone.
    const std::string caption = shortcut.cCaption;
    menus::MENUADDITEM({.cPrompt = caption,
                        .lChecked = n == selected,
                        .bAction = [caption](menus::TMenuItem&) { menus::OACCESOSOPTION(caption); },
                        .cResName = shortcut.cBitmap});
  }
  return menus::MENUEND();
}

void TRbFav::ShowPopup() {
  RECT client{};
  if (hWnd) GetClientRect(hWnd, &client);
  if (const auto menu = BuildShortcutPopup()) menu->Activate(client.bottom, 3, this);
}

// The target is settled once for all the files: the group under the pointer, or the group that
// holds the item under it, or else the end of the bar. Positions are worked out once, after the
// last file is in.
void TRbFav::DropFilesAt(int nRowAt, int nColAt, const std::vector<std::string>& aFiles) {
  TRbFavItem* const over = oGetOver(nRowAt, nColAt);
  TRbFavItem* const group = over ? (over->lGroup ? over : over->oParent) : nullptr;
  for (const std::string& file : aFiles) {
    auto item = TRbFavItem::NewFile(this, file);
    if (group) {
      group->AddItem(item);
    } else {
      aItems.push_back(item);
    }
  }
  GetCoors();
  TControl::Refresh(true);
  if (hWnd) ::SetFocus(hWnd);
}

// nSourceItem counts from 1, and the panel's 0 for no item fails the range check. The entry is
// copied with its stamp, so it keeps its age and the panel's list is not changed.
bool TRbFav::AddDragItem(const TFavoritos& oSource, int nSourceItem, int nRowAt, int nColAt) {
  if (nSourceItem < 1 || nSourceItem > static_cast<int>(oSource.aItems.size())) return false;
  if (IsFixed(oGetOver(nRowAt, nColAt))) return false;
  const TFavItem& source = *oSource.aItems[nSourceItem - 1];
  AddItem({.cText = source.cText,
           .cImage = source.cImage,
           .cAction = source.cAction,
           .nDateTime = source.nDateTime});
  GetCoors();
  TControl::Refresh(true);
  return true;
}

void TRbFav::EditPie() {
  if (!hWnd) return;
  RECT client{};
  GetClientRect(hWnd, &client);
  // The footer edit starts 3 pixels right of the furthest group: with groups ending at 120 and 200
  // it starts at 203, and with no group at 3.
  int left = 3;
  for (const auto& item : aItems) {
    if (item->lGroup) left = std::max(left, static_cast<int>(item->aCoors.right) + 3);
  }
  EditInPlace({left, client.bottom - 18, client.right, client.bottom - 1}, cPie,
              [](TRbFav& bar, const std::string& cText) { bar.cPie = cText; });
}

void TRbFav::EditInPlace(const RECT& aAt, const std::string& cText,
                         std::function<void(TRbFav&, const std::string&)> bTake) {
  if (!hWnd) return;
  if (oGet) {
    // Moved out of oGet before End, so a focus message raised while the old edit closes finds no
    // edit and returns early.
    const auto previous = std::move(oGet);
    previous->End();
  }
  // Shared with the get's callback, which goes on reading and writing the text after this function
  // has returned.
  auto text = std::make_shared<std::string>(cText);
  auto get = window::TGet::New({.nRow = static_cast<int>(aAt.top),
                                .nCol = static_cast<int>(aAt.left),
                                .bSetGet =
                                    [text](std::optional<xb::Value> value) {
                                      if (value) *text = value->TextOr();
                                      return xb::Value(*text);
                                    },
                                .oWnd = this,
                                .nWidth = std::max(1, static_cast<int>(aAt.right - aAt.left)),
                                .nHeight = 17,
                                .oFont = kit::TFont::New({.cFaceName = "Segoe UI", .nHeight = -12}),
                                .lPixel = true});
  if (!get || !get->hWnd) return;
  oGet = get;
  // Cleared for each edit, or an Esc that closed the previous one would discard this one's text.
  nLastKey = 0;
  const std::weak_ptr<TRbFav> weak = std::static_pointer_cast<TRbFav>(shared_from_this());
  // Enter or Esc ends the edit: the bar takes the focus back.
  get->bKeyDown = [weak](int nKey, LPARAM) {
    if (nKey != VK_RETURN && nKey != VK_ESCAPE) return;
    if (auto bar = weak.lock()) {
      // Stored before the focus moves, because SetFocus runs the lost focus handler before it
      // returns, and that handler reads nLastKey.
      bar->nLastKey = nKey;
      ::SetFocus(bar->hWnd);
    }
  };
  // On leaving, the text is taken unless the last key was Esc; the edit hides (it is ended by
  // the next edit or with the bar, not inside its own focus message).
  get->bLostFocus = [weak, take = std::move(bTake)](HWND) {
    auto bar = weak.lock();
    // A hidden edit has already been dealt with, so a further focus message does not take its text
    // twice.
    if (!bar || !bar->oGet || !IsWindowVisible(bar->oGet->hWnd)) return;
    if (bar->nLastKey != VK_ESCAPE) {
      take(*bar, xb::AllTrim(window::WindowText(bar->oGet->hWnd)));
    }
    ShowWindow(bar->oGet->hWnd, SW_HIDE);
    // A new group name can change the group's width, so the items after it may have to move.
    bar->GetCoors();
    bar->TControl::Refresh(true);
  };
  // Selects the whole text, so typing replaces it.
  SendMessageA(get->hWnd, EM_SETSEL, 0, -1);
  ::SetFocus(get->hWnd);
}

void TRbFavItem::EditGroupName() {
  if (!lGroup || !oWnd) return;
  // Used only for comparison and not dereferenced, so it does no harm if the group is deleted
  // while the edit is open.
  const TRbFavItem* const group = this;
  oWnd->EditInPlace({aCoors.left, aCoors.top, aCoors.right, aCoors.top + 17}, cGroupName,
                    [group](TRbFav& bar, const std::string& cText) {
                      // Only a group still on the bar takes the name.
                      for (const auto& item : bar.aItems) {
                        // Both names are set together: painting and sizing use cGroupName, while
                        // Save writes cText.
                        if (item.get() == group) item->cGroupName = item->cText = cText;
                      }
                    });
}

}  // namespace desktop
