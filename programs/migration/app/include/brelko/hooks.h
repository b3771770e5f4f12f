// The functions Brelko supplies to the library by name (the program hooks), and its own
// DBSETDRIVER.
#pragma once

#include <functional>
#include <string>

#include "services/update_program_hooks.h"
#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace brelko {

using services::TI_COMPARE;

// DBSETDRIVER of the main module: "DBFCDX" (not registered: the engine's own keeps its name).
std::string DBSETDRIVER();

// Registers the update programs' hooks with Brelko's answers: OWND what `main_window` answers
// (the update dialog's handle, NIL before it exists), LLOOK07 true, AINDEXCHAIN and QZ_ACONFIG
// answering nothing.
void RegisterBrelkoHooks(xb::FunctionRegistry& registry, std::function<xb::Value()> main_window);

}  // namespace brelko
