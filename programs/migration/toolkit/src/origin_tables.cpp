/*
 * Opens the migration's origin and destination tables and copies files, reporting what fails. A
 * table is checked for soundness before it is opened, with the current company taken from the
 * shared state. An origin table is opened read-only and, when it comes without index orders, is
 * given substitutes from a model index or from the known company tags. Failed copies go through
 * one report that may stop the run.
 */
#include "migration/origin_tables.h"

#include <utility>

#include "base/file_copies.h"
#include "base/index_tags.h"
#include "base/table_access.h"
#include "kit/message_boxes.h"
#include "migration/disk_full.h"
#include "migration/migration_state.h"
#include "migration/progress.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

bool UnderRoot(std::string_view file, const std::string& root) {
  // An unset root matches nothing.
  if (root.empty()) return false;
  const std::string path = xb::Upper(xb::FullPath(file));
  // The trailing backslash keeps sibling folders apart: with root C:\APP, the file C:\APP2\X.DBF
  // is not under it.
  const std::string folder = xb::Upper(xb::FullPath(root)) + "\\";
  return path.starts_with(folder);
}

}  // namespace

bool TableSound(std::string_view file, TableSide side) {
  return base::TableSound(file, side, State().current_company);
}

void SkipTable(std::string_view file, const std::string& what, const std::string& reason) {
  base::SkipTable(file, State().current_company, what, reason);
}

bool OriginTableSound(std::string_view file) { return TableSound(file, TableSide::kOrigin); }

bool RunTableSound(std::string_view file) {
  const MigrationState& state = State();
  // The origin is tested first, so a file lying under both roots is checked as an origin table.
  if (UnderRoot(file, state.origin_root)) return TableSound(file, TableSide::kOrigin);
  if (UnderRoot(file, state.destination_root)) return TableSound(file, TableSide::kDestination);
  // Files outside both roots pass without a check.
  return true;
}

// Hands RunTableSound to the checks as a callback. It reads the roots from State() at each call,
// so roots set after construction still count.
RunTableChecks::RunTableChecks()
    : checks_([](std::string_view file) { return RunTableSound(file); }) {}

RunTableChecks::~RunTableChecks() = default;

bool OpenOrigin(std::string_view file, std::string_view alias) {
  // The check comes before the open, so an unsound table is never opened here.
  if (!OriginTableSound(file)) return false;
  if (!base::LNETUSE(file, {.exclusive = true,
                            .seconds = 2,
                            .alias = std::string(alias),
                            .order = 0,
                            .read_only = true})) {
    return false;
  }
  // Works on the current area, so it must directly follow the successful open. Its outcome does
  // not change the result: a table left without orders still counts as opened.
  StandInForLostIndex(file);
  return true;
}

void StandInForLostIndex(std::string_view file) {
  xb::WorkArea& area = xb::Areas().Current();
  // A table that has at least one order keeps what it has.
  if (!xb::OrderList(area).empty()) return;
  WalkPump pump;
  const auto progress = [&pump](uint32_t, uint32_t) { pump(); };
  const MigrationState& state = State();
  const std::string name = xb::NameOf(xb::DbfPathOf(file));
  // The index of the same table in the installations' DBF folders: the origin's own template
  // first (its tags are those of the origin's version), then the destination's, which the run
  // erases at its start and is seldom there.
  for (const std::string* root : {&state.origin_root, &state.destination_root}) {
    if (root->empty()) continue;
    const std::string model =
        xb::StructuralIndexPathOf(xb::PathJoin(xb::PathJoin(*root, "DBF"), name));
    // A model that exists but cannot stand in does not end the search; the next root is tried,
    // then the shared tags.
    if (xb::FileExists(model) && xb::OrderBagStandIn(area, model, progress)) return;
  }
  // No index of it at hand: the tags the company tables of its kind carry.
  const std::vector<base::IndexTag>* tags = base::FindSharedCompanyTags(xb::SplitPath(file).stem);
  // With no known tags for this name the table simply stays without orders, so callers cannot
  // count on one being present.
  if (tags == nullptr) return;
  std::vector<xb::OrderInfo> defined;
  for (const base::IndexTag& tag : *tags) {
    defined.push_back({.name = tag.name,
                       .key = tag.key,
                       .for_text = tag.for_text,
                       .unique = tag.unique,
                       .descending = tag.descending});
  }
  (void)xb::OrderBagStandIn(area, defined, progress);
}

// Unlike OpenOrigin, this does not ask for read-only access and does not substitute a lost index.
bool OpenDestination(std::string_view file, std::string_view alias) {
  if (!TableSound(file, TableSide::kDestination)) return false;
  return base::LNETUSE(file, {.exclusive = true, .seconds = 2, .alias = std::string(alias)});
}

bool FolderHolds(std::string_view folder, std::string_view file) {
  return xb::FileExists(xb::PathJoin(folder, file));
}

namespace {

// A copy that failed: the run stops when it failed writing, else the user is told and the target
// recorded as skipped.
bool ReportFailedCopy(std::string_view from, std::string_view to) {
  StopWhenCopyFailedWriting(std::string(from), std::string(to));
  kit::ShowBox(
      kit::BoxKind::Stop,
      "No se ha podido copiar el fichero :" + std::string(from) + "\n\ren :" + std::string(to),
      "Atención");
  RecordSkipped(std::string(to), "no se ha podido copiar");
  // The constant false lets both copy functions below chain this after || and return it as their
  // own result.
  return false;
}

}  // namespace

bool CopyOrReport(std::string_view from, std::string_view to) {
  return base::QZCOPYFILE(from, to) || ReportFailedCopy(from, to);
}

bool CopyTableOrReport(std::string_view from, std::string_view to,
                       const xb::TableFilesCopy& options) {
  // Judged by ok() on the copy's result; the report runs only when that is false.
  return xb::CopyTableFiles(from, to, options).ok() || ReportFailedCopy(from, to);
}

}  // namespace migration
