// The users window's steps that ask and refuse (boxes), over the window's view of the tables:
// the message functions, saving the user dialog's values, deleting a user with everything that
// is the user's, the access map's refusals and level buttons, and carrying a changed group to
// its members after asking.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "users/menu_access.h"
#include "users/user_records.h"
#include "xbase/registry_fwd.h"

namespace xb {
class WorkArea;
}

namespace users_ui {

// The window's tables; colours, fonts, config and the menu table may be absent (nullptr).
struct UsersView {
  xb::WorkArea* users = nullptr;
  xb::WorkArea* groups = nullptr;
  xb::WorkArea* colours = nullptr;
  xb::WorkArea* fonts = nullptr;
  xb::WorkArea* config = nullptr;
  xb::WorkArea* menu = nullptr;
};

// The message functions: each shows its box and answers as named.
bool MSGMODIFYUSER();          // the question; true keeps the user's settings
int USUARIOSINPASS();          // 0
bool DIASAVISONOVALIDOS();     // false
bool MSGACTUALIZARPERMISOS();  // the question; true carries the group to its members

// SAVUSER (mode 1 add, 2 modify the current user), after the dialog's accept: refused with
// "Es necesario definir una contraseña válida para el usuario" when no password is defined and
// none is stored. Adding writes the user's default colours and config record too, and opens the
// new user's options (CONFIGUSER). False when refused or not written.
bool SAVUSER(const UsersView& view, const users::UserValues& values, int mode, int permission_set);

// DELUSER: deletes the current user unless it is the acting one or the Supervisor (boxes),
// after the record lock and the confirmation; then erases the user's files, colours and config
// record. False when refused, not confirmed or at end of file.
bool DELUSER(const UsersView& view, std::string_view acting);

// The access map's refusal of a user (kind 1) or group (kind 2) code: the Supervisor and the
// administrators' group, with their boxes. True when the map may open.
bool MayMapAccess(int kind, std::string_view code);

// A level button of the access map over the current user or group record: one item (its menu
// row) or every position. The item's new character on success.
bool SetItemAccess(xb::WorkArea& area, int permission_set, users::MenuTreeItem& item, char level);
bool SetEveryAccess(xb::WorkArea& area, int permission_set, std::vector<users::MenuTreeItem>& tree,
                    char level);

// After a group's map closed with its string changed: asks the map question and, on yes,
// carries the string of the set into every member. The members written.
int OfferGroupMapToMembers(const UsersView& view, int permission_set);
// After the group dialog changed the group: MSGACTUALIZARPERMISOS and, on yes, the four strings
// and expiry settings into every member. The members written.
int OfferGroupToMembers(const UsersView& view);

// HIDECTRLS: hides every child window of the dialog whose text is one of the texts (empty texts
// match nothing). Answers 0.
int HIDECTRLS(HWND dialog, const std::vector<std::string>& texts);

// Registers the four message functions for calls by name.
void RegisterUserAdministrationFunctions(xb::FunctionRegistry& registry);

}  // namespace users_ui
