// CREAINDICE2: creates one index tag on a key expression in a table's compound index.
#pragma once

#include <string_view>

#include "xbase/registry_fwd.h"

namespace base {

struct IndexCreation {
  bool unique = false;
  bool clear_first = false;  // natural order first
  bool into_bag = false;     // into the bag named by the tag text instead of the structural one
};

// The tag is the tag text without its extension; no condition. The alias "" is the current work
// area. False when the alias is not open or the tag could not be created. (Index files of the
// NTX driver are not provided by the engine.)
bool CREAINDICE2(std::string_view alias, std::string_view key, std::string_view tag,
                 const IndexCreation& options = {});

void RegisterIndexCreationFunctions(xb::FunctionRegistry& registry);

}  // namespace base
