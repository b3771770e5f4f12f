// The report dictionary's functions that stored expressions call by name.
#pragma once

#include "xbase/registry_fwd.h"

namespace reports {

// Registers AFICHEROS, ASTRUFICHEROS, AINDEXFICHEROS, DICTREINDEX and the report generator's
// vocabularies, pictures, access tests, work-table names and options.
void RegisterReportsDataFunctions(xb::FunctionRegistry& registry);

}  // namespace reports
