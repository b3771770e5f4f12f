/*
 * Fills a PropertyList with the one or two properties a family record names. APROPERTY resets the
 * list, seeks the family, lets Find copy each property out of the properties table and Take put it
 * on its side of the list. Both tables must already be open, and get their record positions back.
 */
#include "migration/family_properties.h"

#include "migration/table_lookups.h"

namespace migration {
namespace {

// Holds copies of the fields, because finding the second property moves the same table off the
// first.
struct Property {
  bool found = false;
  std::string literal, code;
  bool table = false, duplicated = false, date = false;
};

Property Find(xb::WorkArea& properties, const xb::Value& code) {
  Property property;
  // A blank code counts as no property and is not sought.
  if (code.TextOr().find_first_not_of(' ') == std::string_view::npos) return property;
  if (!SeekKey(properties, code)) return property;
  property.found = true;
  property.literal = FieldValue(properties, "CLITPROP").TextOr();
  property.code = FieldValue(properties, "CCODPROP").TextOr();
  property.table = FieldFlag(properties, "LTABLA");
  property.duplicated = FieldFlag(properties, "LDUPLICADO");
  property.date = FieldFlag(properties, "LFECHA");
  return property;
}

// Puts a found property into one side of the list.
void Take(const Property& property, std::string& literal, bool& in_use, bool& table,
          std::string& code, bool& date) {
  // A property not found leaves its side as INITPROP set it.
  if (!property.found) return;
  literal = property.literal;
  in_use = true;
  table = property.table;
  code = property.code;
  date = property.date;
}

}  // namespace

void INITPROP(PropertyList& list) { list = PropertyList{}; }

void APROPERTY(PropertyList& list, std::string_view family, std::string_view families_alias,
               std::string_view properties_alias) {
  INITPROP(list);
  xb::WorkArea* families = AreaOf(families_alias);
  xb::WorkArea* properties = AreaOf(properties_alias);
  if (families == nullptr || properties == nullptr) return;
  const uint32_t kept_family = families->RecNo();
  const uint32_t kept_property = properties->RecNo();
  if (SeekKey(*families, std::string(family))) {
    const Property first = Find(*properties, FieldValue(*families, "CCODPROP1"));
    const Property second = Find(*properties, FieldValue(*families, "CCODPROP2"));
    Take(first, list.literal1, list.in_use1, list.table1, list.code1, list.date1);
    Take(second, list.literal2, list.in_use2, list.table2, list.code2, list.date2);
    if (first.found) list.duplicated1 = first.duplicated;
    // True when either found property is duplicated, while duplicated1 follows the first alone.
    if (first.found || second.found) {
      list.duplicated = (first.found && first.duplicated) || (second.found && second.duplicated);
    }
  }
  families->GoTo(kept_family);
  properties->GoTo(kept_property);
}

}  // namespace migration
