// ESWIN and byte-order collations: letter order, case mapping, letters, comparison forms.
#include "xbase/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "xbase/conversions.h"
#include "xbase/date_functions.h"
#include "xbase/settings.h"
#include "xbase/text_functions.h"

namespace xb {
namespace {

const CollationTable& Eswin() { return CollationTable::Of(Collation::Eswin); }
const CollationTable& Bytes() { return CollationTable::Of(Collation::Bytes); }

// The count-and-character constructor keeps byte 0 as a text of length one; made from a C string
// it would be empty.
std::string Byte(unsigned b) { return std::string(1, static_cast<char>(b)); }

// The order of all 256 bytes under ESWIN, as measured on another engine: the runs and lists as
// the table format page gives them.
std::vector<unsigned> PageOrder() {
  // The pieces add up to 65 + 43 + 6 + 43 + 69 + 30 = 256 bytes. Each byte must appear exactly
  // once, which the first test below checks before it relies on the list.
  std::vector<unsigned> order;
  for (unsigned b = 0x00; b <= 0x40; ++b) order.push_back(b);
  // The 26 capitals with the 17 accented ones, each accented letter right after its base letter:
  // A, Á, À, Ä, then B. The lower-case list further down has the same shape.
  for (unsigned b :
       {0x41, 0xC1, 0xC0, 0xC4, 0x42, 0x43, 0xC7, 0x44, 0x45, 0xC9, 0xC8, 0xCB, 0x46, 0x47, 0x48,
        0x49, 0xCD, 0xCC, 0xCF, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0xD1, 0x4F, 0xD3, 0xD2, 0xD6, 0x50,
        0x51, 0x52, 0x53, 0x54, 0x55, 0xDA, 0xD9, 0xDC, 0x56, 0x57, 0x58, 0x59, 0x5A}) {
    order.push_back(b);
  }
  // The six signs between the two cases keep their code page place, so every capital, accented or
  // not, sorts before 'a'.
  for (unsigned b = 0x5B; b <= 0x60; ++b) order.push_back(b);
  for (unsigned b :
       {0x61, 0xE1, 0xE0, 0xE4, 0x62, 0x63, 0xE7, 0x64, 0x65, 0xE9, 0xE8, 0xEB, 0x66, 0x67, 0x68,
        0x69, 0xED, 0xEC, 0xEF, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0xF1, 0x6F, 0xF3, 0xF2, 0xF6, 0x70,
        0x71, 0x72, 0x73, 0x74, 0x75, 0xFA, 0xF9, 0xFC, 0x76, 0x77, 0x78, 0x79, 0x7A}) {
    order.push_back(b);
  }
  // This run goes past the ASCII signs and takes in code page letters such as Š and Ÿ, which
  // therefore sort after 'z' as symbols do.
  for (unsigned b = 0x7B; b <= 0xBF; ++b) order.push_back(b);
  // What is left above 0xBF: the letters that are not among the 17 pairs, and signs such as × and
  // ÷, in plain code order.
  for (unsigned b :
       {0xC2, 0xC3, 0xC5, 0xC6, 0xCA, 0xCE, 0xD0, 0xD4, 0xD5, 0xD7, 0xD8, 0xDB, 0xDD, 0xDE, 0xDF,
        0xE2, 0xE3, 0xE5, 0xE6, 0xEA, 0xEE, 0xF0, 0xF4, 0xF5, 0xF7, 0xF8, 0xFB, 0xFD, 0xFE, 0xFF}) {
    order.push_back(b);
  }
  return order;
}

// The 17 accented case pairs of ESWIN (upper, lower), besides the ASCII letters.
constexpr std::pair<unsigned, unsigned> kAccentedPairs[] = {
    {0xC0, 0xE0}, {0xC1, 0xE1}, {0xC4, 0xE4}, {0xC7, 0xE7}, {0xC8, 0xE8}, {0xC9, 0xE9},
    {0xCB, 0xEB}, {0xCC, 0xEC}, {0xCD, 0xED}, {0xCF, 0xEF}, {0xD1, 0xF1}, {0xD2, 0xF2},
    {0xD3, 0xF3}, {0xD6, 0xF6}, {0xD9, 0xF9}, {0xDA, 0xFA}, {0xDC, 0xFC}};

TEST(EswinCollation, OrdersEveryByteAsTheOtherEnginesDo) {
  const std::vector<unsigned> order = PageOrder();
  ASSERT_EQ(order.size(), 256u);
  std::vector<bool> seen(256);
  // With the size already known to be 256, finding no byte twice proves that none is missing.
  for (unsigned b : order) {
    ASSERT_FALSE(seen[b]) << b << " listed twice";
    seen[b] = true;
  }
  // Neighbours are enough: weights are ordered transitively, so 255 rising steps fix the order of
  // all 256 bytes. Compare is checked beside Weight, so that the two cannot disagree.
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    EXPECT_LT(Eswin().Weight(static_cast<char>(order[i])),
              Eswin().Weight(static_cast<char>(order[i + 1])))
        << std::hex << order[i] << " before " << order[i + 1];
    EXPECT_LT(Eswin().Compare(Byte(order[i]), Byte(order[i + 1])), 0)
        << std::hex << order[i] << " before " << order[i + 1];
  }
}

TEST(EswinCollation, HasOneLevelOnly) {
  // An accented letter is a letter of its own, not "A" with an accent decided later.
  EXPECT_LT(Eswin().Compare("AB", "ÁA"), 0);
  EXPECT_LT(Eswin().Compare("ÁA", "B"), 0);
  // The first letter decides, A before À. A collation that first took both as A would go on to Z
  // against A and answer the other way round.
  EXPECT_LT(Eswin().Compare("AZ", "ÀA"), 0);
  EXPECT_LT(Eswin().Compare("NZ", "ÑA"), 0);
}

TEST(EswinCollation, AccentedLettersSitBetweenTheirNeighbours) {
  struct Case {
    const char* lower;
    const char* higher;
  };
  const Case cases[] = {
      {"N", "Ñ"},
      {"Ñ", "O"},
      {"n", "ñ"},
      {"ñ", "o"},
      {"A", "Á"},
      {"Á", "B"},
      {"á", "b"},
      {"U", "Ú"},
      {"Ú", "Ü"},
      {"Ü", "V"},
      {"ü", "v"},
      {"E", "É"},
      {"É", "F"},
      {"I", "Í"},
      {"Í", "J"},
      {"O", "Ó"},
      {"Ó", "P"},
      {"Ú", "Ù"},
      {"Ù", "Ü"},
      {"Á", "À"},
      {"À", "Ä"},
      {"Ä", "B"},
      {"C", "Ç"},
      {"Ç", "D"},
      {"Ó", "Ò"},
      {"Ò", "Ö"},
      {"Ö", "P"},
      // upper case before lower case, as in the code page
      {"Z", "a"},
      {"Ü", "a"},
      {"Ñ", "a"},
      // blank, digits and punctuation before letters
      {" ", "0"},
      {"9", "A"},
      {"-", "0"},
      {".", "A"},
      {"@", "A"},
      // symbols after the letters, and the code page's other letters after those
      {"z", "{"},
      {"z", "ª"},
      {"z", "º"},
      {"¿", "Â"},
      {"Š", "Â"},
      {"Ÿ", "Å"},
      {"Ü", "Ý"},
      {"ü", "ß"},
      {"ß", "â"},
      {"ø", "ÿ"},
  };
  // Both directions are checked, since a comparison that answered "less" for either order of its
  // arguments would pass the first check alone.
  for (const Case& c : cases) {
    EXPECT_LT(Eswin().Compare(c.lower, c.higher), 0) << c.lower << " < " << c.higher;
    EXPECT_GT(Eswin().Compare(c.higher, c.lower), 0) << c.higher << " > " << c.lower;
  }
}

TEST(EswinCollation, SortsSpanishNamesAsADictionaryDoes) {
  std::vector<std::string> names = {"ÑANDÚ",   "NUÑEZ", "OLIVA",  "BÁEZ",  "NUNEZ", "ÁLVAREZ",
                                    "NAVARRO", "BAEZ",  "ALONSO", "MUÑOZ", "MUOZ"};
  // No two names compare equal, so the result is unique although std::sort is not stable.
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return Eswin().Compare(a, b) < 0; });
  // MUÑOZ comes before MUOZ because Ñ precedes O in the third place, and ÑANDÚ comes after NUÑEZ
  // because Ñ follows N whatever comes next.
  const std::vector<std::string> expected = {"ALONSO", "ÁLVAREZ", "BAEZ",    "BÁEZ",
                                             "MUÑOZ",  "MUOZ",    "NAVARRO", "NUNEZ",
                                             "NUÑEZ",  "ÑANDÚ",   "OLIVA"};
  EXPECT_EQ(names, expected);
}

TEST(EswinCollation, EveryByteHasAWeightOfItsOwn) {
  for (unsigned a = 0; a < 256; ++a) {
    for (unsigned b = 0; b < 256; ++b) {
      const int order = Eswin().Compare(Byte(a), Byte(b));
      // Zero is allowed only for a byte against itself. If two bytes shared a weight, different
      // texts would compare as equal.
      ASSERT_EQ(order == 0, a == b) << a << " " << b;
      // Swapping the arguments must swap the sign; std::sort, as used above, needs such a
      // consistent order.
      ASSERT_EQ(order<0, Eswin().Compare(Byte(b), Byte(a))> 0) << a << " " << b;
    }
  }
}

TEST(EswinCollation, ComparesWholeTextsByWeightThenLength) {
  EXPECT_EQ(Eswin().Compare("ABC", "ABC"), 0);
  // When the shorter text is a prefix of the longer one, no weight differs and the length decides,
  // so the shorter comes first.
  EXPECT_LT(Eswin().Compare("AB", "ABC"), 0);
  EXPECT_GT(Eswin().Compare("ABC ", "ABC"), 0);  // trailing blanks count here
  EXPECT_LT(Eswin().Compare("", "A"), 0);
  EXPECT_LT(Eswin().Compare("CAÑA", "CAPA"), 0);  // decided at the first difference
  EXPECT_GT(Eswin().Compare("CAÑAS", "CAÑA"), 0);
}

TEST(EswinCollation, TrimmedComparisonIgnoresTrailingBlanksOnly) {
  EXPECT_EQ(Eswin().CompareTrimmed("ABC  ", "ABC"), 0);
  EXPECT_EQ(Eswin().CompareTrimmed("ABC", "ABC   "), 0);
  EXPECT_EQ(Eswin().CompareTrimmed("   ", ""), 0);
  EXPECT_NE(Eswin().CompareTrimmed(" ABC", "ABC"), 0);  // leading blanks count
  // Once the blank is dropped, "ABC" is a prefix of "ABCD" and is therefore lower.
  EXPECT_LT(Eswin().CompareTrimmed("ABC ", "ABCD"), 0);
  EXPECT_LT(Eswin().CompareTrimmed("NUNEZ ", "NUÑEZ"), 0);
}

TEST(EswinCollation, PrefixComparisonUsesTheRightHandLength) {
  // Only as many characters of the left text are compared as the right one has, so an empty right
  // side matches anything. The relation is not symmetric: "ABC" against "AB" is equal, but "AB"
  // against "ABC" is less, so it does not suit sorting.
  EXPECT_EQ(Eswin().ComparePrefix("ABC", "AB"), 0);
  EXPECT_EQ(Eswin().ComparePrefix("ABC", ""), 0);
  EXPECT_EQ(Eswin().ComparePrefix("", ""), 0);
  EXPECT_LT(Eswin().ComparePrefix("AB", "ABC"), 0);
  EXPECT_LT(Eswin().ComparePrefix("", "A"), 0);
  EXPECT_GT(Eswin().ComparePrefix("ÑU", "NU"), 0);
  EXPECT_EQ(Eswin().ComparePrefix("ABC  ", "ABC  "), 0);
  // Blanks on the right count towards its length: four characters are asked for and the left text
  // has only three.
  EXPECT_LT(Eswin().ComparePrefix("ABC", "ABC "), 0);
}

TEST(EswinCollation, UpperAndLowerChangeTheSpanishAndWesternPairsOnly) {
  EXPECT_EQ(Eswin().Upper("ñandú"), "ÑANDÚ");
  EXPECT_EQ(Eswin().Lower("ÑANDÚ"), "ñandú");
  EXPECT_EQ(Eswin().Upper("pingüino, camión, árbol, índice, éxito"),
            "PINGÜINO, CAMIÓN, ÁRBOL, ÍNDICE, ÉXITO");
  EXPECT_EQ(Eswin().Upper("françois àä èë ìï òö ù"), "FRANÇOIS ÀÄ ÈË ÌÏ ÒÖ Ù");
  EXPECT_EQ(Eswin().Lower("FRANÇOIS ÀÄ ÈË ÌÏ ÒÖ Ù"), "françois àä èë ìï òö ù");
  // Not letters under ESWIN, or no case of their own: unchanged both ways.
  EXPECT_EQ(Eswin().Upper("âãåæ ê î ðôõø û ýÿ þ šœž straße"), "âãåæ ê î ðôõø û ýÿ þ šœž STRAßE");
  EXPECT_EQ(Eswin().Lower("ÂÃÅÆ Ê Î ÐÔÕØ Û Ý Þ ŠŒŽŸ"), "ÂÃÅÆ Ê Î ÐÔÕØ Û Ý Þ ŠŒŽŸ");
  // Only the n changes: º and ª look like letters but have no case here, and neither do the signs
  // next to the letter ranges.
  EXPECT_EQ(Eswin().Upper("nº 3ª µ ƒ × ÷ 0-9 @[`{"), "Nº 3ª µ ƒ × ÷ 0-9 @[`{");
  EXPECT_EQ(Eswin().Lower("Nº 3ª µ ƒ × ÷ 0-9 @[`{"), "nº 3ª µ ƒ × ÷ 0-9 @[`{");
}

// Every byte: its upper and lower case and its letter classes, against the pairs measured.
TEST(EswinCollation, CaseAndLettersOfEveryByteAreTheMeasuredOnes) {
  std::vector<unsigned> upper(256), lower(256);
  // Every byte starts as its own upper and lower case; the pairs then overwrite just their two
  // entries, so a byte outside the pairs is expected to stay unchanged.
  for (unsigned b = 0; b < 256; ++b) upper[b] = lower[b] = b;
  std::vector<std::pair<unsigned, unsigned>> pairs(std::begin(kAccentedPairs),
                                                   std::end(kAccentedPairs));
  // ASCII case pairs lie 32 apart: 'A' is 65 and 'a' is 97.
  for (unsigned c = 'A'; c <= 'Z'; ++c) pairs.emplace_back(c, c + 32);
  ASSERT_EQ(pairs.size(), 26u + 17u);
  for (const auto& [u, l] : pairs) {
    upper[l] = u;
    lower[u] = l;
  }
  for (unsigned b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    // A byte is upper case when it has a different lower case, and the other way round. One
    // without a partner, such as ß, is in neither class and so is not a letter.
    const bool is_upper = lower[b] != b;
    const bool is_lower = upper[b] != b;
    // The cast to unsigned char is needed where char is signed: 0xD1 would otherwise be read as
    // -47 and never equal the expected 209.
    EXPECT_EQ(static_cast<unsigned char>(Eswin().ToUpper(c)), upper[b]) << std::hex << b;
    EXPECT_EQ(static_cast<unsigned char>(Eswin().ToLower(c)), lower[b]) << std::hex << b;
    EXPECT_EQ(Eswin().IsUpper(c), is_upper) << std::hex << b;
    EXPECT_EQ(Eswin().IsLower(c), is_lower) << std::hex << b;
    EXPECT_EQ(Eswin().IsLetter(c), is_upper || is_lower) << std::hex << b;
  }
}

TEST(EswinCollation, LettersAreTheAsciiOnesAndTheSeventeenPairs) {
  // The loop goes byte by byte, so each character of these literals must be a single byte; the
  // same holds for the list of non-letters below.
  for (char c : std::string("AÁÀÄBCÇDEÉÈËFGHIÍÌÏJKLMNÑOÓÒÖPQRSTUÚÙÜVWXYZ"
                            "aáàäbcçdeéèëfghiíìïjklmnñoóòöpqrstuúùüvwxyz")) {
    EXPECT_TRUE(Eswin().IsLetter(c)) << c;
  }
  for (char c : std::string(" 09-_.,;:@[`{~ªºµƒ×÷€¿¡ÂÃÅÆÊÎÐÔÕØÛÝÞßâãåæêîðôõøûýþÿŠŒŽŸšœž")) {
    EXPECT_FALSE(Eswin().IsLetter(c)) << c;
  }
}

// DESCEND maps the digits to bytes 0xC7-0xD0, some letters and some not under ESWIN: a tag on
// Descend(DToS(date)) does not list dates newest first, in other engines as here.
TEST(EswinCollation, DescendedDigitsAreNotInReverseOrder) {
  std::vector<char> digits = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  std::sort(digits.begin(), digits.end(), [](char a, char b) {
    return Eswin().Compare(Descend(Value(std::string(1, a))).AsText(),
                           Descend(Value(std::string(1, b))).AsText()) < 0;
  });
  // '9' to '0' become 0xC7 to 0xD0. ESWIN puts the paired letters among them first, as 0xC7, 0xC9,
  // 0xC8, 0xCB, 0xCD, 0xCC, 0xCF, which are 9, 7, 8, 5, 3, 4, 1; then come 0xCA, 0xCE, 0xD0, which
  // are 6, 2, 0.
  EXPECT_EQ(std::string(digits.begin(), digits.end()), "9785341620");
  // So the 27th comes before the 28th, while the 30th still comes before the 29th.
  const auto key = [](int day) { return Descend(Value(DToS(MakeDate(2010, 6, day)))).AsText(); };
  // The keys differ only in the last digit: 7 becomes 0xC9 (É) and 8 becomes 0xC8 (È), and É sorts
  // before È.
  EXPECT_LT(Eswin().Compare(key(27), key(28)), 0);
  // Here the tens digit decides: 3 becomes 0xCD (Í), a letter, while 2 becomes 0xCE (Î), which
  // sorts after all the letters.
  EXPECT_LT(Eswin().Compare(key(30), key(29)), 0);
}

TEST(BytesCollation, IsByteOrderWithAsciiCase) {
  // Ñ is 0xD1 and O is 0x4F, so bytes must be compared as unsigned; as signed values Ñ would be
  // negative and come first.
  EXPECT_GT(Bytes().Compare("Ñ", "O"), 0);
  EXPECT_LT(Bytes().Compare("Z", "a"), 0);
  EXPECT_EQ(Bytes().Upper("ñandú abc"), "ñANDú ABC");
  EXPECT_FALSE(Bytes().IsLetter('\xF1'));
  EXPECT_TRUE(Bytes().IsLetter('q'));
}

TEST(AsciiCase, FoldsOnlyAsciiLetters) {
  EXPECT_TRUE(EqualIgnoringAsciiCase("VerHal", "VERHAL"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("VERHAL", "VERHA"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("año", "AÑO"));  // ñ is not ASCII
  EXPECT_TRUE(EqualIgnoringAsciiCase("", ""));
  EXPECT_EQ(AsciiUpper('q'), 'Q');
  EXPECT_EQ(AsciiUpper('\xF1'), '\xF1');
  EXPECT_EQ(AsciiUpper('['), '[');
}

TEST(CollationSetting, UpperLowerAndCurrentFollowTheSelectedCollation) {
  // The collation is a setting shared with the other tests, so it is put back when the test ends,
  // even if an ASSERT leaves early.
  settings::Restorer restore;
  ASSERT_TRUE(settings::SetCollationName("ESWIN"));
  EXPECT_LT(CollationTable::Current().Compare("Ñ", "O"), 0);
  EXPECT_EQ(Upper("ñandú"), "ÑANDÚ");
  EXPECT_EQ(Lower("ÑANDÚ"), "ñandú");
  EXPECT_TRUE(IsAlpha("ñ"));
  // "EN" selects an order in which Ñ follows O and only ASCII letters have case, so the same calls
  // now give other answers.
  ASSERT_TRUE(settings::SetCollationName("EN"));
  EXPECT_GT(CollationTable::Current().Compare("Ñ", "O"), 0);
  EXPECT_EQ(Upper("ñandú"), "ñANDú");
  EXPECT_FALSE(IsAlpha("ñ"));
}

}  // namespace
}  // namespace xb
