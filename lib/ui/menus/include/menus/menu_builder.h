// The menu builder: MENUBEGIN opens a level, MENUADDITEM adds an item to the open level, MENUEND
// closes it and hangs it under the last item of the outer level. The open levels live on a
// process-wide stack; a level's Win32 entries are appended when it closes, inner levels before
// their parents. Accelerators collect in one pending table handed to the outermost menu.
// MENUADDITEM and MENUEND without an open level raise the run-time error (BASE/1132).
#pragma once

#include <memory>

#include "menus/tmenu.h"

namespace window {
class TWindow;
}

namespace menus {

// Opens a level: the system menu of oWnd (also its oSysMenu) with lSystem, else a new menu, a
// popup when lPopup or when it is a nested level. Answers the level's menu.
std::shared_ptr<TMenu> MENUBEGIN(bool lPopup = false, bool lSystem = false,
                                 window::TWindow* oWnd = nullptr);
// Creates the item (a separator without prompt and bitmap), adds it to the open level and
// answers it; with nVirtKey the key and the item's id enter the pending accelerator table.
std::shared_ptr<TMenuItem> MENUADDITEM(const MenuItemArgs& args = {});
// Closes the open level and answers its menu.
std::shared_ptr<TMenu> MENUEND();
// The menu of the open level; nullptr when none is open.
std::shared_ptr<TMenu> LASTMENU();
// How many items the open level has so far; unset when none is open.
std::optional<int> LASTITEMPOS();
// How many levels are open.
int MenuLevels();
// The item with that id among the direct items of the live menus; nullptr when none.
std::shared_ptr<TMenuItem> BUSCAITEM(int nId);

}  // namespace menus
