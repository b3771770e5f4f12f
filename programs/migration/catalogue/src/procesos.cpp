// PROCESOS: the order of the document groups of a company.
#include "base/call_frames.h"
#include "migration/documents.h"

namespace migration {

bool PROCESOS(const std::string& destination, const std::string& origin, const RunFacts& run) {
  const base::CallFrame frame("PROCESOS");
  const StepContext context = CompanyContext(destination, origin, run);
  ConvertStockHistory(context);
  ConvertSupplierDocuments(context);
  ConvertCustomerDocuments(context);
  ConvertReceipts(context);
  ConvertWorkDocuments(context);
  ConvertRectifications(context);
  ConvertDocumentCompanions(context);
  return true;
}

}  // namespace migration
