/*
 * Reads a few settings from the first record of the origin's Claves.dbf and applies its unit rule
 * to a pair of quantities. Both readers return defaults when the file is absent, cannot be opened
 * or has no records. ApplyUnitRule takes the units read here and writes to the current record of
 * the area it is given.
 */
#include "migration/origin_keys.h"

#include "migration/opened_table.h"
#include "migration/origin_tables.h"
#include "migration/table_lookups.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {

std::string OriginPurchasesAccount(const std::string& origin_folder) {
  std::string account = "6000000     ";
  const std::string file = xb::PathJoin(origin_folder, "Claves.dbf");
  if (!FolderHolds(origin_folder, "Claves.dbf")) return account;
  xb::AreaGuard keep;
  const OpenedTable opened = OriginTable(file, "ClavesAnt");
  if (!opened) return account;
  xb::WorkArea& claves = *opened;
  claves.GoTop();
  // A table with fewer than 139 fields keeps the default account.
  if (claves.FCount() >= 139 && !claves.Eof())
    account = std::string(FieldValue(claves, "CSCTACOMPC").TextOr());
  return account;
}

OriginUnits ReadOriginUnits(const std::string& origin_folder) {
  OriginUnits units;
  if (!FolderHolds(origin_folder, "Claves.dbf")) return units;
  xb::AreaGuard keep;
  const OpenedTable opened = OriginTable(xb::PathJoin(origin_folder, "Claves.dbf"), "ClavesUds");
  if (!opened) return units;
  xb::WorkArea& claves = *opened;
  claves.GoTop();
  if (!claves.Eof()) {
    units.flag = FieldFlag(claves, "LUNIDADES");
    // The key is read by position, so both the field count and the name at 65 must match;
    // otherwise the default key stays.
    if (claves.FCount() == 72 && xb::Upper(claves.FieldName(65)) == "NCLAVEUDS") {
      units.key = static_cast<int>(claves.FieldGet(65).NumberOr(1));
    }
  }
  return units;
}

void ApplyUnitRule(xb::WorkArea& area, const OriginUnits& units, std::string_view quantity_field,
                   std::string_view second_field, double quantity, double second) {
  if (!units.flag) return;
  // With quantity 4 and second 6, key 1 writes only 6 to the second field, key 3 writes 24 and 4,
  // and any other key writes 6 and 4.
  if (units.key != 1)
    FieldPut(area, quantity_field, xb::Value((units.key == 3 ? quantity : 1) * second));
  FieldPut(area, second_field, xb::Value(units.key == 1 ? second : quantity));
}

}  // namespace migration
