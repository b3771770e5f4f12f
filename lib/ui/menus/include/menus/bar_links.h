// The button bar's part in the layers below: a browse that is disabled disables its owner's bar.
#pragma once

namespace menus {

// Installs the browse's ButtonBarLink over TBar (InstallMenus calls it).
void InstallBarLinks();

}  // namespace menus
