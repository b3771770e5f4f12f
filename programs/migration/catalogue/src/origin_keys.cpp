#include "migration/origin_keys.h"

#include "migration/origin_tables.h"
#include "migration/table_lookups.h"
#include "xbase/area_guard.h"
#include "xbase/file_path.h"

namespace migration {

std::string OriginPurchasesAccount(const std::string& origin_folder) {
  std::string account = "6000000     ";
  const std::string file = xb::PathJoin(origin_folder, "Claves.dbf");
  if (!FolderHolds(origin_folder, "Claves.dbf")) return account;
  xb::AreaGuard keep;
  if (!OpenOrigin(file, "ClavesAnt")) return account;
  xb::WorkArea& claves = xb::Areas().Current();
  claves.GoTop();
  if (claves.FCount() >= 139 && !claves.Eof()) account = std::string(FieldOf(claves, "CSCTACOMPC").TextOr());
  claves.Close();
  return account;
}

}  // namespace migration
