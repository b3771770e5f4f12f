#include "menu_registry.h"

#include <algorithm>

#include "menus/tmenu.h"

namespace menus {

MenuRegistry& Registry() {
  // Never destroyed: items and menus that outlive main still find it.
  static MenuRegistry* const registry = new MenuRegistry;
  return *registry;
}

void Enlist(std::vector<TMenu*>& list, TMenu* menu) {
  if (std::find(list.begin(), list.end(), menu) == list.end()) list.push_back(menu);
}

void Delist(std::vector<TMenu*>& list, TMenu* menu) {
  list.erase(std::remove(list.begin(), list.end(), menu), list.end());
}

const std::vector<TMenu*>& LiveMenus() { return Registry().live; }

TMenu* LiveMenu(HMENU hMenu) {
  for (TMenu* menu : Registry().live) {
    if (menu->hMenu() == hMenu) return menu;
  }
  return nullptr;
}

std::shared_ptr<TMenuItem> RegisteredItem(ULONG_PTR nItemData, UINT nItemId) {
  MenuRegistry& r = Registry();
  // The item data is the command id we gave the entry.
  if (nItemData != 0 && nItemData <= 0x7FFFFFFF) {
    const auto found = r.items.find(static_cast<int>(nItemData));
    if (found != r.items.end()) {
      if (auto item = found->second.lock()) return item;
    }
  }
  // Else the record's 32-bit item id: a command id, or a submenu handle cut to 32 bits.
  for (const auto& [id, weak] : r.items) {
    const auto item = weak.lock();
    if (!item) continue;
    if (item->oSubMenu) {
      if (static_cast<UINT>(reinterpret_cast<UINT_PTR>(item->oSubMenu->hMenu())) == nItemId) {
        return item;
      }
    } else if (static_cast<UINT>(id) == nItemId) {
      return item;
    }
  }
  return nullptr;
}

}  // namespace menus

#include "menus/menu_paint.h"

namespace menus {

void DELBMPMNU() {
  MenuRegistry& r = Registry();
  r.hStrip.reset();
  r.hPlaceholder.reset();
  r.stripNames.clear();
}

}  // namespace menus
