// UPDATEUSUARIOS: the users table of the start folder brought to the current 28-field structure.
#pragma once

#include "xbase/registry_fwd.h"

namespace users {

enum class UsersUpdate {
  kCurrent,         // the structure was current (and not forced): nothing changed
  kPasswordsReset,  // rebuilt: every password and control answer reset; the old table kept as
                    // userN.bak (the caller must tell the user to define every password again)
  kNotDone,         // not opened, no password key, or the new table could not be made or put in
                    // place: the users table is as it was (the reason was shown)
};

// Opens Usuarios exclusively (waiting); when its structure is not exactly the current one, or
// `force`, builds tmpuser.dbf with the current structure holding every live user's record by
// field name (fields the old table lacks left empty; a field of another type not copied), with
// CCLAVE the scrambled "no password", RESPUESTA the scrambled 200 blanks, PREGUNTA blank, ESTADO
// "1", CHGPASS, CADUCAPAS and LQELBSUGE true, DIASVIGEN 30, PREAVISO 7, DFECHA today, TRY 0;
// then renames the old table to the first free userN.bak, tmpuser.dbf to Usuarios.dbf (putting
// the old one back when that fails), and creates the three tags. No password is unscrambled.
UsersUpdate UPDATEUSUARIOS(bool force = false);

// By name: true when the passwords were reset.
void RegisterUsersUpgradeFunctions(xb::FunctionRegistry& registry);

}  // namespace users
