// Repairs of a DBF file made on its bytes, without opening it as a table (the table engine
// refuses a file whose size and record count disagree):
//
// RepairDbfHeader cleans the field descriptors and brings the record count and the file's size
// into agreement without losing a record. The file is opened exclusively; before anything in it
// changes a copy is kept beside it ("<file>.bak", or "<file>.<n>.bak" when that exists).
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

namespace xb {

struct DbfHeaderRepair {
  bool rewritten = false;  // at least one descriptor, all written back
  int64_t count = 0;       // the record count the header held
  int64_t record_length = 0;
  int64_t expected_size = 0;  // header length + count x record length
  int64_t actual_size = -1;   // the file's size before the repair; -1: it could not be opened
  int64_t records = 0;        // the whole records present (the count written when it changed)
  bool copied = false;        // a copy was kept aside
};

DbfHeaderRepair RepairDbfHeader(std::string_view path);

// Clears the production-index flag (byte 28) of the header; true when the file could be opened
// (for reading and writing, sharing allowed) and the byte written. A file too short to hold the
// byte is left as it is (false): it is never extended to hold one.
bool ClearDbfIndexFlag(std::string_view path);

class FileHandle;

// The whole records of a file of `whole` record-sized blocks after its header: all of them up to
// the header's `count`, and beyond it those that begin with a deletion mark (blank or "*"); the
// first block past the count that does not (the end-of-file byte and whatever follows it) is not
// a record, nor is anything after it.
int64_t DbfWholeRecordsPresent(FileHandle& file, int64_t header_length, int64_t record_length,
                               int64_t count, int64_t whole);

}  // namespace xb
