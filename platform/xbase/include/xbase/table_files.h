// A table's files (the .dbf, its memo file .fpt and its index .cdx) copied over another table's
// as one set, so that no stop leaves a table beside a memo file or an index of another set.
#pragma once

#include <string_view>

#include "xbase/file_error.h"

namespace xb {

struct TableFilesCopy {
  // The source's index comes with the table. False: the copy arrives without one; the target's
  // goes and the copy's production-index flag is cleared, so that every engine opens it.
  bool with_index = true;
};

// Copies the table `from` (the .dbf's path) and the memo file and index beside it over the table
// `to` (the .dbf's path) and the files beside it. A file of the set that the source lacks is
// erased at the target; a copy without an index has its production-index flag cleared. Each file
// is first copied whole under a temporary name in the target's folder; then the target's table
// goes, its memo file and index are replaced and the new table comes last. A stop at any moment
// leaves the old set, no table (perhaps with files of either set beside none), or the new set:
// never a table with a memo file or an index that came with another. The copies keep their
// source's modification time. A target that is a folder or read-only is refused (5) before
// anything changes, as is a table open elsewhere (32); a failure before the old table goes leaves
// the target as it was, one after it leaves no table.
OsStatus CopyTableFiles(std::string_view from, std::string_view to,
                        const TableFilesCopy& options = {});

}  // namespace xb
