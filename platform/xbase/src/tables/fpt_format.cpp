// FPT memo file header and memo headers.
#include "xbase/fpt_format.h"

#include <algorithm>
#include <string>

#include "xbase/dbf_bytes.h"
#include "xbase/dbf_format.h"

namespace xb {

// Rounds up, so a header that ends inside a block takes that whole block and no memo shares it.
uint32_t FptHeader::FirstDataBlock() const {
  return static_cast<uint32_t>((kFptHeaderSize + block_size - 1) / block_size);
}

// The memo's own header counts too: with 64-byte blocks and its 8 bytes, 56 bytes of data fill one
// block and 57 take two.
uint64_t FptHeader::BlocksFor(uint64_t length) const {
  return (length + kFptMemoHeaderSize + block_size - 1) / block_size;
}

FptHeader NewFptHeader() {
  FptHeader h;
  h.block_size = kFptCreateBlockSize;
  // Must follow the block size, which FirstDataBlock divides by.
  h.next_free_block = h.FirstDataBlock();
  return h;
}

FptHeader DecodeFptHeader(std::span<const uint8_t> bytes) {
  if (bytes.size() < kFptHeaderFieldsSize) throw DbfFormatError("truncated memo header");
  FptHeader h;
  h.next_free_block = ReadBe32(bytes.data() + kFptNextFreeAt);
  // A stored size of 0 becomes 1, because the block counts divide by it.
  h.block_size = std::max<uint32_t>(ReadBe16(bytes.data() + kFptBlockSizeAt), 1);
  // New memos are written at this block, so a lower number would let them overwrite the header.
  if (h.next_free_block < h.FirstDataBlock()) {
    throw DbfFormatError("memo header's next free block " + std::to_string(h.next_free_block) +
                         " lies inside the header");
  }
  return h;
}

void EncodeFptHeader(const FptHeader& header, std::span<uint8_t, kFptHeaderSize> out) {
  std::fill(out.begin(), out.end(), uint8_t{0});
  WriteBe32(out.data() + kFptNextFreeAt, header.next_free_block);
  WriteBe16(out.data() + kFptBlockSizeAt, static_cast<uint16_t>(header.block_size));
}

FptMemoHeader DecodeFptMemoHeader(std::span<const uint8_t, kFptMemoHeaderSize> bytes) {
  return {ReadBe32(bytes.data() + kFptMemoTypeAt), ReadBe32(bytes.data() + kFptMemoLengthAt)};
}

void EncodeFptMemoHeader(const FptMemoHeader& memo, std::span<uint8_t, kFptMemoHeaderSize> out) {
  WriteBe32(out.data() + kFptMemoTypeAt, memo.type);
  WriteBe32(out.data() + kFptMemoLengthAt, memo.length);
}

// FptFile's reads call this before they size or fill the caller's buffer from memo.length, so a
// damaged length ends in an exception instead of a huge allocation.
void CheckFptMemoBounds(const FptHeader& header, uint32_t block, const FptMemoHeader& memo,
                        uint64_t file_size) {
  if (block < header.FirstDataBlock()) {
    throw DbfFormatError("memo pointer " + std::to_string(block) + " lies inside the memo header");
  }
  const uint64_t at = header.OffsetOf(block);
  if (at + kFptMemoHeaderSize > file_size) {
    throw DbfFormatError("memo pointer " + std::to_string(block) +
                         " lies past the end of the file");
  }
  // The sum is 64-bit, so a length near 4 GB cannot wrap; a memo that ends exactly at file_size
  // passes.
  if (at + kFptMemoHeaderSize + memo.length > file_size) {
    throw DbfFormatError("memo at block " + std::to_string(block) + " claims " +
                         std::to_string(memo.length) + " bytes, more than the file holds");
  }
}

}  // namespace xb
