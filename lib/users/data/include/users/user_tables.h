// The structures and index tags of the users subsystem's tables in the start folder: the users
// table Usuarios (28 fields), the groups GrpUser, the per-user options Config (CCODIGO and the
// fields of the hook QZ_ACONFIG), the per-user colours ColorW, the access-incident log IncAcc and
// the listing table Listados. Tags are created in the order listed.
#pragma once

#include <string>
#include <vector>

#include "xbase/dbf_structure.h"

namespace xb {
class WorkArea;
}

namespace users {

struct TagLayout {
  std::string name;
  std::string key;
  std::string for_text;  // "" when the tag has none
};

struct TableLayout {
  std::string name;  // file name without extension, in the start folder
  std::vector<xb::DbfFieldSpec> fields;
  std::vector<TagLayout> tags;
};

const TableLayout& UsersTable();
const TableLayout& GroupsTable();
const TableLayout& ColoursTable();
const TableLayout& IncidentsTable();
// Listados: VISIBLE holds a condition expression (C 100), FUNCION the listing's expression
// (C 100), ACCESOS the allowed users' 2-character codes (C 254: 127 users).
const TableLayout& ListingsTable();
// Config: CCODIGO (C 2) followed by the well-formed entries {name, type, width, decimals} of the
// running program's hook QZ_ACONFIG (an entry of another shape is left out).
TableLayout ConfigTable();

// Creates the table's tags in the area's structural index, in order; false at the first failure.
bool CreateTags(xb::WorkArea& area, const TableLayout& table);
// Whether the area's fields are exactly the layout's: count, then name, type, width and
// decimals of each, in order.
bool SameStructure(xb::WorkArea& area, const TableLayout& table);

}  // namespace users
