// The FPT memo file: its 512-byte header and the 8-byte header of each memo, bounds-checked.
// A memo starts at block number x block size and takes whole blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace xb {

inline constexpr size_t kFptHeaderSize = 512;
inline constexpr size_t kFptMemoHeaderSize = 8;
inline constexpr uint16_t kFptCreateBlockSize = 64;
inline constexpr uint32_t kFptTypePicture = 0;  // binary memo
inline constexpr uint32_t kFptTypeText = 1;

// Offsets of the header's fields (big-endian; the rest of the 512 bytes is zero).
inline constexpr size_t kFptNextFreeAt = 0;        // 4 bytes: the next free block
inline constexpr size_t kFptBlockSizeAt = 6;       // 2 bytes
inline constexpr size_t kFptHeaderFieldsSize = 8;  // what a reader needs of the header
// Offsets of a memo's header fields (big-endian), at the start of its first block.
inline constexpr size_t kFptMemoTypeAt = 0;    // 4 bytes: kFptTypeText or kFptTypePicture
inline constexpr size_t kFptMemoLengthAt = 4;  // 4 bytes: the data bytes that follow

struct FptHeader {
  uint32_t next_free_block = 0;               // kFptNextFreeAt
  uint32_t block_size = kFptCreateBlockSize;  // kFptBlockSizeAt; a stored 0 reads as 1

  // The first block past the 512-byte header: where the first memo of a new file goes.
  uint32_t FirstDataBlock() const;
  // Blocks a memo of `length` data bytes takes (its 8-byte header included).
  uint64_t BlocksFor(uint64_t length) const;
  // File offset of `block`.
  uint64_t OffsetOf(uint32_t block) const { return static_cast<uint64_t>(block) * block_size; }
};

// The header of a new memo file: block size 64, next free block just past the header.
FptHeader NewFptHeader();

// Throws DbfFormatError when `bytes` is shorter than its fields or the next free block lies inside
// the header.
FptHeader DecodeFptHeader(std::span<const uint8_t> bytes);
// Writes the whole 512-byte header (unused bytes zero).
void EncodeFptHeader(const FptHeader& header, std::span<uint8_t, kFptHeaderSize> out);

struct FptMemoHeader {
  uint32_t type = kFptTypeText;
  uint32_t length = 0;
};
FptMemoHeader DecodeFptMemoHeader(std::span<const uint8_t, kFptMemoHeaderSize> bytes);
void EncodeFptMemoHeader(const FptMemoHeader& memo, std::span<uint8_t, kFptMemoHeaderSize> out);

// Checks that a memo at `block` with the decoded `memo` header lies inside a file of
// `file_size` bytes and after the header; throws DbfFormatError saying what is wrong.
void CheckFptMemoBounds(const FptHeader& header, uint32_t block, const FptMemoHeader& memo,
                        uint64_t file_size);

}  // namespace xb
