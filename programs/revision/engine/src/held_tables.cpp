#include "revision/held_tables.h"

#include <utility>

#include "base/skipped_steps.h"
#include "base/table_access.h"
#include "kit/message_loop.h"
#include "xbase/collation.h"
#include "xbase/dbf_table.h"
#include "xbase/file_error.h"
#include "xbase/file_handle.h"
#include "xbase/file_services.h"

namespace revision {
namespace {

constexpr double kWaitSeconds = 2;  // as long as the run's exclusive openings wait

HeldTables*& Current() {
  static HeldTables* current = nullptr;
  return current;
}

// Whether another program has the table open: it cannot be opened for this one alone.
bool HeldNow(const std::string& table) {
  xb::FileHandle probe;
  const int code =
      probe.Open(table, {.access = xb::FileAccess::kRead, .share = xb::FileShare::kDenyAll}).code();
  return code == xb::kOsSharingViolation || code == xb::kOsLockViolation;
}

}  // namespace

HeldTables::HeldTables(std::function<std::string(std::string_view file)> company_of)
    : company_of_(std::move(company_of)), previous_(std::exchange(Current(), this)) {}

HeldTables::~HeldTables() { Current() = previous_; }

bool HeldTables::Free(const std::string& file) {
  HeldTables* const run = Current();
  if (run == nullptr) return true;
  const std::string table = xb::DbfPathOf(file);
  const std::string key = xb::Upper(xb::FullPath(table));
  if (run->held_.contains(key)) return false;
  if (base::RetryEveryHalfSecond(
          kWaitSeconds, [&table] { return !HeldNow(table); }, [] { kit::SYSREFRESH(); })) {
    return true;
  }
  run->held_.insert(key);
  base::SkipTable(file, run->company_of_(file), "está abierta en otro programa",
                  "abierta en otro programa");
  return false;
}

}  // namespace revision
