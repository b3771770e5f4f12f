// CTEMPFILE, the per-user table erasers, XDBSETDRIVER and ADDUSRTIMESTAMPFIELDS.
#include "base/table_maintenance.h"

#include <vector>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/table_access.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/clock.h"
#include "xbase/collation.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace base {
namespace {

// A dot counts only after the last separator: "C:\data\ges.dbf" gives "C:\data\ges", while
// "C:\data.v1\ges" stays whole.
std::string StemPath(const std::string& dbf) {
  const size_t dot = dbf.find_last_of('.');
  const size_t slash = dbf.find_last_of("\\/");
  return dot != std::string::npos && (slash == std::string::npos || dot > slash)
             ? dbf.substr(0, dot)
             : dbf;
}

// The files of a table that move together: table, memo, structural index (those that exist).
std::vector<std::string> CompanionFiles(const std::string& dbf) {
  // The table's own path goes in without a check that it exists.
  std::vector<std::string> files = {dbf};
  for (const std::string& other : {xb::FptPathOf(dbf), StemPath(dbf) + INDEXEXT()}) {
    if (xb::FileExists(other)) files.push_back(other);
  }
  return files;
}

void EraseFiles(const std::vector<std::string>& files) {
  for (const std::string& file : files) (void)xb::EraseFile(file);
}

// Copies every record of `from` (deleted ones included, keeping their mark) into `to`.
bool CopyAllRecords(xb::WorkArea& from, xb::WorkArea& to) {
  const uint32_t count = from.RecCount();
  for (uint32_t recno = 1; recno <= count; ++recno) {
    from.GoTo(recno);
    // A move that did not land on the wanted record ends the copy, so no other record is written
    // in its place.
    if (from.RecNo() != recno) return false;
    if (!to.AppendBlank() || !to.CopyRecordFrom(from, true)) return false;
    if (from.Deleted() && !to.Delete()) return false;
  }
  return to.Flush();
}

// Renames old -> old + "__" and new -> old for each pair; on a failure puts back what moved.
bool SwapFiles(const std::vector<std::pair<std::string, std::string>>& moves) {
  std::vector<std::pair<std::string, std::string>> done;
  auto undo = [&done] {
    // Undone last move first: a new file must leave the old name before the old file can take it
    // back.
    for (auto it = done.rbegin(); it != done.rend(); ++it)
      (void)xb::RenameFile(it->second, it->first);
  };
  for (const auto& [from, to] : moves) {
    if (!xb::RenameFile(from, to)) {
      undo();
      return false;
    }
    done.emplace_back(from, to);
  }
  return true;
}

}  // namespace

// Only finds a free name and does not create the file. At 12:34:56 with extension "dbf" the name
// is "__123456.dbf"; if it is taken, the loop waits until the clock gives another.
std::string CTEMPFILE(std::string_view folder, std::string_view extension) {
  std::string prefix(folder);
  if (!prefix.empty() && prefix.back() != '\\') prefix += '\\';
  for (;;) {
    const std::string name =
        prefix + "__" + xb::StrTran(xb::Time(), ":") + "." + std::string(extension);
    if (!xb::FileExists(name)) return name;
    SEGUNDOS(0.1);  // the clock moves on
  }
}

void DELVENDBF(std::string_view user) {
  (void)xb::EraseFile(CPATHSTART() + "GesVen" + std::string(user) + ".dbf");
}

void DELIMPRDBF(std::string_view user) {
  const std::string stem = CPATHSTART() + "GesPrn" + std::string(user);
  (void)xb::EraseFile(stem + ".dbf");
  (void)xb::EraseFile(stem + INDEXEXT());
}

std::string XDBSETDRIVER() { return "DBFCDX"; }

// Clears the table's structural index flag when its index file is absent. Nothing is done with
// ".NTX" indexes, or when the table cannot be opened for exclusive use.
void CHECKMDX(std::string_view file) {
  const std::string dbf = xb::DbfPathOf(file);
  if (xb::Upper(INDEXEXT()) == ".NTX" || xb::FileExists(StemPath(dbf) + INDEXEXT())) return;
  if (auto table = xb::DbfTable::Open(dbf, {.shared = false})) {
    table->SetStructuralIndexFlag(false);
    table->Close();
  }
}

// Adds whichever of the two stamp fields is missing by building a new table beside the old one,
// copying records and tags into it, and then swapping the files by renaming. The old table keeps
// its name until the new one is complete and closed, so a failure before the swap costs only the
// new files.
bool ADDUSRTIMESTAMPFIELDS(std::string_view file) {
  xb::AreaGuard selected;
  if (!LNETUSE(file, {.exclusive = true, .alias = "BASE"})) {
    selected.Dismiss();
    return false;
  }
  xb::WorkArea& base = xb::Areas().Current();
  // Taken while the table is open, since the renames need it after base is closed.
  const std::string old_dbf = base.table()->path();
  std::vector<xb::DbfFieldSpec> fields = base.Struct();
  const bool has_stamp = base.FieldPos("CTIMESTAMP") > 0;
  const bool has_user = base.FieldPos("CUSRTMSTMP") > 0;
  if (has_stamp && has_user) {
    base.Close();
    return true;
  }
  // New fields go at the end, so the existing ones keep their positions.
  if (!has_stamp) fields.push_back({"CTIMESTAMP", 'C', 19, 0});
  if (!has_user) fields.push_back({"CUSRTMSTMP", 'C', 2, 0});
  // Only the structural index opens with the table: these are its tags.
  const std::vector<xb::OrderInfo> tags = xb::OrderList(base);
  // Made in the table's own folder, so the swap is a rename inside one folder.
  const std::string new_dbf = CTEMPFILE(FolderOf(old_dbf), "dbf");

  bool ok = xb::DbfTable::Create(new_dbf, fields) &&
            xb::Areas().Use(new_dbf, true, {.alias = "BASENEW", .shared = false});
  if (ok) {
    xb::WorkArea& copy = xb::Areas().Current();
    ok = CopyAllRecords(base, copy);
    // The tags are made after the records are in, each with the key, condition, uniqueness and
    // direction it had in the old table.
    for (const xb::OrderInfo& tag : tags) {
      if (!ok) break;
      ok = xb::OrderCreate(
          copy, tag.name, tag.key,
          {.for_text = tag.for_text, .unique = tag.unique, .descending = tag.descending});
    }
    // Close() stands first so that the copy is closed even when an earlier step failed.
    ok = copy.Close() && ok;
  }
  base.Close();
  // Listed once the copy is closed, so that a memo or index made along the way is included in the
  // swap or the erasure.
  const std::vector<std::string> new_files = CompanionFiles(new_dbf);
  if (!ok) {
    EraseFiles(new_files);
    return false;
  }
  // Old files aside (name + "__"), then the new ones under the old names.
  std::vector<std::pair<std::string, std::string>> moves;
  // These moves must come first, as they free the names the new files take: "GES.dbf" becomes
  // "GES.dbf__", then "__123456.dbf" becomes "GES.dbf". After a successful swap the old files
  // remain under their "__" names.
  for (const std::string& old_file : CompanionFiles(old_dbf))
    moves.emplace_back(old_file, old_file + "__");
  const std::string old_stem = StemPath(old_dbf);
  for (const std::string& new_file : new_files) {
    const std::string extension = new_file.substr(StemPath(new_file).size());
    moves.emplace_back(new_file, old_stem + extension);
  }
  // SwapFiles has already tried to put the moved files back, so the new ones are looked for under
  // their temporary names.
  if (!SwapFiles(moves)) {
    EraseFiles(new_files);
    return false;
  }
  return true;
}

void RegisterTableMaintenanceFunctions(xb::FunctionRegistry& registry) {
  // Missing arguments count as empty text; an empty folder gives a name without a path.
  registry.Register("CTEMPFILE", [](std::span<const xb::Value> args) {
    return xb::Value(CTEMPFILE(args.size() > 0 ? args[0].TextOr() : "",
                               args.size() > 1 ? args[1].TextOr() : ""));
  });
  registry.Add("DELVENDBF", &DELVENDBF);
  registry.Add("DELIMPRDBF", &DELIMPRDBF);
  registry.Register("XDBSETDRIVER",
                    [](std::span<const xb::Value>) { return xb::Value(XDBSETDRIVER()); });
  registry.Add("ADDUSRTIMESTAMPFIELDS", &ADDUSRTIMESTAMPFIELDS);
  registry.Add("CHECKMDX", &CHECKMDX);
}

}  // namespace base
