// The settings list APARAMS read from "..\EXE\PARAM.INI" by the program's outside functions
// LEERFICHEROINI (file, list) and UVALORARRAYINI (name, list), called by name.
#pragma once

#include "xbase/registry_fwd.h"

namespace base {

// LEERPARAMINI: APARAMS becomes an empty list, then LEERFICHEROINI fills it.
void LEERPARAMINI();
// LCALCULOCOSTEPROMEDIOVISIBLE: the setting "CALCULOCOSTEPROMEDIOVISIBLE" of APARAMS when it is
// a logical, else false.
bool LCALCULOCOSTEPROMEDIOVISIBLE();

void RegisterParamIniFunctions(xb::FunctionRegistry& registry);

}  // namespace base
