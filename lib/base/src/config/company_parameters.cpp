// The company parameter store.
#include "base/company_parameters.h"

#include <map>
#include <string>

#include "xbase/collation.h"
#include "xbase/registry.h"

namespace base {
namespace {

// Holds one value per name for the whole process in a function-local map, reached by upper-cased
// name so that the case of a name doesn't matter. SwapParameter writes and reads, ParameterValue
// only reads, and the named functions are fixed keys on top of them.
std::map<std::string, xb::Value, std::less<>>& Slots() {
  static std::map<std::string, xb::Value, std::less<>> slots;
  return slots;
}

}  // namespace

// A nil value means "read only", so this call can't set a slot back to nil; ResetParameters
// empties them.
xb::Value SwapParameter(std::string_view name, const xb::Value& value) {
  const std::string key = xb::AsciiUpperText(name);
  xb::Value& slot = Slots()[key];
  // Copied first, because slot is a reference that the next line may overwrite.
  xb::Value before = slot;
  if (!value.IsNil()) slot = value;
  return before;
}

xb::Value ParameterValue(std::string_view name) {
  const auto found = Slots().find(xb::AsciiUpperText(name));
  return found == Slots().end() ? xb::Value() : found->second;
}

xb::Value CCODEMPRESA(const xb::Value& code) { return SwapParameter("CCODEMPRESA", code); }
xb::Value CCODDIVEMP(const xb::Value& code) { return SwapParameter("CCODDIVEMP", code); }

// The match is exact: "eur" or an unset currency answers false.
bool LEMPEURO() {
  const xb::Value currency = ParameterValue("CCODDIVEMP");
  return currency.IsText() && currency.AsText() == "EUR";
}

void ResetParameters() { Slots().clear(); }

void RegisterCompanyParameterFunctions(xb::FunctionRegistry& registry) {
  registry.Add("CCODEMPRESA", &CCODEMPRESA);
  registry.Add("CCODDIVEMP", &CCODDIVEMP);
  registry.Add("LEMPEURO", &LEMPEURO);
}

}  // namespace base
