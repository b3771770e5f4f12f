#include "revision/held_tables.h"

#include <utility>

#include "base/skipped_steps.h"
#include "base/table_access.h"
#include "kit/message_loop.h"
#include "xbase/collation.h"
#include "xbase/dbf_table.h"
#include "xbase/file_error.h"
#include "xbase/file_handle.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace revision {
namespace {

constexpr double kWaitSeconds = 2;  // as long as the run's exclusive openings wait

HeldTables*& Current() {
  static HeldTables* current = nullptr;
  return current;
}

// Whether another program has the file open: it cannot be opened for this one alone.
bool HeldNow(const std::string& file) {
  xb::FileHandle probe;
  const int code =
      probe.Open(file, {.access = xb::FileAccess::kRead, .share = xb::FileShare::kDenyAll}).code();
  return code == xb::kOsSharingViolation || code == xb::kOsLockViolation;
}

// The first of the table's files (the table, its index, its memos) that another program holds
// open; "" when none is.
std::string HeldFile(const std::string& table) {
  for (const char* extension : {".dbf", ".cdx", ".fpt"}) {
    const std::string file = xb::ChangeExtension(table, extension);
    if (xb::FileExists(file) && HeldNow(file)) return file;
  }
  return {};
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
  std::string held;
  if (base::RetryEveryHalfSecond(
          kWaitSeconds, [&] { return (held = HeldFile(table)).empty(); },
          [] { kit::SYSREFRESH(); })) {
    return true;
  }
  run->held_.insert(key);
  // The table's index or memo file held: named, as the table is.
  const bool table_held = xb::Upper(held) == xb::Upper(table);
  base::SkipTable(
      file, run->company_of_(file),
      table_held ? "está abierta en otro programa"
                 : "está abierta en otro programa (su fichero " + xb::NameOf(held) + ")",
      table_held ? "abierta en otro programa" : xb::NameOf(held) + " abierto en otro programa");
  return false;
}

}  // namespace revision
