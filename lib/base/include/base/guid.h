// CREATEGUID: a new GUID as the text the system's UUID functions write: 36 characters, lower-case
// hexadecimal in the groups 8-4-4-4-12 joined by hyphens, no braces.
#pragma once

#include <string>

#include "xbase/registry_fwd.h"

namespace base {

std::string CREATEGUID();

void RegisterGuidFunctions(xb::FunctionRegistry& registry);

}  // namespace base
