// The help menu's "Proceso de actualización": starts the migration program Brelko.exe through the
// shell and ends the product's main window without asking.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "xbase/registry_fwd.h"

namespace desktop {

// The product record's line of product (nLineaProducto): nullopt while no record exists (the
// default link). Answers the previous link.
using ProductLineLink = std::function<std::optional<int>()>;
ProductLineLink InstallProductLineLink(ProductLineLink link);

// The parameters handed to Brelko.exe: ` "" "<executables folder>" <product line>`.
std::string UpdateLaunchParameters();

// LANZAACTUALIZACION: false (after the box) when the program could not be started.
bool LANZAACTUALIZACION();

void RegisterUpdateLauncherFunctions(xb::FunctionRegistry& registry);

}  // namespace desktop
