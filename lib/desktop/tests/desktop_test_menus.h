// The popup tracker of the desktop's tests: chooses the entry at a position of the popup shown
// (as TrackPopupMenu would, posting its id to the owner) and keeps the prompts shown.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "menus/tmenu.h"

namespace desktop_test {

struct ChoosingTracker : menus::MenuTracker {
  std::optional<int> pick;
  std::vector<std::string> shown;
  void Track(HMENU hMenu, UINT, int, int, HWND hOwner) override {
    shown.clear();
    if (const menus::TMenu* menu = menus::TMenu::GetPopup(hMenu)) {
      for (const auto& item : menu->aItems) shown.push_back(item->cCaption());
    }
    if (pick) PostMessageA(hOwner, WM_COMMAND, GetMenuItemID(hMenu, *pick), 0);
  }
};

}  // namespace desktop_test
