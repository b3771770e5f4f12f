#include "revision/table_tags.h"

#include <algorithm>

#include "base/skipped_steps.h"
#include "users/window_layouts.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"

namespace revision {

bool EnsureTags(xb::WorkArea& table, const std::vector<base::IndexTag>& tags,
                const std::string& company, const Meters& meters) {
  const std::vector<xb::OrderInfo> present = xb::OrderList(table);
  std::vector<base::IndexTag> missing;
  for (const base::IndexTag& tag : tags) {
    const bool there = std::ranges::any_of(present, [&tag](const xb::OrderInfo& order) {
      return xb::Upper(order.name) == xb::Upper(tag.name);
    });
    if (!there) missing.push_back(tag);
  }
  if (!missing.empty() && !base::CreateIndexTags(table, missing, [&meters] { meters.Pump(); })) {
    base::SkipTable(table.table()->path(), company, "no tiene su índice y no se ha podido crear",
                    "sin índice");
    return false;
  }
  xb::OrderSetFocus(table, 1);
  table.GoTop();
  return true;
}

std::vector<base::IndexTag> ListLayoutTags(const std::string& user) {
  std::vector<base::IndexTag> tags;
  for (const users::TagLayout& tag : users::ListLayoutTable(user).tags) {
    tags.push_back({.name = tag.name, .key = tag.key, .for_text = tag.for_text});
  }
  return tags;
}

}  // namespace revision
