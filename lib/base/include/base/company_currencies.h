// The company-currency list: for every company of the start folder's company list, its currency,
// dual-currency flag and double-conversion flag, read from the company's parameter table.
#pragma once

#include <string_view>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

// CARGADIVEMP: fills the list again (company list EMPRESA of the start folder; each company's
// Claves from "..\DBF" + code, its blanks written as "0", + "\"). A company whose Claves cannot be
// opened gets no entry. Answers NIL.
void CARGADIVEMP();
// ADIVEMP: {currency, dual flag, double-conversion flag} of the company (codes compared trimmed),
// or three unset values.
xb::ArrayPtr ADIVEMP(std::string_view company);

void RegisterCompanyCurrencyFunctions(xb::FunctionRegistry& registry);

}  // namespace base
