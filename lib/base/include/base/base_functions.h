// The application base's functions that stored expressions call by name.
#pragma once

#include "xbase/registry_fwd.h"

namespace base {

// Registers every function of the application base and the library's default hooks. A program
// registers its own hooks (and replacements) after this call.
void RegisterBaseFunctions(xb::FunctionRegistry& registry);

}  // namespace base
