// The report dictionary's functions that stored expressions call by name.
#pragma once

#include "xbase/registry_fwd.h"

namespace reports {

// Registers AFICHEROS, ASTRUFICHEROS, AINDEXFICHEROS and DICTREINDEX.
void RegisterReportsDataFunctions(xb::FunctionRegistry& registry);

}  // namespace reports
