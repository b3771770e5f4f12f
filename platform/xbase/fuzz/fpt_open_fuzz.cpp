// Fuzz target: any bytes as the whole FPT file of a small table whose other files are good (the
// first byte picks the table, see tables/table_fuzz_input.h). The table is opened, read whole
// with its memos, and walked and sought through every tag of its structural index. Must never
// crash, hang, leak or read out of bounds, and never let an exception escape.
#include <cstddef>
#include <cstdint>

#include "table_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  xb::fuzz::RunTableInput(xb::fuzz::TableFile::kFpt, data, size);
  return 0;
}
