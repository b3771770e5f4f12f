#include "migration/master_files.h"

#include "base/call_frames.h"
#include "migration/migration_state.h"
#include "xbase/file_path.h"

namespace migration {

void MAESTROS(const std::string& destination, const std::string& origin) {
  const base::CallFrame frame("MAESTROS");
  const StepFolders folders{.destination = destination,
                            .origin = origin,
                            .templates = xb::PathJoin(State().destination_root, "DBF")};
  ConvertAgents(folders);
  ConvertCustomers(folders);
  ConvertSuppliers(folders);
  ConvertPlainMasters(folders);
  ConvertArticles(folders);
  ConvertArticlePrices(folders);
  ConvertKits(folders);
  ConvertComponents(folders);
  ConvertTemplateLines(folders);
  ConvertPromotions(folders);
  if (!ConvertDocumentLinks(folders)) return;  // the rest waits on the document index
  ConvertElectronicInvoicing(folders);
}

}  // namespace migration
