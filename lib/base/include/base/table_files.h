// A table's files (DBF, FPT memo, structural index) as one unit: filling a rebuilt copy of a table
// and putting it in the place of the old one without a moment in which the data exists nowhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xb {
class WorkArea;
}

namespace base {

// The table's path without its extension ("C:\D\Cli.dbf" -> "C:\D\Cli").
std::string StemPath(std::string_view dbf);

// The table's files that exist: the DBF first, then its memo file and its structural index.
std::vector<std::string> TableFiles(std::string_view dbf);

// Copies every record of `from` (deleted ones included, keeping their mark) into `to`, field by
// field by name (a field `from` lacks stays empty); false at the first record that fails.
bool CopyAllRecords(xb::WorkArea& from, xb::WorkArea& to);

struct TableReplacement {
  std::string backup_suffix = "__";  // the old files are set aside as their names + this
  bool keep_backup = false;          // leave the old files aside instead of erasing them
};

// Puts the table `new_dbf` (with its memo and index files) in the place of `old_dbf`: the old
// files are renamed aside (DBF first), the new ones take their names (DBF last), then the old
// files are erased unless kept. When a rename fails, every file moved so far is moved back, so the
// old table is in place again, and the answer is false (the new files are left where they were).
// An old file that cannot be erased at the end stays aside; the answer is still true.
bool ReplaceTableFiles(const std::string& old_dbf, const std::string& new_dbf,
                       const TableReplacement& options = {});

// After a replacement that stopped half-way (the process ended): when the table's DBF is
// missing and its set-aside DBF exists, the set-aside files take their names again; when the DBF
// is in place, the replacement had finished and set-aside files left over are erased. False only
// when a set-aside file could not be put back.
bool RecoverTableFiles(const std::string& dbf, std::string_view backup_suffix = "__");

}  // namespace base
