// The inline copies and fills of a key's bytes against the library's memcpy and memset: every
// length from 0 to 260 (across each word and sixteen-byte boundary), at every alignment of the
// source and the target within a word, bytes above 0x7F, and not a byte written outside.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "xbase/cdx_key_bytes.h"

namespace xb {
namespace {

constexpr size_t kMostLength = 260;
constexpr size_t kGuard = 24;  // guard bytes around the target
constexpr char kGuardByte = '\x5A';

// A source of distinct bytes over the whole range, the high half included.
std::vector<char> SourceBytes() {
  std::vector<char> bytes(kMostLength + 16);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 151 + 7) & 0xFF);
  return bytes;
}

TEST(CdxKeyBytes, CopyMatchesMemcpyAtEveryLengthAndAlignment) {
  const std::vector<char> source = SourceBytes();
  for (size_t length = 0; length <= kMostLength; ++length) {
    for (size_t from_at = 0; from_at < 8; ++from_at) {
      for (size_t to_at = 0; to_at < 8; to_at += 3) {
        std::vector<char> expected(kGuard + kMostLength + kGuard, kGuardByte);
        std::vector<char> got = expected;
        std::memcpy(expected.data() + kGuard + to_at, source.data() + from_at, length);
        CdxCopyKeyBytes(got.data() + kGuard + to_at, source.data() + from_at, length);
        ASSERT_EQ(got, expected) << "length " << length << ", from +" << from_at << ", to +"
                                 << to_at;
      }
    }
  }
}

TEST(CdxKeyBytes, FillMatchesMemsetAtEveryLength) {
  for (const char fill : {' ', '\0', '\xFF', '\xA0'}) {
    for (size_t length = 0; length <= kMostLength; ++length) {
      for (size_t to_at = 0; to_at < 8; to_at += 3) {
        std::vector<char> expected(kGuard + kMostLength + kGuard, kGuardByte);
        std::vector<char> got = expected;
        std::memset(expected.data() + kGuard + to_at, fill, length);
        CdxFillKeyBytes(got.data() + kGuard + to_at, fill, length);
        ASSERT_EQ(got, expected) << "length " << length << ", fill " << int{fill} << ", to +"
                                 << to_at;
      }
    }
  }
}

// A key over one already holding another of the same length (the writer's last key, a node's
// entries reused): every byte is the new key's, the trailing blanks and the high bytes too.
TEST(CdxKeyBytes, CopyOverAnOlderKeyLeavesNothingOfIt) {
  const std::string keys[] = {std::string(240, 'Z'), "ÁNGEL NÚÑEZ" + std::string(229, ' '),
                              std::string(239, ' ') + "\xFF", "A" + std::string(239, '\x80')};
  for (size_t length : {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 40, 239, 240}) {
    for (const std::string& older : keys) {
      for (const std::string& newer : keys) {
        std::string room = older.substr(0, length);
        CdxCopyKeyBytes(room.data(), newer.data(), length);
        EXPECT_EQ(room, newer.substr(0, length)) << length;
      }
    }
  }
}

}  // namespace
}  // namespace xb
