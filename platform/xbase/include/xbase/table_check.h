// What is wrong with a table's files, found by reading their bytes without opening the table (the
// engine refuses, through the error handler, a table whose files disagree): a header that is not
// a table's or names two fields alike, fewer or more whole records than the header counts, a
// memo file that is missing, is not a memo file, or ends before a memo a record points to (its
// start or its length). Nothing is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace xb {

enum class TableFault {
  kNone,          // sound, or not readable here (missing, held): the open says why
  kNotATable,     // the header is not a table's
  kFewerRecords,  // the file ends before the records its header counts
  kMoreRecords,   // whole records follow the last one the header counts
  kMemoMissing,   // the table keeps memos and its memo file is not there
  kMemoNotAMemo,  // the memo file's header is not a memo file's
  kMemoCutShort,  // a record points to a memo the memo file does not hold whole
  kFieldTwice,    // two fields of the header have one name (reads by name would take the first)
};

struct TableCheck {
  TableFault fault = TableFault::kNone;
  std::string file;     // the file at fault (the table or its memo file)
  int64_t counted = 0;  // records the header counts
  int64_t present = 0;  // whole records the file holds
  int64_t record = 0;   // kMemoCutShort: the record whose memo is at fault
  std::string field;    // kMemoCutShort: its field; kFieldTwice: the name

  bool sound() const { return fault == TableFault::kNone; }
};

// Checks the table `dbf_path` (with its extension) and its memo file. Reads every record's memo
// pointers when the table keeps memos; otherwise only the header and the file's size.
TableCheck CheckTableFiles(std::string_view dbf_path);

}  // namespace xb
