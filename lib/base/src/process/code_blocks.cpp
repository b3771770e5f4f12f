// STRTOCB and DOBREAK.
#include "base/code_blocks.h"

#include <string>

#include "call_args.h"
#include "xbase/error.h"
#include "xbase/registry.h"

namespace base {

// Wraps the text as the body of a block without parameters, so 1+2 is compiled as {|| 1+2 }.
// Registry calls whose argument is missing or not a text compile an empty body.
xb::CompiledBlockPtr STRTOCB(std::string_view text) {
  return xb::Compile("{|| " + std::string(text) + " }");
}

void DOBREAK() { xb::Break(); }

void RegisterCodeBlockFunctions(xb::FunctionRegistry& registry) {
  registry.Register("STRTOCB", [](std::span<const xb::Value> args) {
    return xb::Value(xb::BlockPtr(STRTOCB(TextArg(args, 0, ""))));
  });
  registry.Register("DOBREAK", [](std::span<const xb::Value>) -> xb::Value { DOBREAK(); });
}

}  // namespace base
