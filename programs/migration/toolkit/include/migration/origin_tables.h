// Opening the tables of a conversion step, each exclusively with the wait of 2 seconds: the
// origin's read-only (nothing of the origin is ever written, not even an index the engine finds
// out of order), the destination's for writing; and the copies of whole files.
#pragma once

#include <string>
#include <string_view>

#include "base/skipped_steps.h"
#include "base/table_access.h"
#include "xbase/table_files.h"

namespace migration {

// Opens the origin table (folder and file; extension optional) read-only in a new work area
// under the alias, which becomes current; a table that came without its index gets a stand-in
// (StandInForLostIndex). False after LNETUSE's message when it did not open, or when the table is
// damaged (OriginTableSound).
bool OpenOrigin(std::string_view file, std::string_view alias);

using base::TableSide;

// Whether the table's files are whole. A damaged table (its header, its records, its memo file)
// is told to the user once, naming the company, the table, whether it is the origin's or the
// destination's and what is wrong, and listed as a skipped step under `file` as given: the run
// goes on without it and writes no marker. During a run (RunTableChecks) a table found sound is
// not read again.
bool TableSound(std::string_view file, TableSide side);
bool OriginTableSound(std::string_view file);

// Tells the user that the table (its file as the step names it) is not converted: "La tabla
// <name> de la empresa <code> <what>." and that the run goes on; lists it as skipped for `reason`.
void SkipTable(std::string_view file, const std::string& what, const std::string& reason);

// TableSound for a table below the origin's or the destination's root (others: true).
bool RunTableSound(std::string_view file);

// For its lifetime every table LNETUSE opens is checked first (RunTableSound): also the tables
// the library's own layers open during a run (users, reports), which do not go through
// OpenOrigin or OpenDestination.
class RunTableChecks {
 public:
  RunTableChecks();
  ~RunTableChecks();
  RunTableChecks(const RunTableChecks&) = delete;
  RunTableChecks& operator=(const RunTableChecks&) = delete;

 private:
  base::TableOpenChecks checks_;
};

using base::TableDamage;

// Opens a destination table exclusively (2 seconds) under the alias, "" for its own name, in a
// new work area, which becomes current. False after LNETUSE's message, or when the table is
// damaged (TableSound).
bool OpenDestination(std::string_view file, std::string_view alias = {});

// Whether the folder holds the table (the name with its extension, any case).
bool FolderHolds(std::string_view folder, std::string_view file);

// For the current area's table, open read-only with no tags (its index lost, as a backup that
// kept only the .dbf leaves it, or its header's flag cleared): the tags of the same table's index
// in the origin's DBF folder (its template, of the origin's version), else in the destination's,
// else the tags the update programs give company tables of its kind, in their order, made over its
// records in a temporary index erased when it closes, so that the orders and seeks of a step
// work; the table is only read. Nothing when the table has tags or none of these fits it.
void StandInForLostIndex(std::string_view file);

// Copies the file over the target (never a half copy under the target's name); when it fails the
// user is told and the target is recorded as a skipped step. True when copied.
bool CopyOrReport(std::string_view from, std::string_view to);
// Copies the table (a .dbf) with its memo file, and with its index unless told not to, over the
// target table and the files beside it, as one set (xb::CopyTableFiles): no stop leaves the
// target's table beside a memo file or index of another. A failure is told and recorded as above.
bool CopyTableOrReport(std::string_view from, std::string_view to,
                       const xb::TableFilesCopy& options = {});

}  // namespace migration
