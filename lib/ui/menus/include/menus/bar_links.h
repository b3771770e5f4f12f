// What the button bar does for the layers below it: a disabled browse disables its owner's bar.
#pragma once

namespace menus {

// Installs the browse's ButtonBarLink over TBar (InstallMenus calls it).
void InstallBarLinks();

}  // namespace menus
