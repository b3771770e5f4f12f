// The FPT memo format: header and memo headers byte by byte, bounds of a memo.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "xbase/dbf_bytes.h"
#include "xbase/dbf_format.h"
#include "xbase/fpt_format.h"

namespace xb {
namespace {

// Checks the encoders by reading raw bytes back with the big-endian helpers, so the stored layout
// is pinned independently of the decoders. Malformed input must surface as DbfFormatError, whether
// a header is being decoded or a memo's extent is compared with the file size. No file is opened:
// sizes and offsets are plain numbers.
TEST(FptFormat, NewHeaderIsByteExact) {
  std::array<uint8_t, kFptHeaderSize> bytes;
  // A byte the encoder leaves unwritten stays 0xEE and fails the checks below.
  bytes.fill(0xEE);
  EncodeFptHeader(NewFptHeader(), bytes);
  EXPECT_EQ(ReadBe32(bytes.data()), 8u);  // 512 / 64: the first block past the header
  EXPECT_EQ(bytes[4], 0);
  EXPECT_EQ(bytes[5], 0);
  EXPECT_EQ(ReadBe16(bytes.data() + 6), 64);
  for (size_t i = 8; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
}

TEST(FptFormat, BlockSizeComesFromTheHeader) {
  struct Case {
    uint16_t stored;
    uint32_t next, block_size, first;
  };
  // A stored size of 0 is taken as 1-byte blocks, so data starts at block 512; at 100 the header
  // needs 512 / 100 rounded up, 6 blocks.
  const Case cases[] = {{64, 8, 64, 8},     {512, 1, 512, 1}, {32, 16, 32, 16},
                        {1024, 1, 1024, 1}, {0, 512, 1, 512}, {100, 6, 100, 6}};
  for (const Case& c : cases) {
    uint8_t bytes[8] = {};
    WriteBe32(bytes, c.next);
    WriteBe16(bytes + 6, c.stored);
    const FptHeader h = DecodeFptHeader(bytes);
    EXPECT_EQ(h.block_size, c.block_size) << c.stored;
    EXPECT_EQ(h.FirstDataBlock(), c.first) << c.stored;
  }
}

TEST(FptFormat, BadHeadersAreErrors) {
  uint8_t bytes[8] = {};
  // Seven bytes end halfway through the block size at bytes 6 and 7.
  EXPECT_THROW(DecodeFptHeader(std::span(bytes, 7)), DbfFormatError);
  WriteBe32(bytes, 7);  // inside the 512-byte header at 64-byte blocks
  WriteBe16(bytes + 6, 64);
  EXPECT_THROW(DecodeFptHeader(bytes), DbfFormatError);
}

TEST(FptFormat, MemosTakeWholeBlocks) {
  const FptHeader h = NewFptHeader();
  // The 8-byte memo header counts too: an empty memo still takes a block, 56 + 8 fills 64 exactly,
  // and 57 spills into a second.
  EXPECT_EQ(h.BlocksFor(0), 1u);
  EXPECT_EQ(h.BlocksFor(56), 1u);
  EXPECT_EQ(h.BlocksFor(57), 2u);
  EXPECT_EQ(h.OffsetOf(8), 512u);

  uint8_t memo[8];
  EncodeFptMemoHeader({kFptTypeText, 0x01020304}, memo);
  EXPECT_EQ(ReadBe32(memo), 1u);
  EXPECT_EQ(ReadBe32(memo + 4), 0x01020304u);
  const FptMemoHeader back = DecodeFptMemoHeader(memo);
  EXPECT_EQ(back.type, kFptTypeText);
  EXPECT_EQ(back.length, 0x01020304u);
}

TEST(FptFormat, MemoBoundsAreChecked) {
  const FptHeader h = NewFptHeader();
  struct Case {
    uint32_t block, length;
    uint64_t file_size;
    const char* message;  // nullptr: fine
  };
  // Block 8 starts at 512, so 56 + 8 bytes end exactly at 576. Length 0xFFFFFFFF plus 8 would wrap
  // to 7 in 32 bits and seem to fit.
  const Case cases[] = {
      {8, 10, 512 + 64, nullptr},
      {8, 56, 512 + 64, nullptr},
      {8, 57, 512 + 64, "more than the file holds"},
      {7, 1, 4096, "inside the memo header"},
      {9, 0, 512 + 64, "past the end"},
      {8, 0xFFFFFFFFu, 512 + 64, "more than the file holds"},
      {0xFFFFFFFFu, 1, 512 + 64, "past the end"},
  };
  for (const Case& c : cases) {
    // Stays empty when nothing is thrown, which fails a case that expects text.
    std::string message;
    try {
      CheckFptMemoBounds(h, c.block, {kFptTypeText, c.length}, c.file_size);
    } catch (const DbfFormatError& e) {
      message = e.what();
    }
    if (c.message) {
      EXPECT_NE(message.find(c.message), std::string::npos) << c.block << ": " << message;
    } else {
      EXPECT_EQ(message, "") << c.block;
    }
  }
}

}  // namespace
}  // namespace xb
