#include "migration/family_properties.h"

#include "migration/table_lookups.h"

namespace migration {
namespace {

struct Property {
  bool found = false;
  std::string literal, code;
  bool table = false, duplicated = false, date = false;
};

Property Find(xb::WorkArea& properties, const xb::Value& code) {
  Property property;
  if (code.TextOr().find_first_not_of(' ') == std::string_view::npos) return property;
  if (!SeekKey(properties, code)) return property;
  property.found = true;
  property.literal = FieldOf(properties, "CLITPROP").TextOr();
  property.code = FieldOf(properties, "CCODPROP").TextOr();
  property.table = FlagOf(properties, "LTABLA");
  property.duplicated = FlagOf(properties, "LDUPLICADO");
  property.date = FlagOf(properties, "LFECHA");
  return property;
}

}  // namespace

void INITPROP(PropertyList& list) { list = PropertyList{}; }

void APROPERTY(PropertyList& list, std::string_view family, std::string_view families_alias,
               std::string_view properties_alias) {
  INITPROP(list);
  xb::WorkArea* families = OpenArea(families_alias);
  xb::WorkArea* properties = OpenArea(properties_alias);
  if (families == nullptr || properties == nullptr) return;
  const uint32_t kept_family = families->RecNo();
  const uint32_t kept_property = properties->RecNo();
  if (SeekKey(*families, std::string(family))) {
    const Property first = Find(*properties, FieldOf(*families, "CCODPROP1"));
    const Property second = Find(*properties, FieldOf(*families, "CCODPROP2"));
    if (first.found) {
      list.literal1 = first.literal;
      list.in_use1 = true;
      list.table1 = first.table;
      list.duplicated1 = first.duplicated;
      list.code1 = first.code;
      list.date1 = first.date;
    }
    if (second.found) {
      list.literal2 = second.literal;
      list.in_use2 = true;
      list.table2 = second.table;
      list.code2 = second.code;
      list.date2 = second.date;
    }
    if (first.found || second.found) {
      list.duplicated = (first.found && first.duplicated) || (second.found && second.duplicated);
    }
  }
  families->GoTo(kept_family);
  properties->GoTo(kept_property);
}

}  // namespace migration
