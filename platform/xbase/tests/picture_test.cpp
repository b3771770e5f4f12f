// Edit pictures and TRANSFORM: numbers in grouped European pictures, blank-when-zero, overflow,
// texts with inserted or overwriting literals and upper case under the Spanish collation, dates
// under the date format and logicals.
#include <gtest/gtest.h>

#include <string>

#include "xbase/date_functions.h"
#include "xbase/error.h"
#include "xbase/picture.h"
#include "xbase/registry.h"
#include "xbase/settings.h"

namespace xb {
namespace {

// Function letters run from "@" to the first blank and what follows is the mask; a picture that
// doesn't start with "@" is all mask.
TEST(PictureParse, FunctionsAndTemplate) {
  const Picture grouped = Picture::Parse("@EZ 9,999.99");
  EXPECT_TRUE(grouped.european);
  EXPECT_TRUE(grouped.blank_zero);
  EXPECT_FALSE(grouped.upper);
  EXPECT_EQ(grouped.mask, "9,999.99");

  // A function letter counts in either case: "k" here, capitals in the other pictures.
  const Picture keyed = Picture::Parse("@k 99999");
  EXPECT_TRUE(keyed.clear_on_first_key);
  EXPECT_EQ(keyed.mask, "99999");

  // The digits after S are its width, so parsing reads 20, stops at B and takes that as the next
  // function. With no blank there is no template, and the mask stays empty.
  const Picture functions_only = Picture::Parse("@!S20B");
  EXPECT_TRUE(functions_only.upper);
  EXPECT_TRUE(functions_only.left_justify);
  EXPECT_EQ(functions_only.scroll_width, 20);
  EXPECT_TRUE(functions_only.mask.empty());

  const Picture bare = Picture::Parse("99-99-9999");
  EXPECT_FALSE(bare.european || bare.insert_literals || bare.upper);
  EXPECT_EQ(bare.mask, "99-99-9999");

  // Only the first blank separates; the rest belongs to the template.
  EXPECT_EQ(Picture::Parse("@R  X").mask, " X");
}

// One typed character tried at one mask position; the same mask character can answer differently
// by the type being edited.
struct AcceptCase {
  char mask;
  char type;  // 'C' text, 'N' number, 'L' logical
  char typed;
  bool accepted;
};

class PictureAccepts : public testing::TestWithParam<AcceptCase> {};

TEST_P(PictureAccepts, WhatEachPositionTakes) {
  const AcceptCase& c = GetParam();
  EXPECT_EQ(Picture::Accepts(c.mask, c.type, c.typed), c.accepted)
      << "'" << c.typed << "' at '" << c.mask << "' of type " << c.type;
}

// A minus sign shows why the type matters: "9" refuses it in a text but takes it in a number,
// where it can be the sign. "L" takes "y" as well, while "Y" refuses "T".
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureAccepts,
    testing::Values(AcceptCase{'9', 'C', '5', true}, AcceptCase{'9', 'C', 'a', false},
                    AcceptCase{'9', 'C', '-', false}, AcceptCase{'9', 'N', '-', true},
                    AcceptCase{'9', 'N', 'a', false}, AcceptCase{'#', 'C', ' ', true},
                    AcceptCase{'A', 'C', 'z', true}, AcceptCase{'A', 'C', '1', false},
                    AcceptCase{'N', 'C', '1', true}, AcceptCase{'N', 'C', '.', false},
                    AcceptCase{'X', 'C', '.', true}, AcceptCase{'!', 'C', '?', true},
                    AcceptCase{'L', 'L', 'y', true}, AcceptCase{'L', 'L', 'x', false},
                    AcceptCase{'Y', 'L', 'T', false}, AcceptCase{'Y', 'L', 'n', true},
                    // A literal takes nothing; the point and separators of a number neither.
                    AcceptCase{'-', 'C', '-', false}, AcceptCase{'.', 'N', '5', false},
                    AcceptCase{',', 'N', '5', false}, AcceptCase{'$', 'N', '5', true}));

TEST(PictureCharacters, LettersFollowTheSpanishCollation) {
  settings::Restorer restore;
  settings::SetCollationName("ESWIN");
  // The index takes only the first byte of the literal, so the case tests the letter itself only
  // where the execution character set stores it in one byte.
  EXPECT_TRUE(Picture::Accepts('A', 'C', "ñ"[0]));
  EXPECT_TRUE(Picture::Accepts('A', 'C', "Ú"[0]));
}

struct NumberCase {
  double number;
  const char* picture;
  const char* expected;
};

class TransformNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(TransformNumber, FillsTheTemplate) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(Transform(c.number, c.picture), c.expected) << c.number << " with " << c.picture;
}

// The result is as wide as the template: 1234.5 in "9,999,999.99" needs 8 of 12 positions, so 4
// blanks lead and the unused separator is blank too. A sign needs a position of its own, which is
// why -5 overflows "9". Rounding comes before the overflow check: 99.995 becomes 100.00 and no
// longer fits "99.99". 1.005 is stored slightly below its decimal value yet must give 1.01, and
// -0.001 loses its sign once it rounds to zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformNumber,
    testing::Values(
        // European grouped pictures as the company pictures build them.
        NumberCase{1234567.891, "@E 9,999,999.99", "1.234.567,89"},
        NumberCase{1234.5, "@E 9,999,999.99", "    1.234,50"},
        NumberCase{0, "@E 9,999,999.99", "        0,00"},
        NumberCase{0, "@EZ 9,999,999.99", "            "},
        NumberCase{0.001, "@EZ 999.99", "  0,00"},  // blank only when exactly zero
        NumberCase{-1234.5, "@E 99,999.99", "-1.234,50"}, NumberCase{16.5, "@E 99.9", "16,5"},
        NumberCase{21, "@E 999", " 21"}, NumberCase{166.386, "@E 999,999.999999", "    166,386000"},
        NumberCase{9999999999.999999, "@E 9999999999.999999", "9999999999,999998"},
        // US separators, signs, rounding half away from zero on the decimal value.
        NumberCase{1234.5, "9,999.99", "1,234.50"}, NumberCase{-123, "9,999", " -123"},
        NumberCase{123, "9,999", "  123"}, NumberCase{0.5, "999.99", "  0.50"},
        NumberCase{-0.5, "999.99", " -0.50"}, NumberCase{-0.001, "99.99", " 0.00"},
        NumberCase{1.005, "9.99", "1.01"}, NumberCase{2.675, "9.99", "2.68"},
        NumberCase{-2.5, "999", " -3"}, NumberCase{0, "999", "  0"}, NumberCase{0.25, ".99", ".25"},
        // Overflow: every digit and separator position shows "*".
        NumberCase{12345, "9,999", "*****"}, NumberCase{1000, "999.99", "***.**"},
        NumberCase{12345.5, "@E 999.99", "***,**"}, NumberCase{-5, "9", "*"},
        NumberCase{99.995, "99.99", "**.**"}, NumberCase{-100, "999", "***"},
        // Fill characters, literals and left justification.
        NumberCase{42, "***9", "**42"}, NumberCase{930, "@R 99:99", " 9:30"},
        NumberCase{42, "@B 9999", "42  "}, NumberCase{42, "9999 kg", "  42 kg"},
        // Without a template: as STR shows the number.
        NumberCase{5, "", "         5"}, NumberCase{2.5, "@E", "         2,50"}));

// The layout's width is the total, decimal point included: 1234.5 at {10, 2} is 7 characters after
// 3 blanks. "@E" alone changes the point to a comma but groups nothing, since grouping comes from
// the template's separators.
TEST(TransformNumberLayout, WithoutTemplateTheCarriedLayoutCounts) {
  EXPECT_EQ(Transform(1234.5, "@E", NumberLayout{10, 2}), "   1234,50");
  EXPECT_EQ(Transform(0, "@Z", NumberLayout{8, 2}), "        ");
  EXPECT_EQ(Transform(7, "@B", NumberLayout{5, 0}), "7    ");
  // The Value brings its own width and decimals, so no layout is passed.
  EXPECT_EQ(Transform(Value::Number(3.25, 8, 2), ""), "    3.25");
}

struct TextCase {
  const char* text;
  const char* picture;
  const char* expected;
};

class TransformText : public testing::TestWithParam<TextCase> {};

TEST_P(TransformText, OneCharacterPerPosition) {
  settings::Restorer restore;
  // Set for each case because upper-casing "ñ" and "ü" depends on the collation.
  settings::SetCollationName("ESWIN");
  const TextCase& c = GetParam();
  EXPECT_EQ(Transform(c.text, c.picture), c.expected) << '"' << c.text << "\" with " << c.picture;
}

// In "99:99" the colon uses up the "3" of "1230", so "0" moves to the fourth position and the
// fifth is left blank: "12:0 ". With "@R" the colon uses up nothing and all four digits show.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformText,
    testing::Values(
        // @R inserts the literals; without it a literal stands in for a character.
        TextCase{"1230", "@R 99:99", "12:30"}, TextCase{"1230", "99:99", "12:0 "},
        TextCase{"abc", "@R (XXX)", "(abc)"}, TextCase{"ABCDE", "XX-XX", "AB-DE"},
        // Upper case by "!" or "@!", through the Spanish collation.
        TextCase{"ñandú", "@!", "ÑANDÚ"}, TextCase{"pingüino", "@!", "PINGÜINO"},
        TextCase{"abc", "!XX", "Abc"}, TextCase{"ñu", "@! XXX", "ÑU "},
        // The template's length decides.
        TextCase{"abcdef", "XXX", "abc"}, TextCase{"ab", "XXXX", "ab  "},
        TextCase{"abc", "", "abc"}, TextCase{"", "@R 99:99", "  :  "}));

// Members are built before the constructor's body runs, so restore_ exists before the date format
// changes. It also outlives the test body, which covers the formats set there.
class TransformDate : public testing::Test {
 protected:
  TransformDate() { settings::SetDateFormat("dd-mm-yyyy"); }
  settings::Restorer restore_;
  const Date day_ = MakeDate(2024, 12, 14);
};

TEST_F(TransformDate, ShownUnderTheDateFormat) {
  EXPECT_EQ(Transform(day_, ""), "14-12-2024");
  EXPECT_EQ(Transform(day_, "99-99-9999"), "14-12-2024");
  // An empty date still shows the template's literals; only "@Z" blanks the whole width.
  EXPECT_EQ(Transform(Date(), "99-99-9999"), "  -  -    ");
  EXPECT_EQ(Transform(Date(), "@Z"), "          ");
  EXPECT_EQ(Transform(day_, "@E"), "14/12/2024");
  settings::SetDateFormat("yyyy.mm.dd");
  EXPECT_EQ(Transform(day_, ""), "2024.12.14");
  settings::SetDateFormat("dd-mm-yy");
  // "@E" changes the separators to slashes, while the two-digit year still comes from the date
  // format.
  EXPECT_EQ(Transform(day_, "@E"), "14/12/24");
  EXPECT_EQ(Transform(day_, "99-99-99"), "14-12-24");
}

// "L" gives T or F and "Y" gives Y or N; other characters in the template, such as the brackets,
// are copied as they stand.
TEST(TransformLogical, LettersByTemplate) {
  EXPECT_EQ(Transform(true, ""), "T");
  EXPECT_EQ(Transform(false, ""), "F");
  EXPECT_EQ(Transform(true, "Y"), "Y");
  EXPECT_EQ(Transform(false, "Y"), "N");
  EXPECT_EQ(Transform(true, "L"), "T");
  EXPECT_EQ(Transform(false, "[L]"), "[F]");
}

TEST(TransformValue, DispatchesOnTheType) {
  settings::Restorer restore;
  settings::SetDateFormat("dd-mm-yyyy");
  EXPECT_EQ(Transform(Value("1230"), "@R 99:99"), "12:30");
  EXPECT_EQ(Transform(Value::Memo("abc"), "@!"), "ABC");
  // The template wins over the carried layout: the value has 3 decimals, but the mask's 2 decide.
  EXPECT_EQ(Transform(Value::Number(1234567.891, 12, 3), "@E 9,999,999.99"), "1.234.567,89");
  EXPECT_EQ(Transform(Value(MakeDate(2000, 1, 2)), ""), "02-01-2000");
  EXPECT_EQ(Transform(Value(true), "Y"), "Y");
  // An empty Value gives an empty text, not blanks to the template's width.
  EXPECT_EQ(Transform(Value(), "999"), "");
}

TEST(TransformByName, ArgumentsAndErrors) {
  FunctionRegistry registry;
  RegisterPictureFunctions(registry);
  EXPECT_EQ(registry.Call("TRANSFORM", {Value(1234.5), Value("@E 9,999.99")}), Value("1.234,50"));
  // The name is found in any case, and an empty Value as the picture leaves the text unchanged.
  EXPECT_EQ(registry.Call("Transform", {Value("1230"), Value()}), Value("1230"));
  int errors = 0;
  // The handler answers each error with a substitute, which becomes the result of the call, so the
  // three bad calls below return "?" instead of stopping the test.
  const ErrorHandler previous = SetErrorHandler([&](Error& error) {
    EXPECT_EQ(error.gen_code, GenCode::Argument);
    EXPECT_EQ(error.operation, "TRANSFORM");
    ++errors;
    return ErrorAnswer::Substitute(Value("?"));
  });
  // A picture that isn't text, an array as the value and a call with no arguments are each an
  // argument error.
  EXPECT_EQ(registry.Call("TRANSFORM", {Value(1), Value(2)}), Value("?"));
  EXPECT_EQ(registry.Call("TRANSFORM", {Value::NewArray(1), Value("X")}), Value("?"));
  EXPECT_EQ(registry.Call("TRANSFORM", {}), Value("?"));
  // The handler refers to the local errors counter, so the previous one must be back before this
  // test returns.
  SetErrorHandler(previous);
  EXPECT_EQ(errors, 3);
}

}  // namespace
}  // namespace xb
