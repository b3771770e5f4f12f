// Registration of the company settings' functions: the parameter store, the configuration-path
// store, pictures and currencies.
#pragma once

#include "xbase/registry_fwd.h"

namespace base {

void RegisterCompanySettingsFunctions(xb::FunctionRegistry& registry);

}  // namespace base
