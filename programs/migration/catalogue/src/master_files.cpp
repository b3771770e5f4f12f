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
  ConvertArticlePrices(folders);
  ConvertKits(folders);
  ConvertPromotions(folders);
  ConvertElectronicInvoicing(folders);
}

}  // namespace migration
