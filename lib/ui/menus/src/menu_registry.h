// The menu module's process-wide registries (GUI thread only): the live menus, the popups, the
// items by command id, and the bitmap strip with its names and placeholder.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/gdi_object.h"

namespace menus {

class TMenu;
class TMenuItem;

struct MenuRegistry {
  std::vector<TMenu*> live;
  std::vector<TMenu*> popups;
  std::map<int, std::weak_ptr<TMenuItem>> items;        // by command id
  kit::OwnedBitmap hStrip;                              // 4000 x 16, white
  kit::OwnedBitmap hPlaceholder;                        // 16 x 1
  std::vector<std::pair<std::string, int>> stripNames;  // {name, use count} per slot
};

MenuRegistry& Registry();

// Adds the menu to the list once; removes it.
void Enlist(std::vector<TMenu*>& list, TMenu* menu);
void Delist(std::vector<TMenu*>& list, TMenu* menu);

}  // namespace menus
