#include "migration/origin_tables.h"

#include "base/table_access.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace migration {

bool OpenOrigin(std::string_view file, std::string_view alias) {
  return base::LNETUSE(file, {.exclusive = true,
                              .seconds = 2,
                              .alias = std::string(alias),
                              .order = 0,
                              .read_only = true});
}

bool OpenDestination(std::string_view file, std::string_view alias) {
  return base::LNETUSE(file, {.exclusive = true, .seconds = 2, .alias = std::string(alias)});
}

bool FolderHolds(std::string_view folder, std::string_view file) {
  return xb::FileExists(xb::PathJoin(folder, file));
}

void CloseAlias(std::string_view alias) {
  const int number = xb::Areas().AreaOfAlias(alias);
  if (number != 0) xb::Areas().Area(number).Close();
}

}  // namespace migration
