// The function registry declared only: for headers that name it in a module's
// `void RegisterXxxFunctions(xb::FunctionRegistry&)` and need nothing else of xbase/registry.h.
#pragma once

namespace xb {

class FunctionRegistry;

}  // namespace xb
