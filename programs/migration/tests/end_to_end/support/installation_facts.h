// What the end-to-end checks and the demo read back from an installation with the data core:
// live records, the values of chosen fields, a fingerprint of a folder tree, the walk of every
// index tag, and the report of a migrated destination.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace end_to_end {

// Live (not deleted) records of a table; -1 when it is missing or does not open.
int LiveRecords(const std::string& dbf_path);

// The named fields of every live record, one "a|b|c" line per record, sorted (a copy may change
// the order of the records, never their values). Empty when the table or a field is missing.
std::vector<std::string> FieldRows(const std::string& dbf_path,
                                   const std::vector<std::string>& fields);

// The tables (.dbf, name as stored) of a folder, not of its subfolders.
std::vector<std::string> TablesOf(const std::string& folder);

// The table's .dbf in the folder, its name in any case, as stored; "" when the folder has none.
std::string StoredTable(const std::string& folder, const std::string& table);

// Erases the table's files in the folder: its .dbf and the .cdx and .fpt beside it (names in any
// case). False when one of them could not be erased.
bool EraseTable(const std::string& folder, const std::string& table);

// The company folders of an installation root ("DBF" and two digits), sorted.
std::vector<std::string> CompanyFolders(const std::string& root);

// Every file below the root, by path relative to it, with a hash of its bytes.
std::map<std::string, uint64_t> TreeFingerprint(const std::string& root);

// Opens every table below the root read-only with its structural index and walks each tag from
// top to bottom; answers one line per fault (a tag that is damaged, out of order, or whose walk
// does not visit every key it holds). Empty when every tag is sound.
std::vector<std::string> IndexFaults(const std::string& root);

// The report of a migrated destination: companies, each company's tables with their live
// records, the folders set aside, and whether the completion marker is there.
std::string MigrationReport(const std::string& destination_root);

}  // namespace end_to_end
