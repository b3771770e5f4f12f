// The company's parameter table (CPATHDBF + "Claves") opened shared in a new work area under the
// alias "Claves", without messages, for one task.
#pragma once

#include "base/data_paths.h"
#include "base/table_access.h"
#include "tables/task_table.h"

namespace base {

class CompanyClaves : public TaskTable {
 public:
  CompanyClaves()
      : TaskTable([] {
          return _DBUSEAREA(true, CPATHDBF() + "Claves", "Claves", true) && !xb::NetErr();
        }) {}
};

}  // namespace base
