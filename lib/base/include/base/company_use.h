// The company code remembered by the company-use service and EMPRESET, which releases one use of
// a company in the start folder's company list (field USO of Empresa.dbf).
#pragma once

#include <optional>
#include <string>

#include "xbase/registry_fwd.h"

namespace base {

// CEMPCODIGO: the remembered company code ("" at start); a given code replaces it first.
std::string CEMPCODIGO(std::optional<std::string> code = {});

// EMPRESET: restores Empresa.dbf from Empresa.seg when it is missing; then, unless the re-entrancy
// flag (QZ_LPRIMERO) is down, seeks the code (default the remembered one) and, when its record
// locks, lowers USO by one when above 0. True when the record was found and locked.
bool EMPRESET(std::optional<std::string> code = {});

void RegisterCompanyUseFunctions(xb::FunctionRegistry& registry);

}  // namespace base
