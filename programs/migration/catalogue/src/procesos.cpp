// PROCESOS: the order of the document groups of a company.
#include "base/call_frames.h"
#include "migration/documents.h"
#include "migration/migration_state.h"
#include "xbase/file_path.h"

namespace migration {

bool PROCESOS(const std::string& destination, const std::string& origin) {
  const base::CallFrame frame("PROCESOS");
  const StepFolders folders{.destination = destination,
                            .origin = origin,
                            .templates = xb::PathJoin(State().destination_root, "DBF")};
  ConvertStockHistory(folders);
  ConvertSupplierDocuments(folders);
  ConvertCustomerDocuments(folders);
  ConvertReceipts(folders);
  ConvertWorkDocuments(folders);
  ConvertRectifications(folders);
  ConvertDocumentCompanions(folders);
  return true;
}

}  // namespace migration
