// TABLAS: the order of the reference-table groups of a company, and the installation-wide
// groups the first company adds.
#include "migration/tablas.h"

#include "base/call_frames.h"
#include "migration/progress.h"
#include "xbase/file_path.h"

namespace migration {

// The installation-wide steps the meter counts when a later company skips them.
constexpr int kInstallationMeterSteps = 9;

void ConvertCompanyReferenceTables(const StepContext& context) {
  std::vector<TableStep> steps = CompanyReferenceSteps();
  ConvertCurrencies(context);
  // Ivas .. Familias, then the payment methods, then Rappels .. Huecos.
  size_t position = 0;
  for (; position < steps.size() && steps[position].table != "Rappels"; ++position) {
    RunTableStep(steps[position], context);
  }
  ConvertPaymentMethods(context);
  for (; position < steps.size(); ++position) RunTableStep(steps[position], context);
}

bool TABLAS(const std::string& company, const std::string& origin, const RunFacts& run,
            bool first_company) {
  const base::CallFrame frame("TABLAS");
  const std::string installation = xb::PathJoin(run.destination_root, "DBF");
  const std::string origin_dbf = xb::PathJoin(run.origin_root, "DBF");
  const StepContext context = CompanyContext(company, origin, run);
  ConvertCompanyReferenceTables(context);
  if (first_company) {
    ConvertInstallationTables(context, installation, origin_dbf);
  } else {
    for (int step = 0; step < kInstallationMeterSteps; ++step) SETMTR();
  }
  ConvertPrintFormats(context);
  if (first_company) {
    ConvertInstallationPrintTables(context, installation, origin_dbf);
    CarryOverReportsAndPermissions(installation, origin_dbf, run.profile);
  }
  ConvertCompanyParameters(context, origin_dbf);
  ConvertKeyboardTables(context);
  return true;
}

}  // namespace migration
