// The user's colours and fonts: the colours dialog (COLORES, 20010) over a working copy of the
// user's record, the list-look dialog (CONFIGBRW, 20011), the listing-font choice (SELECTFONT)
// and the report folder's check (CDIRINFO).
#pragma once

#include <windows.h>

#include <string>

#include "users/user_look.h"
#include "xbase/registry_fwd.h"

namespace controls {
class TWBrowse;
}
namespace xb {
class WorkArea;
}
namespace window {
class TWindow;
}

namespace users_ui {

// CDIRINFO: re-indexes the report dictionary of the report folder when an index is missing and
// notes whether Fonts.dbf is there (FontsTableThere); "".
std::string CDIRINFO();
bool FontsTableThere();

// SELECTFONT: the listing font `number` (font 1 when it does not exist; a new "Arial" when
// neither does); with `choose`, the font dialog on it, an existing font of the chosen face,
// colour, style and size reused, else one appended. With a label, shows face, point size, bold
// and italic in the font's colour. Answers the font's number.
int SELECTFONT(xb::WorkArea& fonts, int number = 1, HWND label = nullptr, bool choose = false);

// Shows a look in a list (the sample lists of both dialogs).
void LOADBROW(controls::TWBrowse& list, const users::UserLook& look);
// CHGBROW: the look of a list into `look` (the base text and pane taken from the even rows).
void CHGBROW(const controls::TWBrowse& list, users::UserLook& look);

// CONFIGBRW: the list-look dialog over `look` (changed only when accepted); the classic flag is
// stored in LCLASSIC when it closes. True when accepted.
bool CONFIGBRW(users::UserLook& look, window::TWindow* owner = nullptr);

// COLORES: the colours dialog for the menu option "Colores" (only while the option is free);
// accept writes the working copy with SAVECOLORS. True when accepted.
bool COLORES();

void RegisterColourFunctions(xb::FunctionRegistry& registry);

}  // namespace users_ui
