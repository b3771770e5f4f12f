// The 2007 main window's left side: the collapsible left panel (title with its pin, the option
// menu of the selected shortcut, the shortcut bar), the splitter between it and the MDI area, and
// the window-tab strip along the bottom of the MDI area.
#pragma once

#include <string>

namespace desktop {

// CREALEFT: builds, once, in the frame's MDI client the left panel (215 wide), the splitter at
// column 216 (5 pixels wide, the panel on its left) and the window-tab strip (CREADOWNTABS).
void CREALEFT(const std::string& cTitle = "Qelb QZ");

// ADDITEMS: the option menu takes the fixed sample list of cWhich ("Empresa": the groups
// "Tareas" and "Buscar", each with "[Item1]" to "[Item10]"); any other name empties it.
void ADDITEMS(const std::string& cWhich = "Empresa");

}  // namespace desktop
