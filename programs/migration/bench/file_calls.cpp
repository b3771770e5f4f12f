#include "file_calls.h"

#include "xbase_testing/bench_measure.h"

namespace migration_bench {

static_assert(std::tuple_size_v<FileCallCounts> == bench::kFileCallKinds);

void CountFileCalls() { bench::CountFileCalls(); }

FileCallCounts FileCallsNow() { return bench::FileCallsNow(); }

std::string DescribeFileCalls(const FileCallCounts& counts, uint64_t steps) {
  // The calls in `counts` are those since a start that lies `counts` before now.
  FileCallCounts start = FileCallsNow();
  for (size_t k = 0; k < start.size(); ++k) start[k] -= counts[k];
  return bench::FileCallsSince(start, steps);
}

}  // namespace migration_bench
