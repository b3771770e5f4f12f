#include "revision/table_tags.h"

#include <algorithm>

#include "base/skipped_steps.h"
#include "users/window_layouts.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/error_layer.h"

namespace revision {
namespace {

// While it lives, a key that does not work on the table fails its tag quietly instead of reaching
// the program's error window: the table is then said to the user as the other table faults are.
class QuietTagErrors : public xb::ErrorLayer {
 public:
  QuietTagErrors()
      : ErrorLayer([this](xb::Error& error) {
          if (error.can_substitute) return xb::ErrorAnswer::Substitute(xb::Value(false));
          return Below(error);
        }) {}
};

}  // namespace

bool EnsureTags(xb::WorkArea& table, const std::vector<base::IndexTag>& tags,
                const std::string& company, const Meters& meters) {
  if (xb::OrderList(table).empty()) {
    const QuietTagErrors quiet;
    if (!base::CreateIndexTags(table, tags, [&meters] { meters.Pump(); })) {
      const std::string& path = table.table()->path();
      const auto& skipped = base::SkippedSteps();
      const bool said = std::any_of(skipped.begin(), skipped.end(), [&](const auto& step) {
        return step.company == company && xb::Upper(step.step) == xb::Upper(path);
      });
      if (!said) {
        base::SkipTable(path, company, "no tiene su índice y no se ha podido crear", "sin índice");
      }
      return false;
    }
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
