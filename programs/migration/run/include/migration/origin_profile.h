// The origin profile: the flags every conversion rule tests, read from a level-9 origin's DBF
// folder (tables present, the version year, fields of a few tables). Reads only.
#pragma once

#include <string>
#include <vector>

#include "migration/migration_state.h"

namespace migration {

// The profile of the origin under the root; every flag false for a level other than 9.
// A probe table that does not exist gives false.
OriginProfile ComputeOriginProfile(const std::string& origin_root, int level);

// The origin's company folders: its folders "DBF" + two characters that hold tables, as the
// folder lists them (sorted).
std::vector<std::string> OriginCompanyFolders(const std::string& origin_root);

// Whether the origin's DBF\<table> has the field (opened for reading). The installation's empty
// table has the structure of the companies' tables of its name: when DBF lacks it, the first
// company folder that holds the table answers. False when none holds it.
bool OriginTableHasField(const std::string& origin_root, const std::string& table,
                         const std::string& field);
// The same for several fields of one table, opened once: one answer per field, in their order.
std::vector<bool> OriginTableFields(const std::string& origin_root, const std::string& table,
                                    const std::vector<std::string>& fields);

}  // namespace migration
