// The browse module's functions called by name.
#include "controls/browse_functions.h"

#include <span>

#include "controls/tc5tooltip.h"
#include "window/window_persistence.h"
#include "xbase/registry.h"

namespace controls {

// Makes SACARDEMAIN callable by name: the first argument is resolved to a window, a missing or
// unresolved one is ignored, and an empty value is returned.
void RegisterBrowseFunctions(xb::FunctionRegistry& registry) {
  registry.Register("SACARDEMAIN", [](std::span<const xb::Value> args) {
    if (!args.empty()) {
      if (const auto oTool = window::WindowOf(args[0])) SACARDEMAIN(oTool.get());
    }
    return xb::Value();
  });
}

}  // namespace controls
