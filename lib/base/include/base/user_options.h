// The per-user options dialog over the current work area's record (a user's Config.dbf record):
// two check boxes (elements 2 and 4) and the user's priority from 1 to 9 (element 9).
#pragma once

#include "xbase/registry_fwd.h"

namespace base {

// The dialog's resource, title and control ids.
inline constexpr char kUserOptionsDialog[] = "Priority";
inline constexpr char kUserOptionsTitle[] = "  Configuración de usuarios";
inline constexpr int kUserOptionsFirstCheck = 100;
inline constexpr int kUserOptionsSecondCheck = 101;
inline constexpr int kUserOptionsPriority = 102;
inline constexpr int kUserOptionsAccept = 550;

// QZ_USERCONFIG: shows the options of the current record (a priority of 0 shows as 9); for the
// user "00" (field CCODIGO) both options are ticked and the priority cannot be edited. Accept
// (only with a priority from 1 to 9) writes the record back (the caller holds its lock); true
// when it was written.
bool QZ_USERCONFIG();

void RegisterUserOptionFunctions(xb::FunctionRegistry& registry);

}  // namespace base
