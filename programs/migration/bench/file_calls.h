// The file-API calls the data core makes, counted by kind once asked for (the data core's own
// benchmarks' counter, kept apart from the Windows headers the migration benchmark includes).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace migration_bench {

using FileCallCounts = std::array<uint64_t, 6>;

// Counts every call through the data core's file layer from now on.
void CountFileCalls();
// The calls so far (all zero when not counting).
FileCallCounts FileCallsNow();
// "file calls 1,234 (0.123 a step): open/close 2, read 1,000, ..." of the calls in `counts`.
std::string DescribeFileCalls(const FileCallCounts& counts, uint64_t steps);

}  // namespace migration_bench
