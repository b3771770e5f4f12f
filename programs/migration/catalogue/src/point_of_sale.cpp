// PROCESOS2: the order of the till, journal and running-total groups of a company, and the
// tables meter's steps after them.
#include "migration/point_of_sale.h"

#include "base/call_frames.h"
#include "migration/progress.h"
#include "xbase/area_guard.h"
#include "xbase/file_path.h"

namespace migration {

void PROCESOS2(const std::string& destination, const std::string& origin, const RunFacts& run) {
  const base::CallFrame frame("PROCESOS2");
  xb::AreaGuard keep;
  const StepContext context = CompanyContext(destination, origin, run);
  ConvertTillTables(context);
  ConvertJournals(context);
  RebuildStockTotals(context);
  SETMTR();
  SETMTR();
  RebuildInvoiceReferences(context);
  SETMTR();
  RebuildCustomerRisk(context);
  SETMTR();
  SETMTR();
}

}  // namespace migration
