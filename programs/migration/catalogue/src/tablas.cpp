// TABLAS: the order of the reference-table groups of a company, and the installation-wide
// groups the first company adds.
#include "migration/tablas.h"

#include "base/call_frames.h"
#include "migration/progress.h"
#include "xbase/file_path.h"

namespace migration {

// The installation-wide steps the meter counts when a later company skips them.
constexpr int kInstallationMeterSteps = 9;

void ConvertCompanyReferenceTables(const StepFolders& folders) {
  std::vector<TableStep> steps = CompanyReferenceSteps();
  ConvertCurrencies(folders);
  // Ivas .. Familias, then the payment methods, then Rappels .. Huecos.
  size_t position = 0;
  for (; position < steps.size() && steps[position].table != "Rappels"; ++position) {
    RunTableStep(steps[position], folders);
  }
  ConvertPaymentMethods(folders);
  for (; position < steps.size(); ++position) RunTableStep(steps[position], folders);
}

bool TABLAS(const std::string& company, const std::string& origin,
            const std::string& destination_root, const std::string& origin_root,
            bool first_company) {
  const base::CallFrame frame("TABLAS");
  const std::string installation = xb::PathJoin(destination_root, "DBF");
  const std::string origin_dbf = xb::PathJoin(origin_root, "DBF");
  const StepFolders folders{company, origin, installation};
  ConvertCompanyReferenceTables(folders);
  if (first_company) {
    ConvertInstallationTables(folders, installation, origin_dbf);
  } else {
    for (int step = 0; step < kInstallationMeterSteps; ++step) SETMTR();
  }
  ConvertPrintFormats(folders);
  if (first_company) {
    ConvertInstallationPrintTables(installation, origin_dbf);
    CarryOverReportsAndPermissions(installation, origin_dbf);
  }
  ConvertCompanyParameters(folders, origin_dbf);
  ConvertKeyboardTables(folders);
  return true;
}

}  // namespace migration
