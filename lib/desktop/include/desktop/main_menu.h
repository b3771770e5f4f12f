// The main menu built from the menu table of the start folder with the current user's rights,
// with the built-in window and help menus, and the rights functions that need windows or boxes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/registry_fwd.h"

namespace menus {
class TMenu;
class TMenuItem;
}  // namespace menus
namespace window {
class TWindow;
}

namespace desktop {

struct MenuRequest {
  bool mdi = false;   // add the window menu where the table asks for it
  bool help = false;  // add the help menu where the table asks for it
  std::string table = "Menu";
  int set = 1;  // the permission set (ACCESOS1-4)
};

// OMENUINIT: a fresh build (every slot cleared).
std::shared_ptr<menus::TMenu> OMENUINIT(const MenuRequest& request = {});
// RELOADMENU: rebuilds keeping actions and images, installs the menu on the main window.
std::shared_ptr<menus::TMenu> RELOADMENU(const MenuRequest& request = {});
// OGETMENU: the menu last built.
std::shared_ptr<menus::TMenu> OGETMENU();
// AMNUPPALS: the prompts of the first-level popups, with "&Ventana" and "A&yuda".
const std::vector<std::string>& TopLevelPrompts();
// The item at a position (AGETMENU's element); nullptr when none.
std::shared_ptr<menus::TMenuItem> MenuItemAt(int pos);

// LCHKMENU: whether the option's window may open (boxes on refusal); nPos gets its position. A
// program that builds no menu lets every option open, without a box.
bool LCHKMENU(std::string_view option, int* pos = nullptr, window::TWindow* wnd = nullptr);
// LFREEMENU: true when no option's window is open, else the exclusive-option box and false.
bool LFREEMENU();
// WLCLOSEALLLISTINGWINDOWS: the classic window menu's "Cerrar todas".
void WLCLOSEALLLISTINGWINDOWS(menus::TMenu* menu);
// RENUMERAACCESOSMENU: numbers the prompts without "&" ("&1.- " ...), submenus on their own.
void RENUMERAACCESOSMENU(menus::TMenu& menu);

// Installs the users-table reader and registers the rights functions for calls by name (without
// references there: CACCESOOPTION answers the character, CHECKACCESOACCION and
// ___CHECKACCESOITEMMENU answer the access they would set).
void RegisterMainMenuFunctions(xb::FunctionRegistry& registry);

}  // namespace desktop
