/*
 * Hands the revision's row copying and tag creation to the shared base functions. CreateTags
 * indexes whichever area is current, so the caller selects the table first, and the progress is
 * pumped while it works.
 */
#include "revision/table_copy.h"

#include "base/support_hooks.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace revision {

bool IsStructurePrefix(const std::vector<xb::DbfFieldSpec>& source,
                       const std::vector<xb::DbfFieldSpec>& target) {
  return base::IsStructurePrefix(source, target);
}

void CopyOneRow(xb::WorkArea& source, xb::WorkArea& target, bool positional) {
  base::CopyCurrentRecord(source, target, positional);
}

bool CreateTags(const std::vector<base::IndexTag>& tags, const Meters& meters) {
  return base::CreateIndexTags(xb::Areas().Current(), tags, [&meters] { meters.Pump(); });
}

}  // namespace revision
