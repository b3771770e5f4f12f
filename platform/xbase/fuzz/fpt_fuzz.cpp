// Fuzz target: any bytes as an FPT memo file; every block number the first bytes name is checked
// and, when it lies inside the file, its memo is read. Must never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "xbase/dbf_bytes.h"
#include "xbase/dbf_format.h"
#include "xbase/fpt_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  xb::FptHeader header;
  try {
    header = xb::DecodeFptHeader(bytes);
  } catch (const xb::DbfFormatError&) {
    return 0;
  }
  size_t checksum = 0;
  // Bytes 8-511 of the header are unused by the format: read them as block numbers to visit.
  for (size_t at = 8; at + 4 <= size && at < xb::kFptHeaderSize; at += 4) {
    const uint32_t block = xb::ReadBe32(data + at);
    const uint64_t offset = header.OffsetOf(block);
    if (offset + xb::kFptMemoHeaderSize > size) continue;
    const xb::FptMemoHeader memo = xb::DecodeFptMemoHeader(
        std::span<const uint8_t, xb::kFptMemoHeaderSize>(data + offset, xb::kFptMemoHeaderSize));
    try {
      xb::CheckFptMemoBounds(header, block, memo, size);
    } catch (const xb::DbfFormatError&) {
      continue;
    }
    for (uint32_t i = 0; i < memo.length; ++i)
      checksum += data[offset + xb::kFptMemoHeaderSize + i];
    checksum += header.BlocksFor(memo.length);
  }
  volatile size_t sink = checksum;
  (void)sink;
  return 0;
}
