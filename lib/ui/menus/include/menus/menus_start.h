// The menu subsystem's start-up: each program calls InstallMenus once before its first window.
#pragma once

namespace menus {

// Installs the edit controls' context menu (built with the menu builder) and has the program's
// end free the menus' bitmap strip (DELBMPMNU with XRESALLFREE). A second call does nothing.
void InstallMenus();

}  // namespace menus
