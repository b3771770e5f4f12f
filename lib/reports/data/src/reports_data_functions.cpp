// Registration of the report dictionary's functions.
#include "reports/reports_data_functions.h"

#include "reports/dictionary_reindex.h"
#include "reports/dictionary_tables.h"

namespace reports {

void RegisterReportsDataFunctions(xb::FunctionRegistry& registry) {
  RegisterDictionaryTableFunctions(registry);
  RegisterDictionaryReindexFunctions(registry);
}

}  // namespace reports
