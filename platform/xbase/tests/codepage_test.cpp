// OEM 850 <-> 1252 conversion by the fixed tables.
#include "xbase/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace xb {
namespace {

// Builds OEM text from numeric codes, so it does not depend on the source's encoding. The ANSI
// side is written as literals, which must compile to one byte per character in 1252.
std::string Bytes(std::initializer_list<unsigned> codes) {
  std::string text;
  for (unsigned code : codes) text.push_back(static_cast<char>(code));
  return text;
}

TEST(CodePage, AsciiIsTheSameInBothPages) {
  for (unsigned b = 0; b < 0x80; ++b) {
    EXPECT_EQ(OemToAnsiChar(static_cast<char>(b)), static_cast<char>(b));
    EXPECT_EQ(AnsiToOemChar(static_cast<char>(b)), static_cast<char>(b));
  }
}

TEST(CodePage, SpanishLettersAndSignsConvertBothWays) {
  struct Case {
    std::string oem;
    std::string ansi;
  };
  const Case cases[] = {
      {Bytes({0xA5, 0xA4}), "Ññ"},
      {Bytes({0xA0, 0x82, 0xA1, 0xA2, 0xA3}), "áéíóú"},
      {Bytes({0xB5, 0x90, 0xD6, 0xE0, 0xE9}), "ÁÉÍÓÚ"},
      {Bytes({0x81, 0x9A}), "üÜ"},
      {Bytes({0x80, 0x87}), "Çç"},
      {Bytes({0xA8, 0xAD, 0xA6, 0xA7}), "¿¡ªº"},
      {Bytes({0x9C, 0xF8, 0xFD}), "£°²"},
      {Bytes({0xD5}), "€"},  // the euro sign of the 858 revision
      {"N" + Bytes({0xA7}) + " 3, Espa" + Bytes({0xA4}) + "a", "Nº 3, España"},
  };
  // Each pair is checked in both directions, so the two tables must be exact inverses for these
  // characters.
  for (const Case& c : cases) {
    EXPECT_EQ(OemToAnsi(c.oem), c.ansi);
    EXPECT_EQ(AnsiToOem(c.ansi), c.oem);
  }
}

TEST(CodePage, CharactersOfBothPagesRoundTrip) {
  int oem_round_trips = 0;
  int ansi_round_trips = 0;
  for (unsigned b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (AnsiToOemChar(OemToAnsiChar(c)) == c) ++oem_round_trips;
    if (OemToAnsiChar(AnsiToOemChar(c)) == c) ++ansi_round_trips;
  }
  // 128 ASCII + the 97 characters both upper halves hold + the euro sign.
  EXPECT_EQ(oem_round_trips, 226);
  // Both counts are equal because the characters that survive form one-to-one pairs: if OEM 0xA5
  // gives Ñ and Ñ gives 0xA5, each of them counts once on its own side.
  EXPECT_EQ(ansi_round_trips, 226);
}

TEST(CodePage, CharactersOfOnePageOnlyBecomeReadableStandIns) {
  EXPECT_EQ(OemToAnsi(Bytes({0xDA, 0xC4, 0xBF})), "+-+");  // ┌─┐
  EXPECT_EQ(OemToAnsi(Bytes({0xB3, 0xBA, 0xCD})), "||=");  // │║═
  EXPECT_EQ(OemToAnsi(Bytes({0xB0, 0xB1, 0xB2, 0xDB})), "####");
  // One character always gives one character here, so the ellipsis becomes a single full stop; í
  // exists in both pages and is truly converted, to 0xA1.
  EXPECT_EQ(AnsiToOem("“Hola” – ‘sí’…"), "\"Hola\" - 's" + Bytes({0xA1}) + "'.");
  EXPECT_EQ(AnsiToOem("Š™"), "ST");
  EXPECT_EQ(AnsiToOem(Bytes({0x81, 0x8D, 0x8F, 0x90, 0x9D})), "?????");
  // The length never changes.
  std::string all;
  // Byte 0 is included, so the conversion must go by the length of the string and not stop at a
  // terminator.
  for (unsigned b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(OemToAnsi(all).size(), 256u);
  EXPECT_EQ(AnsiToOem(all).size(), 256u);
}

}  // namespace
}  // namespace xb
