// Leaving the application: the logout of the logged-in user and the backup-copies choices kept
// in the users table (NOCOPIAS) and in the process (copies requested, copies dialog shown).
#pragma once

#include <optional>

#include "xbase/registry_fwd.h"

namespace users {

// LOGOUT: marks the logged-in user (CCODUSUARIO) not active in Usuarios of the start folder
// (shared, 3 seconds; the record locked within 1 second). False when nobody logged in, when a
// logout is already running, or when the table, the user or the lock could not be had (the user
// then stays marked active). The selected work area is kept.
bool LOGOUT();

// LMOSTRARCOPIAS: true unless the logged-in user's NOCOPIAS is true (true also when the users
// table cannot be opened).
bool LMOSTRARCOPIAS();
// CHEQUEAFILES: stores NOCOPIAS for the logged-in user (record locked, waiting); false when the
// table or the user could not be had.
bool CHEQUEAFILES(bool no_copies);
// The NOCOPIAS of the logged-in user; nullopt when the table or the user could not be had.
std::optional<bool> StoredNoCopies();

// MOSTRARDLGCOPIAS: get/set of the show-copies-dialog flag (true at start).
bool MOSTRARDLGCOPIAS(std::optional<bool> on = {});
// The copies-requested flag (false at start), set by the backup-copies dialog.
bool CopiesRequested(std::optional<bool> on = {});

void RegisterLogoutFunctions(xb::FunctionRegistry& registry);

}  // namespace users
