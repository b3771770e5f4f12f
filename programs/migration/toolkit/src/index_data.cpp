/*
 * Builds index tags on work areas, either one on the current area or a list on a given one, with
 * LCAMBIAICO passed as the callback of each build. A list stops at the first tag that fails, and
 * the tags built before it stay.
 */
#include "migration/index_data.h"

#include "migration/progress.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

bool CreateTag(xb::WorkArea& area, const TagSpec& tag) {
  return base::CreateIndexTag(area, tag, [] { LCAMBIAICO(); });
}

}  // namespace

bool INDEXDATA(std::string_view tag, std::string_view key, bool unique) {
  return CreateTag(xb::Areas().Current(),
                   {.name = std::string(tag), .key = std::string(key), .unique = unique});
}

bool CreateTags(xb::WorkArea& area, const std::vector<TagSpec>& tags) {
  for (const TagSpec& tag : tags) {
    if (!CreateTag(area, tag)) return false;
  }
  return true;
}

}  // namespace migration
