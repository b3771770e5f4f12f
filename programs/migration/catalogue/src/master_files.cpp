/*
 * Converts a company's master files in a fixed sequence from one shared context; only the result
 * of the document links is checked, so a false result from an earlier converter does not stop the
 * later ones.
 */
#include "migration/master_files.h"

#include "base/call_frames.h"

namespace migration {

void MAESTROS(const std::string& destination, const std::string& origin, const RunFacts& run) {
  const base::CallFrame frame("MAESTROS");
  const StepContext context = CompanyContext(destination, origin, run);
  ConvertAgents(context);
  ConvertCustomers(context);
  ConvertSuppliers(context);
  ConvertPlainMasters(context);
  ConvertArticles(context);
  ConvertArticlePrices(context);
  ConvertKits(context);
  ConvertComponents(context);
  ConvertTemplateLines(context);
  ConvertPromotions(context);
  if (!ConvertDocumentLinks(context)) return;  // the rest waits on the document index
  ConvertElectronicInvoicing(context);
}

}  // namespace migration
