// Country flags: the bitmap resource number of a flag name (30001 to 30083).
#pragma once

#include <string_view>

#include "xbase/registry.h"

namespace base {

// CBA2NBA: the resource number of the flag name ("BAN_ESPA" -> 30004); 0 for an unknown name.
int CBA2NBA(std::string_view name);

void RegisterCountryFlagFunctions(xb::FunctionRegistry& registry);

}  // namespace base
