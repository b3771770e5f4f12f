#include "revision/table_copy.h"

#include "base/record_arrays.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace revision {

bool IsStructurePrefix(const std::vector<xb::DbfFieldSpec>& source,
                       const std::vector<xb::DbfFieldSpec>& target) {
  if (source.size() > target.size()) return false;
  for (size_t i = 0; i < source.size(); ++i) {
    if (xb::Upper(source[i].name) != xb::Upper(target[i].name)) return false;
    if (xb::Upper(std::string(1, source[i].type)) != xb::Upper(std::string(1, target[i].type))) {
      return false;
    }
  }
  return true;
}

void CopyOneRow(xb::WorkArea& source, xb::WorkArea& target, bool positional) {
  if (!positional) {
    target.CopyRecordFrom(source, true);
    const xb::AreaGuard in(target.number());
    base::GRABATIMESTAMP();
    return;
  }
  xb::ArrayPtr values;
  {
    const xb::AreaGuard in(source.number());
    values = base::ACAMPOSLEE();
  }
  const xb::AreaGuard in(target.number());
  base::ACAMPOSGRABA(*values);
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
