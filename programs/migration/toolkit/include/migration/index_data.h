// Index tags of the converted tables: INDEXDATA creates one tag in the current work area's
// compound index; TagSpec lists a table's tags for the table steps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/index_tags.h"
#include "xbase/work_area.h"

namespace migration {

// One tag: name, key text, FOR condition ("" for none), unique, descending; created the one
// way both update programs create their tags.
using TagSpec = base::IndexTag;

// INDEXDATA: creates (or replaces) the tag on the key text in the current work area's structural
// compound index, over every record, unique when asked; the pump runs while it is built. False
// when no table is open in the current area or the tag could not be created.
bool INDEXDATA(std::string_view tag, std::string_view key, bool unique = false);

// Creates the tags in the work area in the listed order; false at the first failure.
bool CreateTags(xb::WorkArea& area, const std::vector<TagSpec>& tags);

}  // namespace migration
