// Message crackers: the words of a parameter as Windows packs them, coordinates signed, ids and
// sizes unsigned, the upper half of a 64-bit parameter never part of them.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

#include "kit/message_crackers.h"

namespace {

TEST(MessageCrackers, WordsOfAParameter) {
  struct Case {
    const char* what;
    uintptr_t value;
    int lo, hi, signedLo, signedHi;
  };
  const Case cases[] = {
      {"zero", 0, 0, 0, 0, 0},
      {"a command: id 1001, code 2", MAKEWPARAM(1001, 2), 1001, 2, 1001, 2},
      {"largest words", 0xFFFFFFFFu, 0xFFFF, 0xFFFF, -1, -1},
      {"a size of 65535 by 32768", static_cast<uintptr_t>(MAKELPARAM(0xFFFF, 0x8000)), 0xFFFF,
       0x8000, -1, -32768},
      {"the top bit of each word", 0x80008000u, 0x8000, 0x8000, -32768, -32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kit::LoWord(c.value), c.lo);
    EXPECT_EQ(kit::HiWord(c.value), c.hi);
    EXPECT_EQ(kit::SignedLoWord(c.value), c.signedLo);
    EXPECT_EQ(kit::SignedHiWord(c.value), c.signedHi);
  }
}

TEST(MessageCrackers, PointsAreSignedRowAndColumn) {
  struct Case {
    LPARAM lParam;
    int row, col;
  };
  const Case cases[] = {
      {MAKELPARAM(10, 20), 20, 10},
      {MAKELPARAM(-5, 7), 7, -5},    // left of the window
      {MAKELPARAM(3, -12), -12, 3},  // above it
      {MAKELPARAM(-32768, 32767), 32767, -32768},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit::PointRow(c.lParam), c.row) << c.lParam;
    EXPECT_EQ(kit::PointCol(c.lParam), c.col) << c.lParam;
  }
}

TEST(MessageCrackers, TheUpperHalfOfA64BitParameterIsNotRead) {
  if constexpr (sizeof(uintptr_t) == 8) {
    const uint32_t low = static_cast<uint32_t>(MAKELPARAM(-2, 300));
    const auto packed = static_cast<uintptr_t>(uint64_t{0x12345678} << 32 | low);
    EXPECT_EQ(kit::LoWord(packed), 0xFFFE);
    EXPECT_EQ(kit::HiWord(packed), 300);
    // A negative LPARAM sign-extended to 64 bits reads the same as its low 32 bits.
    const LPARAM extended = static_cast<LPARAM>(static_cast<int32_t>(MAKELPARAM(4, -9)));
    EXPECT_EQ(kit::PointRow(extended), -9);
    EXPECT_EQ(kit::PointCol(extended), 4);
  }
}

}  // namespace
