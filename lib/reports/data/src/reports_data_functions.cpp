// Registration of the report dictionary's functions.
#include "reports/reports_data_functions.h"

#include "reports/coded_values.h"
#include "reports/dictionary_reindex.h"
#include "reports/dictionary_tables.h"
#include "reports/generator_vocabularies.h"
#include "reports/report_access.h"
#include "reports/report_columns.h"
#include "reports/report_options.h"
#include "reports/report_pictures.h"
#include "reports/work_tables.h"

namespace reports {

// Each group registers its own functions, as RegisterWorkTableFunctions does with TI_CTNAME, and
// all go into the registry the caller passes. A new group becomes callable by name only once it is
// added here, and the test fixture picks it up through this same call.
void RegisterReportsDataFunctions(xb::FunctionRegistry& registry) {
  RegisterDictionaryTableFunctions(registry);
  RegisterDictionaryReindexFunctions(registry);
  RegisterGeneratorVocabularyFunctions(registry);
  RegisterReportPictureFunctions(registry);
  RegisterReportAccessFunctions(registry);
  RegisterWorkTableFunctions(registry);
  RegisterReportOptionFunctions(registry);
  RegisterReportColumnFunctions(registry);
  RegisterCodedValueFunctions(registry);
}

}  // namespace reports
