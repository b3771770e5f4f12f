// The company parameters' accessors, registered by name from one table: the plain ones follow the
// store's pattern (with an argument they store it and answer the value stored before); the
// special ones have their own rules (see parameter_accessors.cpp). LCLAVES loads them all from
// the company's Claves.dbf.
#pragma once

#include <span>
#include <string_view>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

// The accessors LCLAVES loads from the Claves field of the same name, in load order.
std::span<const std::string_view> LoadedParameterNames();
// The plain accessors (stored and answered as they are), LCLAVES's list included.
std::span<const std::string_view> PlainParameterNames();

// Calls the accessor by name with the arguments (through the function registry).
xb::Value Parameter(std::string_view name, std::initializer_list<xb::Value> args = {});

// LCLAVES: loads the parameters of the company whose folder is CPATHDBF from its Claves table
// (shared, alias "Claves"). False, changing nothing, when the table cannot be opened. A field the
// table lacks leaves its accessor as it was.
bool LCLAVES();
// COPIAFT: LCLAVES, then the company-currency list (CARGADIVEMP).
void COPIAFT();

// The process-wide records (the accessor pattern: answer the value before).
xb::Value ASTEMPRESA(const xb::Value& record = {});  // 49 unset elements at start
xb::Value ASTTICKETS(const xb::Value& record = {});  // 43 unset elements at start
xb::Value ASTCLAVES(const xb::Value& record = {});   // one unset element at start

void RegisterParameterAccessorFunctions(xb::FunctionRegistry& registry);

}  // namespace base
