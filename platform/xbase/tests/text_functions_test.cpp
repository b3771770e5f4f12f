// The text runtime functions on their edges, and their registration by name.
#include "xbase/text_functions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "xbase/error.h"
#include "xbase/registry.h"
#include "xbase/settings.h"

namespace xb {
namespace {

// Checks the text functions by direct calls over tables of edge cases, then calls them by name
// through a FunctionRegistry, where arguments arrive as Values and trailing ones may be left out.
// Positions and lengths count bytes from 1, and the accented letters in the literals must compile
// to one byte each or the expected lengths and codes fail. The tests that depend on letters select
// the ESWIN collation, with a settings::Restorer constructed before that change.
TEST(TrimFunctions, RemoveBlanksOnlyFromTheirSide) {
  struct Case {
    const char* text;
    const char* all;
    const char* right;
    const char* left;
  };
  // Only the space byte counts as a blank, even next to other white space: " \t " loses its outer
  // spaces but keeps the tab.
  const Case cases[] = {
      {"  ab c  ", "ab c", "  ab c", "ab c  "},
      {"", "", "", ""},
      {"    ", "", "", ""},
      {"abc", "abc", "abc", "abc"},
      {"\tab\r\n", "\tab\r\n", "\tab\r\n", "\tab\r\n"},  // tabs and line ends stay
      {" \t ", "\t", " \t", "\t "},
  };
  for (const Case& c : cases) {
    // The quotes in the failure message make leading and trailing blanks visible.
    EXPECT_EQ(AllTrim(c.text), c.all) << '"' << c.text << '"';
    EXPECT_EQ(Trim(c.text), c.right) << '"' << c.text << '"';
    // Trim and RTrim share one expected column: both remove blanks from the right end only.
    EXPECT_EQ(RTrim(c.text), c.right) << '"' << c.text << '"';
    EXPECT_EQ(LTrim(c.text), c.left) << '"' << c.text << '"';
  }
}

TEST(PadFunctions, FillOrCutToTheLength) {
  struct Case {
    const char* text;
    int64_t length;
    char fill;
    const char* right;
    const char* left;
    // An odd fill byte goes to the right: "ab" centred in 5 leaves three blanks, one before and
    // two after.
    const char* centre;
  };
  // A length of zero or less gives an empty text, not an error.
  const Case cases[] = {
      {"ab", 5, ' ', "ab   ", "   ab", " ab  "},
      {"ab", 6, '*', "ab****", "****ab", "**ab**"},
      {"abcdef", 3, ' ', "abc", "abc", "abc"},  // longer texts keep their first bytes
      {"abc", 3, ' ', "abc", "abc", "abc"},
      {"", 3, '0', "000", "000", "000"},
      {"abc", 0, ' ', "", "", ""},
      {"abc", -4, ' ', "", "", ""},
      {"ñ", 2, '.', "ñ.", ".ñ", "ñ."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PadR(c.text, c.length, c.fill), c.right) << c.text << " " << c.length;
    EXPECT_EQ(PadL(c.text, c.length, c.fill), c.left) << c.text << " " << c.length;
    EXPECT_EQ(PadC(c.text, c.length, c.fill), c.centre) << c.text << " " << c.length;
    // The prefix shows that AppendPadR keeps what the string already holds and pads only the new
    // part: "ab" at length 5 makes "key:ab   ", nine bytes in all.
    std::string appended = "key:";
    AppendPadR(appended, c.text, c.length, c.fill);
    EXPECT_EQ(appended, std::string("key:") + c.right) << c.text << " " << c.length;
  }
}

TEST(SubStrFunction, FollowsXbaseOnEveryEdge) {
  struct Case {
    const char* text;
    int64_t start;
    // No count means up to the end of the text, which differs from a count of 0, whose result is
    // empty.
    std::optional<int64_t> count;
    const char* expected;
  };
  // A negative start counts back from the end: in five bytes, -3 is position 5 - 3 + 1 = 3, giving
  // "llo". A start of -9 falls before the text and is raised to 1 without shortening the count, so
  // a count of 2 still gives "he".
  const Case cases[] = {
      {"hello", 2, 3, "ell"},
      {"hello", 1, std::nullopt, "hello"},
      {"hello", 3, std::nullopt, "llo"},
      {"hello", 0, 2, "he"},               // start 0 counts as 1
      {"hello", -3, std::nullopt, "llo"},  // from the end
      {"hello", -1, 5, "o"},
      {"hello", -5, 2, "he"},
      {"hello", -9, 2, "he"},  // before the beginning: from the first byte
      {"hello", 5, 10, "o"},
      {"hello", 6, 1, ""},  // past the end
      {"hello", 99, std::nullopt, ""},
      {"hello", 2, 0, ""},
      {"hello", 2, -1, ""},
      {"", 1, 1, ""},
      {"", 0, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // An omitted count prints as -999, a value no row uses.
    EXPECT_EQ(SubStr(c.text, c.start, c.count), c.expected)
        << c.text << " " << c.start << " " << c.count.value_or(-999);
  }
}

// A count beyond the length gives the whole text and a count of zero or less gives an empty one;
// neither is an error.
TEST(LeftRightFunctions, TakeUpToTheCount) {
  EXPECT_EQ(Left("hello", 2), "he");
  EXPECT_EQ(Left("hello", 9), "hello");
  EXPECT_EQ(Left("hello", 0), "");
  EXPECT_EQ(Left("hello", -2), "");
  EXPECT_EQ(Right("hello", 2), "lo");
  EXPECT_EQ(Right("hello", 9), "hello");
  EXPECT_EQ(Right("hello", 0), "");
  EXPECT_EQ(Right("hello", -1), "");
  EXPECT_EQ(Right("", 3), "");
}

TEST(AtFunctions, FindTheNthAppearanceFromEitherEnd) {
  struct Case {
    const char* search;
    const char* text;
    int64_t occurrence;
    int64_t at;
    // RAt counts appearances from the right, but the position it returns is still measured from
    // the left, so the last "a" of "banana" is 6. Zero means not found for both functions.
    int64_t rat;
  };
  // Each function consumes its matches from its own end. At takes "ana" at 2 to 4 and finds no
  // second one in "na"; RAt takes it at 4 to 6 and finds none in "ban".
  const Case cases[] = {
      {"a", "banana", 1, 2, 6},
      {"a", "banana", 2, 4, 4},
      {"a", "banana", 3, 6, 2},
      {"a", "banana", 4, 0, 0},
      {"ana", "banana", 1, 2, 4},
      {"ana", "banana", 2, 0, 0},  // appearances do not overlap
      {"aa", "aaaa", 2, 3, 1},
      {"x", "banana", 1, 0, 0},
      {"", "banana", 1, 0, 0},  // an empty search is never found
      {"a", "", 1, 0, 0},
      {"banana!", "banana", 1, 0, 0},  // longer than the text
      {"a", "banana", 0, 0, 0},
      {"a", "banana", -1, 0, 0},
      {"\\", "C:\\A\\B.DBF", 1, 3, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(At(c.search, c.text, c.occurrence), c.at) << c.search << " in " << c.text;
    EXPECT_EQ(RAt(c.search, c.text, c.occurrence), c.rat) << c.search << " in " << c.text;
  }
}

TEST(StrTranFunction, ReplacesFromTheStartOccurrenceForTheCount) {
  struct Case {
    const char* text;
    const char* search;
    const char* replace;
    // The number of the first appearance to replace, not a byte position.
    int64_t start;
    // Limits the replacements made, without counting the appearances skipped before the start:
    // start 2 and count 1 turn "a-b-c-d" into "a-b+c-d". Without a count, the rest are all
    // replaced.
    std::optional<int64_t> count;
    const char* expected;
  };
  const Case cases[] = {
      {"a-b-c", "-", "+", 1, std::nullopt, "a+b+c"},
      {"a-b-c", "-", "", 1, std::nullopt, "abc"},
      {"a-b-c-d", "-", "+", 2, std::nullopt, "a-b+c+d"},
      {"a-b-c-d", "-", "+", 2, 1, "a-b+c-d"},
      {"a-b-c-d", "-", "+", 1, 2, "a+b+c-d"},
      {"a-b-c", "-", "+", 5, std::nullopt, "a-b-c"},  // fewer appearances than the start
      {"a-b-c", "-", "+", 1, 0, "a-b-c"},
      {"a-b-c", "-", "+", 1, -1, "a-b-c"},
      {"a-b-c", "-", "+", 0, std::nullopt, ""},       // a start below 1 gives ""
      {"a-b-c", "", "+", 1, std::nullopt, "a-b-c"},   // empty search: unchanged
      {"aaaa", "aa", "b", 1, std::nullopt, "bb"},     // no overlap
      {"aaa", "a", "aa", 1, std::nullopt, "aaaaaa"},  // replacements are not searched again
      {"", "a", "b", 1, std::nullopt, ""},
      {"Temp\\Temp\\x", "Temp", "", 1, std::nullopt, "\\\\x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrTran(c.text, c.search, c.replace, c.start, c.count), c.expected)
        << c.text << " " << c.search << " " << c.start;
  }
}

TEST(StuffFunction, RemovesAndInsertsWithClampedBounds) {
  struct Case {
    const char* text;
    int64_t start;
    int64_t remove;
    const char* insert;
    const char* expected;
  };
  // The start is held between 1 and one past the end, and the removal to the bytes that remain:
  // from 4, removing 99 takes only "def". Removal is applied after the start is adjusted, so start
  // 0 with removal 1 drops the "a".
  const Case cases[] = {
      {"abcdef", 3, 2, "XY", "abXYef"},
      {"abcdef", 3, 0, "XY", "abXYcdef"},
      {"abcdef", 1, 6, "", ""},
      {"abcdef", 4, 99, "!", "abc!"},
      {"abcdef", 7, 1, "!", "abcdef!"},  // one past the end appends
      {"abcdef", 99, 1, "!", "abcdef!"},
      {"abcdef", 0, 1, "!", "!bcdef"},  // before the start counts as 1
      {"abcdef", -5, 0, "!", "!abcdef"},
      {"abcdef", 2, -3, "!", "a!bcdef"},  // negative removal removes nothing
      {"", 1, 1, "x", "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Stuff(c.text, c.start, c.remove, c.insert), c.expected)
        << c.text << " " << c.start << " " << c.remove;
  }
}

TEST(BuildingFunctions, SpaceReplicateChrAsc) {
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(Space(0), "");
  EXPECT_EQ(Space(-2), "");
  EXPECT_EQ(Replicate("ab", 3), "ababab");
  EXPECT_EQ(Replicate("ab", 0), "");
  EXPECT_EQ(Replicate("", 5), "");
  EXPECT_EQ(Replicate("-", -1), "");
  EXPECT_EQ(Len("ñandú"), 5u);
  EXPECT_EQ(Len(""), 0u);
  EXPECT_EQ(Chr(65), "A");
  EXPECT_EQ(Chr(209), "Ñ");
  // Built with an explicit length because a "\0" literal would compare as an empty text.
  EXPECT_EQ(Chr(0), std::string(1, '\0'));
  EXPECT_EQ(Chr(256 + 65), "A");  // modulo 256
  // Negative codes wrap as well: -1 becomes byte 255.
  EXPECT_EQ(Chr(-1), "\xFF");
  EXPECT_EQ(Asc("A"), 65);
  // A signed char would give -15 here.
  EXPECT_EQ(Asc("ñ"), 241);  // bytes count as unsigned
  EXPECT_EQ(Asc(""), 0);
}

TEST(BuildingFunctions, TooLongAResultRaisesStringOverflow) {
  try {
    (void)Replicate("abc", kMaxTextLength);
    // FAIL records the failure and returns from the test, so a missing error cannot pass
    // unnoticed.
    FAIL() << "no error";
  } catch (const ErrorException& e) {
    EXPECT_EQ(e.error().gen_code, GenCode::StringOverflow);
    EXPECT_EQ(e.error().operation, "REPLICATE");
  }
  // One byte over the limit is enough to raise the error.
  EXPECT_THROW((void)Space(kMaxTextLength + 1), ErrorException);
  // The int64_t operand makes the shift 64 bits wide; shifting a plain int by 40 would be
  // undefined.
  EXPECT_THROW((void)PadR("x", int64_t{1} << 40), ErrorException);
  // A handler that substitutes decides the result.
  const ErrorHandler previous =
      SetErrorHandler([](Error&) { return ErrorAnswer::Substitute(Value("subst")); });
  // The substituted value becomes the result of Space itself, and the call returns normally
  // instead of throwing.
  EXPECT_EQ(Space(kMaxTextLength + 1), "subst");
  // The handler would stay in force after this test, while later ones expect an ErrorException.
  SetErrorHandler(previous);
}

TEST(CharacterTests, LookAtTheFirstByteUnderTheCollation) {
  // Must be constructed before the collation changes, so that it exists while the earlier setting
  // is still in force.
  settings::Restorer restore;
  settings::SetCollationName("ESWIN");
  EXPECT_TRUE(IsDigit("7a"));
  EXPECT_FALSE(IsDigit("a7"));
  EXPECT_FALSE(IsDigit(""));
  EXPECT_FALSE(IsDigit(" 7"));
  EXPECT_TRUE(IsAlpha("ñu"));
  EXPECT_TRUE(IsAlpha("Ángel"));
  EXPECT_TRUE(IsAlpha("z"));
  EXPECT_FALSE(IsAlpha("1a"));
  EXPECT_FALSE(IsAlpha("ºC"));
  EXPECT_FALSE(IsAlpha(""));
  EXPECT_TRUE(IsUpper("Ñu"));
  EXPECT_FALSE(IsUpper("ñU"));
  EXPECT_TRUE(IsLower("ñU"));
  EXPECT_FALSE(IsLower("1"));
  // Only the ASCII letters and ESWIN's 17 accented pairs are letters.
  EXPECT_TRUE(IsAlpha("Ïa"));
  EXPECT_TRUE(IsUpper("Ùa"));
  EXPECT_TRUE(IsLower("çA"));
  // Being a letter in the character set is not enough: those outside the collation's pairs are
  // refused by IsAlpha, IsUpper and IsLower alike.
  EXPECT_FALSE(IsAlpha("âa"));
  EXPECT_FALSE(IsAlpha("Šu"));
  EXPECT_FALSE(IsUpper("Ÿa"));
  EXPECT_FALSE(IsUpper("Åa"));
  EXPECT_FALSE(IsLower("ßa"));
  EXPECT_FALSE(IsLower("øa"));
}

// The first byte goes to upper case and the rest to lower case, accented letters included, so
// "ÑANDÚ" becomes "Ñandú". A leading digit stays as it is and the rest is still lowered.
TEST(StrCapFirstFunction, CapitalisesTheFirstByteOnly) {
  settings::Restorer restore;
  settings::SetCollationName("ESWIN");
  EXPECT_EQ(StrCapFirst("fACTURAS"), "Facturas");
  EXPECT_EQ(StrCapFirst("ÑANDÚ"), "Ñandú");
  EXPECT_EQ(StrCapFirst("álbum"), "Álbum");
  EXPECT_EQ(StrCapFirst("1ABC"), "1abc");
  EXPECT_EQ(StrCapFirst(""), "");
}

// Each test gets a fresh registry. Both members are constructed before the constructor body runs,
// so restore_ already exists when the collation is selected.
class TextRegistry : public ::testing::Test {
 protected:
  TextRegistry() {
    settings::SetCollationName("ESWIN");
    RegisterTextFunctions(registry_);
  }
  FunctionRegistry registry_;
  settings::Restorer restore_;
};

TEST_F(TextRegistry, AdaptersTakeOptionalArguments) {
  EXPECT_EQ(registry_.Call("SUBSTR", {"hello", 2}), Value("ello"));
  EXPECT_EQ(registry_.Call("SUBSTR", {"hello", 2, 2}), Value("el"));
  // A NIL argument counts as omitted, so the count falls back to the rest of the text; the
  // lower-case name finds the same function.
  EXPECT_EQ(registry_.Call("substr", {"hello", -2, Value()}), Value("lo"));
  EXPECT_EQ(registry_.Call("AT", {"a", "banana"}), Value(2));
  EXPECT_EQ(registry_.Call("AT", {"a", "banana", 3}), Value(6));
  EXPECT_EQ(registry_.Call("RAT", {"a", "banana"}), Value(6));
  // Without a replacement the appearances are deleted.
  EXPECT_EQ(registry_.Call("STRTRAN", {"a-b-c", "-"}), Value("abc"));
  EXPECT_EQ(registry_.Call("STRTRAN", {"a-b-c", "-", "+", 2}), Value("a-b+c"));
  EXPECT_EQ(registry_.Call("STRTRAN", {"a-b-c-d", "-", "+", 1, 2}), Value("a+b+c-d"));
  EXPECT_EQ(registry_.Call("PADR", {"ab", 4}), Value("ab  "));
  EXPECT_EQ(registry_.Call("PADL", {"ab", 4, "0"}), Value("00ab"));
  EXPECT_EQ(registry_.Call("PADC", {"ab", 4, ""}), Value(" ab "));  // empty fill: blank
  EXPECT_EQ(registry_.Call("UPPER", {"ñandú"}), Value("ÑANDÚ"));
  EXPECT_EQ(registry_.Call("STRCAPFIRST", {"mAPAS"}), Value("Mapas"));
  EXPECT_EQ(registry_.Call("CHR", {65.7}), Value("A"));  // truncated toward zero
  EXPECT_EQ(registry_.Call("OEMTOANSI", {"\xA5"}), Value("Ñ"));
}

TEST_F(TextRegistry, PadFunctionsPadTheTextFormOfOtherTypes) {
  // The number is written with its own 2 decimals but without the blanks of its width 10: "12.50"
  // takes five bytes and gets two blanks to reach 7.
  EXPECT_EQ(registry_.Call("PADL", {Value::Number(12.5, 10, 2), 7}), Value("  12.50"));
  EXPECT_EQ(registry_.Call("PADR", {true, 4}), Value(".T. "));
  // NIL gives an empty text, not three blanks.
  EXPECT_EQ(registry_.Call("PADR", {Value(), 3}), Value(""));
}

TEST_F(TextRegistry, LenCountsTextsAndArrays) {
  EXPECT_EQ(registry_.Call("LEN", {"abc"}), Value(3));
  EXPECT_EQ(registry_.Call("LEN", {Value::Memo("memo text")}), Value(9));
  EXPECT_EQ(registry_.Call("LEN", {Value::ArrayOf({1, 2, "x"})}), Value(3));
  EXPECT_EQ(registry_.Call("LEN", {Value::NewArray()}), Value(0));
  try {
    registry_.Call("LEN", {42});
    FAIL() << "no error";
  } catch (const ErrorException& e) {
    // Checking the code keeps another kind of ErrorException from passing as the expected one.
    EXPECT_EQ(e.error().gen_code, GenCode::Argument);
  }
}

TEST_F(TextRegistry, CharacterTestsAnswerFalseForOtherTypes) {
  EXPECT_EQ(registry_.Call("ISDIGIT", {"1"}), Value(true));
  // The number 1 is not the text "1"; unlike UPPER or LEFT, these tests answer false for a wrong
  // type instead of raising an error.
  EXPECT_EQ(registry_.Call("ISDIGIT", {1}), Value(false));
  EXPECT_EQ(registry_.Call("ISALPHA", {Value()}), Value(false));
}

TEST_F(TextRegistry, WrongArgumentTypesRaiseTheArgumentError) {
  // The number 42 stands where each function needs a text. The 1 is a valid start or count for
  // SUBSTR, LEFT and REPLICATE, so their error comes from the first argument.
  for (const char* name : {"SUBSTR", "LEFT", "UPPER", "ALLTRIM", "REPLICATE"}) {
    EXPECT_THROW(registry_.Call(name, {42, 1}), ErrorException) << name;
  }
  EXPECT_THROW(registry_.Call("SUBSTR", {"abc"}), ErrorException);  // start is required
}

}  // namespace
}  // namespace xb
