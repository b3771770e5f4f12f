// The menu subsystem's start-up: each program calls InstallMenus once before its first window.
#pragma once

namespace menus {

// Installs the edit controls' context menu (built with the menu builder) and has the program's
// end free the menus' bitmap strip and the button images (DELBMPMNU and DELBMPBTN with
// XRESALLFREE), installs the browse's link to its owner's button bar, registers the menus as
// saved objects and makes the working-date dialog DGETDATE's question. A second call does
// nothing.
void InstallMenus();

}  // namespace menus
