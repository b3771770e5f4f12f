// The users window: the list of the installation's users with its order tabs and its button bar,
// over the view that holds the users, colours, groups, incidents and config tables exclusively
// while it is open, so that nobody logs in meanwhile.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "users_ui/user_administration.h"
#include "users_ui/users_window_bar.h"
#include "xbase/registry_fwd.h"

namespace controls {
class TTabs;
class TWBrowse;
}  // namespace controls
namespace menus {
class TBar;
class TBtnBmp;
}  // namespace menus
namespace window {
class TWindow;
}

namespace users_ui {

// The open users window.
struct UsersWindow {
  std::shared_ptr<window::TWindow> window;
  std::shared_ptr<controls::TWBrowse> browse;
  std::shared_ptr<controls::TTabs> tabs;
  std::shared_ptr<menus::TBar> bar;
  std::vector<std::pair<UsersBarButton, std::shared_ptr<menus::TBtnBmp>>> buttons;
  UsersView view;
  std::string users_alias, menu_alias, incidents_alias, report_alias;
  int view_number = 0;
  int menu_position = 0;  // the option's menu item, 0 without one
  bool full_access = false;
  int permission_set = 1;
  bool closed = false;
};

// USUARIOS: nothing when the current user's access to "Usuarios" is "0" or the option may not
// open; otherwise the users backup is refreshed, the view opened (the menu table of that name,
// "Menu" when it does not exist) and the window shown. True.
bool USUARIOS(const std::string& menu_table = "Menu");
// The aliases of the view's other tables: the menu table, the incidents log and the incident
// report's temporary table.
struct UsersWindowAliases {
  std::string menu, incidents, report;
};
// BRWUSERS: the window over an open view (its menu item marked while it is open). A window of
// its own (no MDI frame) runs until it closes.
std::shared_ptr<UsersWindow> BRWUSERS(int menu_position, int view_number, const UsersView& view,
                                      const UsersWindowAliases& aliases);
// LCLSWNDUSER: the closing work: the layout saved, the list's alias cleared, the view closed,
// the menu item unmarked and the users backup replaced.
void LCLSWNDUSER(UsersWindow& wnd);
// The open users window (nullptr when none).
std::shared_ptr<UsersWindow> OpenUsersWindow();
// Runs a button's action on the window (nothing for one that is not enabled, and for the actions
// on the current user at end of file).
void RunUsersBarAction(UsersWindow& wnd, UsersBarAction action);

void RegisterUsersWindowFunctions(xb::FunctionRegistry& registry);

}  // namespace users_ui
