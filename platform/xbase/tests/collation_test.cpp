// ESWIN and byte-order collations: letter order, case mapping, letters, comparison forms.
#include "xbase/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "xbase/settings.h"
#include "xbase/text_functions.h"

namespace xb {
namespace {

const CollationTable& Eswin() { return CollationTable::Of(Collation::Eswin); }
const CollationTable& Bytes() { return CollationTable::Of(Collation::Bytes); }

std::string Byte(unsigned b) { return std::string(1, static_cast<char>(b)); }

TEST(EswinCollation, TheThirtyThreeLettersSortInTheirOrderInBothCases) {
  for (const std::string& letters :
       {std::string("AÁBCDEÉFGHIÍJKLMNÑOÓPQRSTUÚÜVWXYZ"),
        std::string("aábcdeéfghiíjklmnñoópqrstuúüvwxyz")}) {
    ASSERT_EQ(letters.size(), 33u);
    for (size_t i = 0; i + 1 < letters.size(); ++i) {
      EXPECT_LT(Eswin().Compare(letters.substr(i, 1), letters.substr(i + 1, 1)), 0)
          << letters.substr(i, 2);
    }
  }
}

TEST(EswinCollation, AccentedLettersSitBetweenTheirNeighbours) {
  struct Case {
    const char* lower;
    const char* higher;
  };
  const Case cases[] = {
      {"N", "Ñ"},  {"Ñ", "O"},  {"n", "ñ"},  {"ñ", "o"},  {"A", "Á"},  {"Á", "B"},
      {"á", "b"},  {"U", "Ú"},  {"Ú", "Ü"},  {"Ü", "V"},  {"ü", "v"},  {"E", "É"},
      {"É", "F"},  {"I", "Í"},  {"Í", "J"},  {"O", "Ó"},  {"Ó", "P"},
      // upper case before lower case, as in the code page
      {"Z", "a"},  {"Ü", "a"},  {"Ñ", "a"},
      // blank, digits and punctuation before letters
      {" ", "0"},  {"9", "A"},  {"-", "0"},  {".", "A"},  {"@", "A"},
      // the code page's other letters after the ESWIN letters of their base
      {"Á", "À"},  {"À", "B"},  {"C", "Ç"},  {"Ç", "D"},  {"š", "ß"},  {"ß", "t"},
      {"Y", "Ý"},  {"Ý", "Z"},
      // symbols after the letters
      {"z", "{"},  {"ÿ", "ª"},  {"z", "º"},
  };
  for (const Case& c : cases) {
    EXPECT_LT(Eswin().Compare(c.lower, c.higher), 0) << c.lower << " < " << c.higher;
    EXPECT_GT(Eswin().Compare(c.higher, c.lower), 0) << c.higher << " > " << c.lower;
  }
}

TEST(EswinCollation, SortsSpanishNamesAsADictionaryDoes) {
  std::vector<std::string> names = {"ÑANDÚ", "NUÑEZ", "OLIVA", "BÁEZ", "NUNEZ",
                                    "ÁLVAREZ", "NAVARRO", "BAEZ", "ALONSO", "MUÑOZ", "MUOZ"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return Eswin().Compare(a, b) < 0; });
  const std::vector<std::string> expected = {"ALONSO", "ÁLVAREZ", "BAEZ",  "BÁEZ",
                                             "MUÑOZ",  "MUOZ",    "NAVARRO", "NUNEZ",
                                             "NUÑEZ",  "ÑANDÚ",   "OLIVA"};
  EXPECT_EQ(names, expected);
}

TEST(EswinCollation, EveryByteHasAWeightOfItsOwn) {
  for (unsigned a = 0; a < 256; ++a) {
    for (unsigned b = 0; b < 256; ++b) {
      const int order = Eswin().Compare(Byte(a), Byte(b));
      ASSERT_EQ(order == 0, a == b) << a << " " << b;
      ASSERT_EQ(order < 0, Eswin().Compare(Byte(b), Byte(a)) > 0) << a << " " << b;
    }
  }
}

TEST(EswinCollation, ComparesWholeTextsByWeightThenLength) {
  EXPECT_EQ(Eswin().Compare("ABC", "ABC"), 0);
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
  EXPECT_LT(Eswin().CompareTrimmed("ABC ", "ABCD"), 0);
  EXPECT_LT(Eswin().CompareTrimmed("NUNEZ ", "NUÑEZ"), 0);
}

TEST(EswinCollation, PrefixComparisonUsesTheRightHandLength) {
  EXPECT_EQ(Eswin().ComparePrefix("ABC", "AB"), 0);
  EXPECT_EQ(Eswin().ComparePrefix("ABC", ""), 0);
  EXPECT_EQ(Eswin().ComparePrefix("", ""), 0);
  EXPECT_LT(Eswin().ComparePrefix("AB", "ABC"), 0);
  EXPECT_LT(Eswin().ComparePrefix("", "A"), 0);
  EXPECT_GT(Eswin().ComparePrefix("ÑU", "NU"), 0);
  EXPECT_EQ(Eswin().ComparePrefix("ABC  ", "ABC  "), 0);
  EXPECT_LT(Eswin().ComparePrefix("ABC", "ABC "), 0);
}

TEST(EswinCollation, UpperAndLowerMapEveryLetterOfTheCodePage) {
  EXPECT_EQ(Eswin().Upper("ñandú"), "ÑANDÚ");
  EXPECT_EQ(Eswin().Lower("ÑANDÚ"), "ñandú");
  EXPECT_EQ(Eswin().Upper("pingüino, camión, árbol, índice, éxito"),
            "PINGÜINO, CAMIÓN, ÁRBOL, ÍNDICE, ÉXITO");
  EXPECT_EQ(Eswin().Upper("françois àâäãåæ èêë ìîï òôõöøœ ùû ýÿ šž ðþ"),
            "FRANÇOIS ÀÂÄÃÅÆ ÈÊË ÌÎÏ ÒÔÕÖØŒ ÙÛ ÝŸ ŠŽ ÐÞ");
  EXPECT_EQ(Eswin().Lower("FRANÇOIS ÀÂÄÃÅÆ ÈÊË ÌÎÏ ÒÔÕÖØŒ ÙÛ ÝŸ ŠŽ ÐÞ"),
            "françois àâäãåæ èêë ìîï òôõöøœ ùû ýÿ šž ðþ");
  // No upper case of its own, or not letters: unchanged.
  EXPECT_EQ(Eswin().Upper("straße nº 3ª µ ƒ × ÷ 0-9 @[`{"), "STRAßE Nº 3ª µ ƒ × ÷ 0-9 @[`{");
  EXPECT_EQ(Eswin().Lower("Nº 3ª µ ƒ × ÷ 0-9 @[`{"), "nº 3ª µ ƒ × ÷ 0-9 @[`{");
}

TEST(EswinCollation, CasePairsAreConsistent) {
  for (unsigned b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (Eswin().IsUpper(c)) {
      EXPECT_TRUE(Eswin().IsLower(Eswin().ToLower(c))) << b;
      EXPECT_EQ(Eswin().ToUpper(Eswin().ToLower(c)), c) << b;
    }
    if (Eswin().IsLower(c) && b != 0xDF) {  // ß has no upper case
      EXPECT_TRUE(Eswin().IsUpper(Eswin().ToUpper(c))) << b;
      EXPECT_EQ(Eswin().ToLower(Eswin().ToUpper(c)), c) << b;
    }
    if (!Eswin().IsLetter(c)) {
      EXPECT_EQ(Eswin().ToUpper(c), c) << b;
      EXPECT_EQ(Eswin().ToLower(c), c) << b;
    }
  }
}

TEST(EswinCollation, LettersAreTheCodePagesLetters) {
  for (char c : std::string("AÁBCDEÉFGHIÍJKLMNÑOÓPQRSTUÚÜVWXYZaábcdeéfghiíjklmnñoópqrstuúüvwxyzÇçßŸÿ")) {
    EXPECT_TRUE(Eswin().IsLetter(c)) << c;
  }
  for (char c : std::string(" 09-_.,;:@[`{~ªºµƒ×÷€¿¡")) {
    EXPECT_FALSE(Eswin().IsLetter(c)) << c;
  }
}

TEST(BytesCollation, IsByteOrderWithAsciiCase) {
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
  settings::Restorer restore;
  ASSERT_TRUE(settings::SetCollationName("ESWIN"));
  EXPECT_LT(CollationTable::Current().Compare("Ñ", "O"), 0);
  EXPECT_EQ(Upper("ñandú"), "ÑANDÚ");
  EXPECT_EQ(Lower("ÑANDÚ"), "ñandú");
  EXPECT_TRUE(IsAlpha("ñ"));
  ASSERT_TRUE(settings::SetCollationName("EN"));
  EXPECT_GT(CollationTable::Current().Compare("Ñ", "O"), 0);
  EXPECT_EQ(Upper("ñandú"), "ñANDú");
  EXPECT_FALSE(IsAlpha("ñ"));
}

}  // namespace
}  // namespace xb
