// The tags a table must have before the update walks it in order or seeks in it. The migration
// erases every index of the installation folder at its start and makes again only those of the
// tables it converts, and a lost file takes a table's index with it: the missing tags are made
// from the definitions of the table's owner, or the table is said and left out.
#pragma once

#include <string>
#include <vector>

#include "base/index_tags.h"
#include "revision/progress.h"
#include "xbase/work_area.h"

namespace revision {

// When the open table has no index (its file lost or erased), makes the tags of `tags` in their
// order; then selects order 1. True when the table has its index; otherwise (a tag could not be
// made) the table is said to the user once (under `company`, blank for the installation's own
// tables) and listed as skipped.
bool EnsureTags(xb::WorkArea& table, const std::vector<base::IndexTag>& tags,
                const std::string& company, const Meters& meters);

// The tags of a user's list-layout table CnfLbx<user>, as the users' layouts define them.
std::vector<base::IndexTag> ListLayoutTags(const std::string& user);

}  // namespace revision
