// A full disk under the destination stops the run where it happens: the write that found no room
// (a table's record, index or memo, a file copy) leaves the run as DiskFull, which the run catches
// once, says in one box and ends without the success marker. Nothing is retried and no other box
// follows.
#pragma once

#include <string>

#include "xbase/error_layer.h"

namespace migration {

// Thrown at the write that found the disk full; caught by the run.
struct DiskFull {
  std::string file;  // the file being written
};

// Whether a failure's OS code says the disk is full.
bool IsDiskFull(int os_code);

// After a copy that failed: throws DiskFull for the target when the disk was full.
void StopWhenDiskFull(const std::string& target);

// For its lifetime, an error-handler layer over the installed one: the first table-engine error
// of a disk without room leaves as DiskFull; later ones (closing the tables it left open) answer
// false without a word, so that the run's one box is the only one.
class DiskFullStop {
 public:
  DiskFullStop();

 private:
  bool stopped_ = false;
  xb::ErrorLayer layer_;
};

// The box of a run stopped by a full disk.
std::string DiskFullMessage(const DiskFull& full);

}  // namespace migration
