// Where the user's choice of the dark look is kept: LOOK2010 of the current user's record
// (CCODUSER) in the users table "Usuarios" of the start folder. The window layer reads and keeps
// looks only through the users subsystem.
#pragma once

namespace users {

// Writes the choice into the current user's record: the table is opened shared under its own
// alias and closed again, the record locked for the write, and the caller's work area selected
// afterwards. True when it was written; a table that cannot be opened (its opener's message
// shown), a user not found, a record that cannot be locked or a table without the field leave
// the stored choice unchanged (false).
bool RememberDarkLook(bool lOn);

}  // namespace users
