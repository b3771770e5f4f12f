/*
 * Copies dashboard layouts and icons from the origin installation to the destination. Each target
 * folder is made just before a file is copied into it, so an origin with nothing to carry leaves
 * no new folders. Copy results are not looked at here, since COPIAFICH itself records a failed
 * copy as a skipped step.
 */
#include "migration/dashboard_files.h"

#include <string>
#include <vector>

#include "migration/file_steps.h"
#include "migration/installation_paths.h"
#include "migration/migration_state.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"

namespace migration {

// Takes suffixed layouts but not the plain one: WENDRIC.WORKINGAREASHELL2.XML passes, while
// WENDRIC.WORKINGAREASHELL.XML ends in SHELL.XML and is left out.
bool CarriedLayout(const std::string& name) {
  const std::string upper = xb::Upper(name);
  return (upper.starts_with("WENDRIC.WORKINGAREASHELL") ||
          upper.starts_with("JORVEL.WORKINGAREASHELL")) &&
         !upper.ends_with("SHELL.XML");
}

void ACTUALIZADASHBOARD() {
  const MigrationState& state = State();
  const std::string area = "EXE\\DashBoard\\UI\\WorkingArea";
  const std::string from = FolderBelow(state.origin_root, area);
  // This return skips the icons below as well.
  if (!xb::FolderExists(from)) return;
  const std::string to = FolderBelow(state.destination_root, area);
  for (const std::string& name : FileNames(from + "*.xml")) {
    if (!CarriedLayout(name)) continue;
    (void)xb::MakeFolders(to);
    COPIAFICH(from + name, to + name);
  }
  const std::string icons = "EXE\\DashBoard\\Iconos";
  const std::string icons_from = FolderBelow(state.origin_root, icons);
  const std::string icons_to = FolderBelow(state.destination_root, icons);
  for (const std::string& name : FileNames(icons_from + "*.tmp")) {
    (void)xb::MakeFolders(icons_to);
    COPIAFICH(icons_from + name, icons_to + name);
  }
}

}  // namespace migration
