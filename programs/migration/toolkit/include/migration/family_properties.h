// The two properties (sizes, colours ...) of an article family, as the article conversion reads
// them.
#pragma once

#include <string>
#include <string_view>

namespace migration {

// The property list of a family; the member defaults are INITPROP's values.
struct PropertyList {
  std::string literal1, literal2;  // CLITPROP
  bool in_use1 = false, in_use2 = false;
  bool table1 = false, table2 = false;  // LTABLA
  bool duplicated1 = true;              // LDUPLICADO of property 1
  bool duplicated = true;               // LDUPLICADO of either property
  std::string code1, code2;             // CCODPROP
  bool date1 = false, date2 = false;    // LFECHA
};

// INITPROP: the list back to its initial values.
void INITPROP(PropertyList& list);

// APROPERTY: INITPROP, then, for the family (CCODFAM sought in the families alias) the
// properties CCODPROP1 and CCODPROP2 sought in the properties alias: each one found is in use and
// gives its literal, table, code and date flags; duplicated1 is property 1's LDUPLICADO and
// duplicated whether either found property is duplicated. The aliases' positions are kept.
void APROPERTY(PropertyList& list, std::string_view family, std::string_view families_alias,
               std::string_view properties_alias);

}  // namespace migration
