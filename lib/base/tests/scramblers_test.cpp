// The scramblers: round trips over texts whose scrambled form holds zero bytes, the fixed
// transformation on known bytes, and CENCRIPTA's reversible reading for every extra character.
#include "base/scramblers.h"

#include <gtest/gtest.h>

#include "xbase/clock.h"

namespace base {
namespace {

TEST(ScramblerTest, EncryptRoundTripsWithAndWithoutKey) {
  const std::string texts[] = {"",
                               "a",
                               "Contraseña",
                               std::string("\x00\x01\xFF", 3),
                               std::string(300, 'x'),
                               "12345678901234567"};
  for (const std::string& text : texts) {
    for (const char* key : {"", "clave", "K"}) {
      const std::string scrambled = ENCRYPT(text, key);
      EXPECT_EQ(scrambled.size(), text.size());
      EXPECT_EQ(DECRYPT(scrambled, key), text) << text.size() << " " << key;
      if (text.size() > 1) {
        EXPECT_NE(scrambled, text);
      }
    }
  }
  // One byte "A" (0x41): XOR 1 = 0x40, no rotation at position 0; with key "B": 0x40 ^ 0x42.
  EXPECT_EQ(ENCRYPT("A"), std::string("\x40"));
  EXPECT_EQ(ENCRYPT("A", "B"), std::string("\x02"));
  // Position 1 rotates left by one: "AA" -> (0x41 ^ 2) = 0x43, then 0x43 <<< 1 = 0x86.
  EXPECT_EQ(ENCRYPT("AA"), std::string("\x43\x86"));
  // A byte equal to the length scrambles to zero and comes back.
  const std::string with_zero =
      ENCRYPT(std::string("\x02"
                          "b",
                          2));
  EXPECT_EQ(with_zero[0], '\0');
  EXPECT_EQ(DECRYPT(with_zero), std::string("\x02"
                                            "b",
                                            2));
}

TEST(ScramblerTest, NineCharactersComeBackWhateverTheExtraCharacter) {
  for (const char* text :
       {"123456789", "ABCDEFGHI", "ÑÑÑÑÑÑÑÑÑ", "        1", "\xFF\xFE\x01zzzzzz"}) {
    for (int extra = 0; extra < 256; ++extra) {
      const std::string scrambled = CENCRIPTA(text, extra);
      ASSERT_EQ(scrambled.size(), 10u);
      EXPECT_EQ(static_cast<uint8_t>(scrambled[9]), extra);
      ASSERT_EQ(CDESENCRIPTA(scrambled), text) << extra;
    }
  }
  // "A" then eight blanks with extra 0: position 9 = ' ' + 0 = ' ', each earlier blank adds
  // ' ' mod 87 = 32 to 32 (= 64 '@', then ' ' + 64 = 96 '`' ...).
  const std::string scrambled = CENCRIPTA("A", 0);
  EXPECT_EQ(scrambled[8], ' ');
  EXPECT_EQ(scrambled[7], '@');
  EXPECT_EQ(scrambled[6], '`');
  EXPECT_EQ(CDESENCRIPTA(scrambled), "A        ");
}

TEST(ScramblerTest, TheExtraCharacterComesFromTheClock) {
  xb::ScopedClock clock([] { return xb::LocalTime{.hour = 12, .minute = 37, .second = 59}; });
  EXPECT_EQ(RANDOM255(), 759 % 256);
  EXPECT_EQ(static_cast<uint8_t>(CENCRIPTA("123456789")[9]), 759 % 256);
}

}  // namespace
}  // namespace base
