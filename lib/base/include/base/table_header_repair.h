// REWRITETABLEINFO: cleans a table's field descriptors and brings its record count and size into
// agreement without losing a record. The file is opened exclusively; before anything in it
// changes a copy is kept beside it ("<file>.bak", or "<file>.<n>.bak" when that exists).
//
//   - every field descriptor gets bytes 18, 19 and 24 to 31 set to zero;
//   - whole records beyond the header's count are kept and the count is raised to them (those
//     that begin with a deletion mark, blank or "*": the first block that does not, such as the
//     end-of-file byte and what follows it, ends the records); a file holding fewer whole
//     records than the count is never extended: the count is lowered;
//   - only what follows the last record is cut (a partial record, trailing bytes); the records
//     end with one end-of-file byte 0x1A whenever the size or the count had to change;
//   - a write that fails answers "not rewritten".
#pragma once

#include <cstdint>
#include <string_view>

#include "xbase/registry_fwd.h"
#include "xbase/value.h"

namespace base {

struct TableHeaderReport {
  bool rewritten = false;  // at least one descriptor, all written back
  int64_t count = 0;       // the record count the header held
  int64_t record_length = 0;
  int64_t expected_size = 0;  // header length + count x record length
  int64_t actual_size = -1;   // the file's size before the repair; -1: it could not be opened
  int64_t records = 0;        // the whole records present (the count written when it changed)
  bool copied = false;        // a copy was kept aside
};

TableHeaderReport RewriteTableHeader(std::string_view file);

// The stored form: {rewritten, record count, record length, expected size, actual size}.
xb::ArrayPtr REWRITETABLEINFO(std::string_view file);

// DELDBFMDX: clears the production-index flag (the byte at offset 28) of the table's header;
// true when the file could be opened (for reading and writing, sharing allowed) and the byte
// written. A file too short to hold the byte is left as it is (false).
bool DELDBFMDX(std::string_view file);

void RegisterTableHeaderRepairFunctions(xb::FunctionRegistry& registry);

}  // namespace base
