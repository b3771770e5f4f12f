// The backup copy of the users table in the start folder: Usuarios.seg (of Usuarios.dbf) and
// Usuarios.sgx (of its index Usuarios.cdx).
#pragma once

#include "xbase/registry_fwd.h"

namespace users {

// COMPRUEBAFICHEROUSUARIOS: a missing users table is restored from its backup; a missing backup
// is made from the table (made once, not refreshed while it exists). Copies never leave a half
// file under the target's name. False when a copy failed (nothing shown).
bool COMPRUEBAFICHEROUSUARIOS();

void RegisterUsersBackupFunctions(xb::FunctionRegistry& registry);

}  // namespace users
