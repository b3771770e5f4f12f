// The live rows of every table of an installation's DBF folder, company folders (DBFnn) and INF
// folder, to compare two runs on one origin: a run repeated, or a run stopped and run again, must
// leave every table with the same rows as an uninterrupted run (no row lost, none duplicated).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace end_to_end {

// One table's live rows, each its fields joined with "|" (texts and dates as their bytes, memos
// by their contents, logicals and numbers by their value), sorted: a copy may change the order
// of the records, never their values. The rows a run stamps with its clock (the stock adjustment
// rows of HistMovi) show "(hoy)" for their day and time when dated today. `fault` says why the
// table could not be read ("" when it was).
struct TableRows {
  std::vector<std::string> rows;
  std::string fault;
  bool operator==(const TableRows&) const = default;
};

// Tables by their path below the root, folder upper-cased ("DBF01\Clientes.dbf"); the table's
// name as stored.
using LiveRowsSnapshot = std::map<std::string, TableRows>;

// Reads every table (.dbf, not in subfolders) of root\DBF, each root\DBFnn and root\INF.
LiveRowsSnapshot SnapshotLiveRows(const std::string& root);

// What differs between two snapshots, readably: the tables present in one only, the tables that
// could not be read, and for every table whose rows differ its counts and the first rows found
// in one only. "" when they are equal.
std::string SnapshotDifference(const LiveRowsSnapshot& expected, const LiveRowsSnapshot& actual);

}  // namespace end_to_end
