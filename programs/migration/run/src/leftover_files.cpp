#include "migration/leftover_files.h"

#include <string>

#include "migration/migration_state.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace migration {

void RemoveLeftoverFiles() {
  const std::string& root = State().destination_root;
  for (const char* folder :
       {"EXE", "INF", "DBF", "BCO", "EXE\\DashBoard\\UI\\WorkingArea", "EXE\\DashBoard\\Iconos"}) {
    (void)xb::EraseLeftoverTemporaryFiles(xb::PathJoin(root, folder));
  }
}

}  // namespace migration
