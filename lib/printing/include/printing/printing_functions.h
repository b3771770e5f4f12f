// The device layer's functions other layers call by name (the flag file's).
#pragma once

#include "xbase/registry.h"

namespace printing {

// Registers SETUSER, FLAGFILE and QZFLAGC.
void RegisterPrintingFunctions(xb::FunctionRegistry& registry);

}  // namespace printing
