// The users' data functions that stored expressions (and the base, by hook name) call by name.
#pragma once

#include "xbase/registry_fwd.h"

namespace users {

// Registers the login state (CCODUSUARIO, LISTACTIL ... the hooks the base asks for), the
// password scrambler, the tables' creation, backup and upgrade, the incident log, the colours
// record, the logout and the window layouts' tables.
void RegisterUsersDataFunctions(xb::FunctionRegistry& registry);

}  // namespace users
