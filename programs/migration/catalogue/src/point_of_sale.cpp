// PROCESOS2: the order of the till, journal and running-total groups of a company, and the
// tables meter's steps after them.
#include "migration/point_of_sale.h"

#include "base/call_frames.h"
#include "migration/progress.h"
#include "xbase/area_guard.h"
#include "xbase/file_path.h"

namespace migration {

void PROCESOS2(const std::string& destination, const std::string& origin,
               const std::string& destination_root, const std::string& origin_root) {
  const base::CallFrame frame("PROCESOS2");
  (void)origin_root;
  xb::AreaGuard keep;
  const StepFolders folders{.destination = destination,
                            .origin = origin,
                            .templates = xb::PathJoin(destination_root, "DBF")};
  ConvertTillTables(folders);
  ConvertJournals(folders);
  RebuildStockTotals(folders);
  SETMTR();
  SETMTR();
  RebuildInvoiceReferences(folders);
  SETMTR();
  RebuildCustomerRisk(folders);
  SETMTR();
  SETMTR();
}

}  // namespace migration
