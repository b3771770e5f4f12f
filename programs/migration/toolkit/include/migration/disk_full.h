// A full disk under the destination stops the run where it happens: the write that found no room
// (a table's record, index or memo, a file copy) leaves the run as DiskFull, which the run catches
// once, says in one box and ends without the success marker. Nothing is retried and no other box
// follows. A table's write, or the making of one of its files, that the system refuses for any
// other reason (a full disk is not always told as such: some systems answer a write past the
// room with another code) stops the run the same way.
#pragma once

#include <string>

#include "xbase/error_layer.h"

namespace migration {

// Thrown at the write that found the disk full; caught by the run.
struct DiskFull {
  std::string file;  // the file being written
  int os_code = 0;   // the system's code for the failure (0: not known)
};

// Whether a failure's OS code says the disk is full.
bool IsDiskFull(int os_code);

// After a copy that failed: throws DiskFull for the target when the disk was full, or when the
// source can still be read (the copy failed writing the target, whatever the system's code).
// Otherwise (the source cannot be read) it returns: the caller says and skips the copy.
void StopWhenCopyFailedWriting(const std::string& source, const std::string& target);

// For its lifetime, an error-handler layer over the installed one: the first table-engine error
// of a disk without room, or of a write or file creation the system refused whatever its code,
// leaves as DiskFull; every later one (closing the tables it left open) answers false without a
// word, so that the run's one box is the only one.
class DiskFullStop {
 public:
  DiskFullStop();

 private:
  bool stopped_ = false;
  xb::ErrorLayer layer_;
};

// The box of a run stopped by a full disk, or by a write that failed for another reason.
std::string DiskFullMessage(const DiskFull& full);

}  // namespace migration
