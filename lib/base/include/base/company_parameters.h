// The company parameter store: one slot per parameter, all unset at start. Accessors follow one
// pattern: called without argument (NIL) they answer the slot; with an argument they store it and
// answer the value stored BEFORE, so that a caller can put it back later.
#pragma once

#include <string_view>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

// The slot of the named parameter (any case): stores `value` unless it is NIL; answers the value
// held before the call (NIL while unset).
xb::Value SwapParameter(std::string_view name, const xb::Value& value = {});
// The slot's value without changing it.
xb::Value ParameterValue(std::string_view name);

// The company code (the default company of the configuration-path store).
xb::Value CCODEMPRESA(const xb::Value& code = {});
// The company's currency code ("EUR", "PTS" ...).
xb::Value CCODDIVEMP(const xb::Value& code = {});
// True when the company's currency is "EUR".
bool LEMPEURO();

// Every slot unset again (tests).
void ResetParameters();

void RegisterCompanyParameterFunctions(xb::FunctionRegistry& registry);

}  // namespace base
