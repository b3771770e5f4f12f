/*
 * Keeps a menu item object and its entry in a Win32 menu in step: each setter stores the value in
 * the item first, then changes the entry if the item sits in a menu with a handle. An item finds
 * its entry by looking for itself in its menu's aItems, so that vector and the Win32 menu must
 * hold the same entries in the same order. New builds an item that belongs to no menu yet, and
 * Destroy takes it out of both sides together.
 */
#include <windows.h>

#include "menu_registry.h"
#include "menus/menu_paint.h"
#include "menus/tmenu.h"
#include "window/links.h"
#include "window/twindow.h"

namespace menus {

// Popup entries carry a submenu handle where others carry an id, so numbers that are live menu
// handles are skipped. With last at 100 and 101 a live handle, the loop moves last to 101 and the
// result is 102.
int NextMenuItemId() {
  int& last = TMenuItem::nInitId;
  while (IsMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(last + 1)))) ++last;
  return ++last;
}

// The resource is tried after the file, so it wins when both load. A failed load leaves the
// earlier bitmap in place, because End runs only once a new handle is there.
void TMenuItem::LoadItemBitmap(const std::string& cBmpFile, const std::string& cResName) {
  if (!cBmpFile.empty() && GetFileAttributesA(cBmpFile.c_str()) != INVALID_FILE_ATTRIBUTES) {
    if (auto file = static_cast<HBITMAP>(
            LoadImageA(nullptr, cBmpFile.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))) {
      End();
      hBitmap = file;
      cBitmap = cBmpFile;
    }
  }
  if (!cResName.empty()) {
    if (HBITMAP resource = LoadBitmapA(GetModuleHandleA(nullptr), cResName.c_str())) {
      End();
      hBitmap = resource;
    }
    cBitmap = cResName;  // the dark look loads it by name
  }
}

std::shared_ptr<TMenuItem> TMenuItem::New(const MenuItemArgs& args) {
  std::shared_ptr<TMenuItem> item(new TMenuItem);
  item->cPrompt = args.cPrompt;
  item->cMsg = args.cMsg;
  item->lChecked = args.lChecked;
  item->lActive = args.lActive;
  item->bAction = args.bAction;
  item->lHelp = args.lHelp;
  item->nHelpId = args.nHelpId;
  item->bWhen = args.bWhen;
  item->lBreak = args.lBreak;
  item->nId = NextMenuItemId();
  item->LoadItemBitmap(args.cBmpFile, args.cResName);
  // Without a key the key state is not copied either, and both fields keep their defaults.
  if (args.nVirtKey) {
    item->nVKState = args.nVKState;
    item->nVirtKey = *args.nVirtKey;
  }
  return item;
}

// Reads the entry's present state into the item, then lays the changes that hold a value over it.
// Returns null when the id is not found or the item's menu has no handle.
std::shared_ptr<TMenuItem> TMenuItem::ReDefine(TMenu& oMenu, int nId,
                                               const MenuItemChanges& changes) {
  const auto item = oMenu.GetMenuItem(static_cast<UINT_PTR>(nId));
  if (!item || !item->oMenu || !item->oMenu->hMenu()) return nullptr;
  // What the Win32 entry says now (another piece of code may have changed it directly).
  const HMENU owner = item->oMenu->hMenu();
  const UINT state = GetMenuState(owner, static_cast<UINT>(item->Position()), MF_BYPOSITION);
  if (state != static_cast<UINT>(-1)) {
    item->lChecked = (state & MF_CHECKED) != 0;
    item->lActive = (state & (MF_GRAYED | MF_DISABLED)) == 0;
  }
  // An owner-drawn entry has no text to read back. A failed state query has all its bits set, so
  // it skips this step too.
  if (!(state & MF_OWNERDRAW) && !item->oSubMenu) {
    char text[256]{};
    if (GetMenuStringA(owner, static_cast<UINT>(item->Position()), text, sizeof text - 1,
                       MF_BYPOSITION) > 0) {
      item->cPrompt = text;
    }
  }
  if (changes.cMsg) item->cMsg = *changes.cMsg;
  if (changes.bAction) item->bAction = *changes.bAction;
  if (changes.bWhen) item->bWhen = *changes.bWhen;
  if (changes.nHelpId) item->nHelpId = *changes.nHelpId;
  item->LoadItemBitmap(changes.cBmpFile, changes.cResName);
  // Written back: the entry keeps its owner-drawn form and takes the item's state.
  item->SetPrompt(changes.cPrompt.value_or(item->cPrompt));
  item->SetCheck(changes.lChecked.value_or(item->lChecked));
  item->SetActive(changes.lActive.value_or(item->lActive));
  return item;
}

TMenuItem::~TMenuItem() { End(); }

int TMenuItem::Position() const {
  if (!oMenu) return -1;
  for (size_t i = 0; i < oMenu->aItems.size(); ++i) {
    if (oMenu->aItems[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void TMenuItem::SetPrompt(const std::string& cText) {
  cPrompt = cText;
  const int pos = Position();
  // A position of zero or more implies that oMenu is set, so it can be dereferenced after this
  // test.
  if (pos < 0 || !oMenu->hMenu()) return;
  // Owner-drawn entries keep their flags and their item data; the painter reads the new prompt.
  const UINT state = GetMenuState(oMenu->hMenu(), static_cast<UINT>(pos), MF_BYPOSITION);
  const UINT flags = (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBREAK | MF_HELP |
                               MF_OWNERDRAW | MF_SEPARATOR)) |
                     MF_BYPOSITION;
  UINT_PTR id = static_cast<UINT_PTR>(nId);
  // With MF_POPUP, ModifyMenu expects the submenu handle in the id argument; the item data still
  // carries nId.
  if (oSubMenu) id = reinterpret_cast<UINT_PTR>(oSubMenu->hMenu());
  ModifyMenuA(oMenu->hMenu(), static_cast<UINT>(pos),
              flags | (oSubMenu ? MF_POPUP : 0) | MF_OWNERDRAW, id,
              reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(nId)));
  if (oMenu->oWnd && oMenu->oWnd->hWnd) DrawMenuBar(oMenu->oWnd->hWnd);
}

void TMenuItem::SetCheck(bool lOn) {
  lChecked = lOn;
  const int pos = Position();
  if (pos >= 0 && oMenu->hMenu()) {
    CheckMenuItem(oMenu->hMenu(), static_cast<UINT>(pos),
                  MF_BYPOSITION | (lOn ? MF_CHECKED : MF_UNCHECKED));
  }
}

void TMenuItem::SetActive(bool lOn) {
  lActive = lOn;
  const int pos = Position();
  if (pos >= 0 && oMenu->hMenu()) {
    EnableMenuItem(oMenu->hMenu(), static_cast<UINT>(pos),
                   MF_BYPOSITION | (lOn ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
  }
}

void TMenuItem::Enable() {
  SetActive(true);
  if (oSubMenu) oSubMenu->Enable();
}

void TMenuItem::Disable() {
  SetActive(false);
  if (oSubMenu) oSubMenu->Disable();
}

void TMenuItem::HelpTopic() {
  if (nHelpId) {
    window::Linked<window::HelpLink>().HelpTopic(nHelpId);
  } else if (oMenu) {
    oMenu->HelpTopic();
  }
}

// The registry's placeholder is shared and must outlive the item. Clearing the handle makes the
// destructor's later call harmless after Destroy.
void TMenuItem::End() {
  if (hBitmap && hBitmap != Registry().hPlaceholder) DeleteObject(hBitmap);
  hBitmap = nullptr;
}

// The local reference keeps the item alive when the erase below drops what may be the last other
// one.
void TMenuItem::Destroy() {
  const auto self = shared_from_this();
  const int pos = Position();
  if (oMenu && pos >= 0) {
    // RemoveMenu detaches a submenu without destroying it; oSubMenu is ended separately below.
    if (oMenu->hMenu()) RemoveMenu(oMenu->hMenu(), static_cast<UINT>(pos), MF_BYPOSITION);
    oMenu->aItems.erase(oMenu->aItems.begin() + pos);
  }
  if (oSubMenu) oSubMenu->End();
  End();
  // Items leave the registry when their menu ends.
  MenuRegistry& r = Registry();
  const auto found = r.items.find(nId);
  // The id may by now be registered to another item, whose record has to stay.
  if (found != r.items.end() && found->second.lock() == self) r.items.erase(found);
  oMenu = nullptr;
}

}  // namespace menus
