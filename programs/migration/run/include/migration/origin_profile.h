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

// Whether the origin's DBF\<table> exists and has the field (opened for reading).
bool OriginTableHasField(const std::string& origin_root, const std::string& table,
                         const std::string& field);
// The same for several fields of one table, opened once: one answer per field, in their order.
std::vector<bool> OriginTableFields(const std::string& origin_root, const std::string& table,
                                    const std::vector<std::string>& fields);

}  // namespace migration
