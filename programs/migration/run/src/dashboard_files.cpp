#include "migration/dashboard_files.h"

#include <string>
#include <vector>

#include "migration/file_steps.h"
#include "migration/migration_state.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"

namespace migration {

bool CarriedLayout(const std::string& name) {
  const std::string upper = xb::Upper(name);
  return (upper.starts_with("WENDRIC.WORKINGAREASHELL") ||
          upper.starts_with("JORVEL.WORKINGAREASHELL")) &&
         !upper.ends_with("SHELL.XML");
}

void ACTUALIZADASHBOARD() {
  const MigrationState& state = State();
  const std::string area = "\\EXE\\DashBoard\\UI\\WorkingArea\\";
  const std::string from = state.origin_root + area;
  if (!xb::FolderExists(from)) return;
  const std::string to = state.destination_root + area;
  for (const std::string& name : FileNames(from + "*.xml")) {
    if (!CarriedLayout(name)) continue;
    (void)xb::MakeFolders(to);
    COPIAFICH(from + name, to + name);
  }
  const std::string icons = "\\EXE\\DashBoard\\Iconos\\";
  for (const std::string& name : FileNames(state.origin_root + icons + "*.tmp")) {
    (void)xb::MakeFolders(state.destination_root + icons);
    COPIAFICH(state.origin_root + icons + name, state.destination_root + icons + name);
  }
}

}  // namespace migration
