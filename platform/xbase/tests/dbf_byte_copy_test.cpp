// The inline copies and fills of field and record bytes: every length up to past the point
// where the library's copy takes over, at every alignment, against memcpy and memset, with the
// bytes on both sides left as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tables/dbf_byte_copy.h"

namespace xb {
namespace {

constexpr size_t kMost = 600;  // past 512, where memcpy and memset take over
constexpr size_t kGuard = 16;

// Source bytes that differ from their neighbours and from the destination's.
std::vector<unsigned char> Pattern(size_t n, unsigned char seed) {
  std::vector<unsigned char> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(seed + i * 7 + i / 251);
  return bytes;
}

TEST(DbfByteCopy, CopiesEveryLengthAtEveryAlignmentAndNothingAround) {
  const std::vector<unsigned char> source = Pattern(kMost + 2 * kGuard, 1);
  for (size_t at = 0; at < 16; ++at) {
    for (size_t n = 0; n <= kMost; ++n) {
      std::vector<unsigned char> got = Pattern(kMost + 2 * kGuard, 200);
      std::vector<unsigned char> expected = got;
      std::memcpy(expected.data() + kGuard + at % 8, source.data() + at, n);
      CopyBytes(got.data() + kGuard + at % 8, source.data() + at, n);
      ASSERT_EQ(got, expected) << n << " bytes at " << at;
    }
  }
}

TEST(DbfByteCopy, FillsEveryLengthAtEveryAlignmentAndNothingAround) {
  for (const unsigned char byte : {' ', '*', '\0', '\xFF'}) {
    for (size_t at = 0; at < 16; ++at) {
      for (size_t n = 0; n <= kMost; ++n) {
        std::vector<unsigned char> got = Pattern(kMost + 2 * kGuard, 3);
        std::vector<unsigned char> expected = got;
        std::memset(expected.data() + kGuard + at, byte, n);
        FillBytes(got.data() + kGuard + at, byte, n);
        ASSERT_EQ(got, expected) << n << " bytes of " << int{byte} << " at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace xb
