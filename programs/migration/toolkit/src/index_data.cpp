#include "migration/index_data.h"

#include "migration/progress.h"
#include "xbase/cdx_orders.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

bool CreateTag(const TagSpec& tag) {
  xb::WorkArea& area = xb::Areas().Current();
  if (!area.Used()) return false;
  return xb::OrderCreate(area, tag.name, tag.key,
                         {.for_text = tag.for_text,
                          .unique = tag.unique,
                          .progress = [](uint32_t, uint32_t) { LCAMBIAICO(); }});
}

}  // namespace

bool INDEXDATA(std::string_view tag, std::string_view key, bool unique) {
  return CreateTag({.name = std::string(tag), .key = std::string(key), .unique = unique});
}

bool CreateTags(const std::vector<TagSpec>& tags) {
  for (const TagSpec& tag : tags) {
    if (!CreateTag(tag)) return false;
  }
  return true;
}

}  // namespace migration
