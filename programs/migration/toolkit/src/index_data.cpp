#include "migration/index_data.h"

#include "migration/progress.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

bool CreateTag(const TagSpec& tag) {
  return base::CreateIndexTag(xb::Areas().Current(), tag, [] { LCAMBIAICO(); });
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
