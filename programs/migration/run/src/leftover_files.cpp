#include "migration/leftover_files.h"

#include <string>
#include <vector>

#include "migration/migration_state.h"
#include "migration/run_services.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace migration {
namespace {

// The write check's probe files a stopped run left in the folder.
void RemoveWriteProbes(const std::string& folder) {
  std::vector<xb::DirEntry> entries;
  if (!xb::ListDirectory(xb::PathJoin(folder, "BRK*"), &entries, {.files = true, .hidden = true})) {
    return;
  }
  for (const xb::DirEntry& entry : entries) {
    if (IsWriteProbe(entry.name)) (void)xb::EraseFile(xb::PathJoin(folder, entry.name));
  }
}

}  // namespace

void RemoveLeftoverFiles() {
  const std::string& root = State().destination_root;
  for (const char* folder :
       {"EXE", "INF", "DBF", "BCO", "EXE\\DashBoard\\UI\\WorkingArea", "EXE\\DashBoard\\Iconos"}) {
    (void)xb::EraseLeftoverTemporaryFiles(xb::PathJoin(root, folder));
  }
  RemoveWriteProbes(root);
  for (const char* folder : {"DBF", "BCO"}) RemoveWriteProbes(xb::PathJoin(root, folder));
  // The stand-in indexes of origin tables without their own that a stopped run was building or
  // reading, in the user's folder for temporary files.
  (void)xb::EraseLeftoverWorkFiles(xb::TempFolder(), xb::ProcessStartTime());
}

void RemoveLeftoverCopies(const std::string& company_folder) {
  for (const char* folder : {"", "BMP", "F64"}) {
    (void)xb::EraseLeftoverTemporaryFiles(xb::PathJoin(company_folder, folder));
  }
}

}  // namespace migration
