// The users' screens that stored expressions and menu actions call by name.
#pragma once

#include "xbase/registry_fwd.h"

namespace users_ui {

// Registers LIDENTIFICA, QZCURDRIVE, NLINEAFROMDBF, LTERMINAR, DLGCOPIAS, CIERRE, TERMINAR,
// CDIRINFO, COLORES and the layout and listing launcher functions (RegisterLayoutFunctions).
void RegisterUsersUiFunctions(xb::FunctionRegistry& registry);

}  // namespace users_ui
