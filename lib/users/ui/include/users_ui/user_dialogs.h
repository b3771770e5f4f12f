// The users window's dialogs: the user (add, modify, view), the typed search, the groups window
// and its picker, the group, the menu access map of a user or group, and the per-user options.
// Administrators never see a stored password or control answer: the password field holds a
// placeholder while one is stored, and a new one comes only through the password definition.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "users/group_records.h"
#include "users/menu_access.h"
#include "users_ui/user_administration.h"

namespace window {
class TWindow;
}

namespace users_ui {

// Control ids of the user dialog.
inline constexpr int kUserDialog = 20077;
inline constexpr int kUserCode = 100, kUserName = 110, kUserPassword = 120, kUserGroup = 130;
inline constexpr int kUserEnabled = 140, kUserDisabled = 150, kUserChangePassword = 160;
inline constexpr int kUserExpires = 170, kUserDaysValid = 180, kUserDaysWarning = 190;
inline constexpr int kUserDefinePassword = 200, kUserGroupName = 90, kUserGroupLens = 600;
inline constexpr int kUserFirstFlag = 91;  // 91 to 95
inline constexpr int kUserAccept = 550, kUserCancel = 551, kUserHelp = 540;
// What the password field shows while a password is stored or defined (never the password).
inline constexpr const char* kPasswordPlaceholder = "********";

// The acting user as the dialogs see him, read from the window's users table: an administrator
// (the Supervisor or group "000") and the permission character at position 166 of the set.
struct ActingUser {
  std::string code;
  bool administrator = false;
  std::string access;  // the permission string of the set (255 "2" for the Supervisor)
};
ActingUser ReadActingUser(xb::WorkArea& users, int permission_set);

// LINSMODUSER: the user dialog, mode 1 add, 2 modify, 3 view the current user; the owner is
// disabled while it is open. True when the user was saved.
bool LINSMODUSER(const UsersView& view, int mode, window::TWindow* owner, int permission_set);

// UDBLUSER: the typed search over the users (20076); the list follows each find.
void UDBLUSER(const UsersView& view, window::TWindow* list);
// LKEYPUSHUSER's step: the typed text sought in the order (1 code, 2 name); found leaves the users
// there, not found restores the position (the character is refused).
bool LKEYPUSHUSER(xb::WorkArea& users, int order, const std::string& typed);
// CHGGET: the search field's label and width for the order ("Código", 2 / "Nombre", 25).
std::pair<std::string, int> CHGGET(int order);

// GRPUSER: the groups window (management) or, with `field`, the picker that takes the chosen
// group's code into that edit. Returns not select.
bool GRPUSER(const UsersView& view, window::TWindow* owner, HWND field = nullptr,
             int permission_set = 1);
// LINSMODGRP: the group dialog (20216): 1 add, 2 modify, 3 delete the current group, 4 take its
// code into the field. True when something was written (or taken).
bool LINSMODGRP(const UsersView& view, int mode, HWND field = nullptr);
// MNGGRP: the two group fields (code and description) as plain edits on a window, in its font,
// holding the values; mode 2 makes the code read only. The edits' handles.
std::vector<HWND> MNGGRP(HWND window, HFONT font, const users::GroupValues& values, int mode);

// MAPUSER: the menu access map of the current user (kind 1) or group (kind 2) over the view's
// menu table; refused for the Supervisor and the administrators' group. Each item writes the
// position of its own menu row. True when it opened.
bool MAPUSER(const UsersView& view, int kind, int permission_set);

// CONFIGUSER: the per-user options of the current user record (mode 1: while adding it, when no
// refusal applies). True when they were written.
bool CONFIGUSER(const UsersView& view, int mode = 0);

}  // namespace users_ui
