#include "migration/origin_tables.h"

#include "base/file_copies.h"
#include "base/table_access.h"
#include "kit/message_boxes.h"
#include "migration/progress.h"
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

bool CopyOrReport(std::string_view from, std::string_view to) {
  if (base::QZCOPYFILE(from, to)) return true;
  kit::ShowBox(kit::BoxKind::Stop,
               "No se ha podido copiar el fichero :" + std::string(from) + "\n\ren :" +
                   std::string(to),
               "Atención");
  RecordSkipped(std::string(to), "no se ha podido copiar");
  return false;
}

}  // namespace migration
