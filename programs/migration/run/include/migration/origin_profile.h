// The origin profile: the flags every conversion rule tests, read from a level-9 origin's DBF
// folder (tables present, the version year, fields of a few tables). Reads only.
#pragma once

#include <string>

#include "migration/migration_state.h"

namespace migration {

// The profile of the origin under the root; every flag false for a level other than 9.
// A probe table that does not exist gives false.
OriginProfile ComputeOriginProfile(const std::string& origin_root, int level);

// Whether the origin's DBF\<table> exists and has the field (opened for reading).
bool OriginTableHasField(const std::string& origin_root, const std::string& table,
                         const std::string& field);

}  // namespace migration
