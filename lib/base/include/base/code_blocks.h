// Expression texts as callable blocks, and the break out of a guarded sequence.
#pragma once

#include <string_view>

#include "xbase/expression.h"
#include "xbase/registry_fwd.h"

namespace base {

// STRTOCB: a block without parameters whose body is the expression text, compiled now with the
// process-wide binding (a faulty text raises the syntax error through the handler).
xb::CompiledBlockPtr STRTOCB(std::string_view text);

// DOBREAK: leaves the innermost guarded sequence at once (with a NIL break value).
[[noreturn]] void DOBREAK();

void RegisterCodeBlockFunctions(xb::FunctionRegistry& registry);

}  // namespace base
