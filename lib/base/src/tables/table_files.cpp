// The files of a table as one unit: listing them, replacing them, recovering a replacement that
// stopped half-way.
#include "base/table_files.h"

#include <utility>

#include "base/program_hooks.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace base {
namespace {

// The extension of `file` beyond its table's stem (".dbf", ".fpt", ".CDX").
std::string ExtensionOf(const std::string& file) { return file.substr(StemPath(file).size()); }

// Renames each pair in turn; on a failure moves back what was moved (last first).
bool RenameAll(const std::vector<std::pair<std::string, std::string>>& moves) {
  for (size_t i = 0; i < moves.size(); ++i) {
    if (xb::RenameFile(moves[i].first, moves[i].second)) continue;
    while (i-- > 0) (void)xb::RenameFile(moves[i].second, moves[i].first);
    return false;
  }
  return true;
}

}  // namespace

std::string StemPath(std::string_view dbf) {
  const size_t dot = dbf.find_last_of('.');
  const size_t slash = dbf.find_last_of("\\/");
  return std::string(dot != std::string_view::npos &&
                             (slash == std::string_view::npos || dot > slash)
                         ? dbf.substr(0, dot)
                         : dbf);
}

std::vector<std::string> TableFiles(std::string_view dbf) {
  std::vector<std::string> files;
  const std::string table(dbf);
  if (xb::FileExists(table)) files.push_back(table);
  for (const std::string& other : {xb::FptPathOf(table), StemPath(table) + INDEXEXT()}) {
    if (xb::FileExists(other)) files.push_back(other);
  }
  return files;
}

bool ReplaceTableFiles(const std::string& old_dbf, const std::string& new_dbf,
                       const TableReplacement& options) {
  std::vector<std::pair<std::string, std::string>> moves;
  std::vector<std::string> aside;
  // The old files aside, the DBF first: from then on a DBF missing under the table's name means
  // "not finished".
  for (const std::string& file : TableFiles(old_dbf)) {
    moves.emplace_back(file, file + options.backup_suffix);
    aside.push_back(file + options.backup_suffix);
  }
  // The new files in place, the DBF last: a DBF under the table's name is the whole new table.
  const std::string old_stem = StemPath(old_dbf);
  std::vector<std::string> incoming = TableFiles(new_dbf);
  if (incoming.empty()) return false;
  for (size_t i = 1; i < incoming.size(); ++i)
    moves.emplace_back(incoming[i], old_stem + ExtensionOf(incoming[i]));
  moves.emplace_back(incoming.front(), old_dbf);
  if (!RenameAll(moves)) return false;
  if (!options.keep_backup) {
    for (const std::string& file : aside) (void)xb::EraseFile(file);
  }
  return true;
}

bool CopyAllRecords(xb::WorkArea& from, xb::WorkArea& to) {
  const uint32_t count = from.RecCount();
  for (uint32_t recno = 1; recno <= count; ++recno) {
    from.GoTo(recno);
    if (from.RecNo() != recno) return false;
    if (!to.AppendBlank() || !to.CopyRecordFrom(from, true)) return false;
    if (from.Deleted() && !to.Delete()) return false;
  }
  return to.Flush();
}

bool RecoverTableFiles(const std::string& dbf, std::string_view backup_suffix) {
  const std::string suffix(backup_suffix);
  const bool in_place = xb::FileExists(dbf);
  if (!in_place && !xb::FileExists(dbf + suffix)) return true;  // nothing was set aside
  // The DBF last: once it is back, the old table is whole again.
  for (const std::string& file : {xb::FptPathOf(dbf), StemPath(dbf) + INDEXEXT(), dbf}) {
    const std::string set_aside = file + suffix;
    if (!xb::FileExists(set_aside)) continue;
    if (in_place) {
      (void)xb::EraseFile(set_aside);
    } else if (!xb::MoveFileOver(set_aside, file)) {
      return false;
    }
  }
  return true;
}

}  // namespace base
