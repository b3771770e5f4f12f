// The menus in the saved-object registry: TMENU (its items and its name) and TMENUITEM (prompt,
// message, name, enabling, break, check mark, id and the events OnActivate and OnClick), so that
// a window's record carries its menu and OREAD rebuilds it.
#pragma once

namespace menus {

// Registers both classes; later calls do nothing. TMenu::New and InstallMenus call it.
void RegisterMenuClassesForPersistence();

}  // namespace menus
