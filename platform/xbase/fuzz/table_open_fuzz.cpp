// Fuzz target: any bytes as all three files of a small table at once, the DBF, its FPT memo and
// its structural CDX index (the files a migration meets, damaged together; the first byte picks
// the shape and mode, then two lengths split the rest, see tables/table_fuzz_input.h). The table
// is opened with its memo and index, read whole and walked and sought through every tag, or
// changed and appended from. Must never crash, hang, leak or read out of bounds, and never let
// an exception escape.
#include <cstddef>
#include <cstdint>

#include "table_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  xb::fuzz::RunTableInput(xb::fuzz::TableFile::kAll, data, size);
  return 0;
}
