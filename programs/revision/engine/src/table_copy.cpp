#include "revision/table_copy.h"

#include "base/support_hooks.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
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

bool CreateTag(std::string_view tag, std::string_view key, bool descending, const Meters& meters) {
  return xb::OrderCreate(xb::Areas().Current(), tag, key,
                         {.for_text = ".NOT. DELETED()",
                          .descending = descending,
                          .progress = [&meters](uint32_t, uint32_t) { meters.Pump(); }});
}

bool CreateTags(const std::vector<TagSpec>& tags, const Meters& meters) {
  for (const TagSpec& tag : tags) {
    if (!CreateTag(tag.name, tag.key, tag.descending, meters)) return false;
  }
  return true;
}

}  // namespace revision
