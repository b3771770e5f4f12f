// The charts, planning and documents functions that stored expressions and the maintenance call by
// name (the document folders' accessors among them).
#pragma once

#include "xbase/registry_fwd.h"

namespace tools {

void RegisterToolsFunctions(xb::FunctionRegistry& registry);

}  // namespace tools
