/*
 * Finds the folder of the version table, opens the table, lends its first record to a callback and
 * closes it again.
 */
#include "version_table.h"

#include <string>

#include "base/table_access.h"
#include "xbase/area_guard.h"
#include "xbase/file_services.h"

namespace base {
namespace {

std::string VersionFolder() {
  if (xb::FileExists("..\\EMP\\VERSION.DBF")) return "..\\EMP\\";
  if (xb::FileExists("..\\DBF\\VERSION.DBF")) return "..\\DBF\\";
  // The last folder is returned without a check; if the table is not there either, the open in
  // WithVersionTable reports it.
  return ".\\EMP\\";
}

}  // namespace

bool WithVersionTable(const std::function<void(xb::WorkArea&)>& read) {
  const xb::AreaGuard selected;
  if (!LNETUSE(VersionFolder() + "Version",
               {.exclusive = true, .seconds = 2, .alias = "Version"})) {
    return false;
  }
  xb::WorkArea& version = xb::Areas().Current();
  version.GoTop();
  read(version);
  version.Close();
  return true;
}

}  // namespace base
