// The catalogue of the product's menu options with the action expression that opens each, and the
// menu wrappers that call the product's screens (by name) with a fixed argument.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "xbase/registry_fwd.h"

namespace desktop {

// The 150 pairs {option name, action text} in the catalogue's order.
const std::vector<std::pair<std::string, std::string>>& MenuActionCatalogue();
// CARGATODASACCIONES: hands every pair, in order, to `add`.
void CARGATODASACCIONES(const std::function<void(const std::string&, const std::string&)>& add);

// Registers CARGATODASACCIONES (it calls the collection object's Add) and the menu wrappers.
void RegisterActionCatalogueFunctions(xb::FunctionRegistry& registry);

}  // namespace desktop
