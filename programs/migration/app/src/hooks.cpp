/*
 * Fills in Brelko's options for the shared hook registration, which takes over the `main_window`
 * callback.
 */
#include "brelko/hooks.h"

#include <utility>

namespace brelko {

std::string DBSETDRIVER() { return "DBFCDX"; }

void RegisterBrelkoHooks(xb::FunctionRegistry& registry, std::function<xb::Value()> main_window) {
  services::RegisterUpdateProgramHooks(
      registry, {.main_window = std::move(main_window), .look07 = true, .empty_lists = true});
}

}  // namespace brelko
