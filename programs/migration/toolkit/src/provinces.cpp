/*
 * Turns a province name into its code by walking the open Provincias table, comparing names
 * trimmed and in upper case. The first undeleted match wins, and "0028" is the answer when the
 * table is not open or nothing matches.
 */
#include "migration/provinces.h"

#include "migration/table_lookups.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace migration {

std::string CGETPROV(std::string_view name) {
  xb::WorkArea* provinces = AreaOf("Provincias");
  if (provinces == nullptr) return "0028";
  const std::string wanted = xb::Upper(xb::AllTrim(name));
  const uint32_t kept = provinces->RecNo();
  std::string code = "0028";
  const uint32_t count = provinces->RecCount();
  for (uint32_t recno = 1; recno <= count; ++recno) {
    provinces->GoTo(recno);
    if (provinces->Deleted()) continue;
    if (xb::Upper(xb::AllTrim(FieldValue(*provinces, "CNOMPROV").TextOr())) == wanted) {
      code = FieldValue(*provinces, "CCODPROV").TextOr();
      break;
    }
  }
  // Callers find the area on the record where they left it.
  provinces->GoTo(kept);
  return code;
}

}  // namespace migration
