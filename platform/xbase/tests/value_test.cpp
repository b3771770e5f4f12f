// xb::Value: types, accessors, reference semantics and comparison under SET EXACT and collation.
#include "xbase/value.h"

#include <gtest/gtest.h>

#include "xbase/settings.h"

namespace xb {
namespace {

// Checks how a Value reports its type, gives back its content, shares arrays and compares with
// others. Equal and Compare follow SET EXACT for texts, and Compare also follows the collation;
// operator== gives the same answers under either EXACT setting, and SortOrder ranks values of
// different types in one sequence. The settings are shared state that the tests change, so the
// fixture constructs its Restorer before each test body, and tests that depend on a setting select
// it themselves.
class ValueTest : public ::testing::Test {
 protected:
  settings::Restorer restore_;
};

TEST_F(ValueTest, TypeLettersAsValtypeGivesThem) {
  struct Case {
    Value value;
    char letter;
  };
  // Minimal subclasses that exist so a non-null Block and Object can be held; Eval and ClassName
  // are not called here.
  struct NoBlock : Block {
    Value Eval(std::span<const Value>) override { return {}; }
  };
  struct NoObject : Object {
    std::string ClassName() const override { return "TNADA"; }
  };
  // An empty text or an empty date keeps its type letter; only a missing value or a null reference
  // becomes 'U'.
  const Case cases[] = {
      {Value(), 'U'},
      {Value("abc"), 'C'},
      {Value(std::string()), 'C'},
      {Value(1.5), 'N'},
      {Value(7), 'N'},
      {Value(Date::FromDayNumber(2451545)), 'D'},
      {Value(Date()), 'D'},
      {Value(false), 'L'},
      {Value::Memo("memo"), 'M'},
      {Value::NewArray(), 'A'},
      {Value(std::make_shared<NoBlock>()), 'B'},
      {Value(std::make_shared<NoObject>()), 'O'},
      {Value(ArrayPtr()), 'U'},  // a null reference is NIL
      {Value(nullptr), 'U'},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.TypeLetter(), c.letter);
}

TEST_F(ValueTest, NumbersCarryWidthAndDecimals) {
  const Value field = Value::Number(12.5, 10, 2);
  EXPECT_EQ(field.AsNumber(), 12.5);
  EXPECT_EQ(field.NumberWidth(), 10);
  EXPECT_EQ(field.NumberDecimals(), 2);

  // A number made from a plain double has no layout of its own and reports the two "none"
  // constants.
  const Value computed(12.5);
  EXPECT_EQ(computed.NumberWidth(), Value::kNoWidth);
  EXPECT_EQ(computed.NumberDecimals(), Value::kNoDecimals);

  // Integers are known to have no fraction, so they report 0 decimals where a double reports
  // kNoDecimals.
  const Value integer(int64_t{42});
  EXPECT_EQ(integer.NumberDecimals(), 0);
  EXPECT_EQ(Value(size_t{3}).AsNumber(), 3.0);

  // A copy keeps the layout.
  const Value copy = field;
  EXPECT_EQ(copy.NumberWidth(), 10);
  EXPECT_EQ(copy.NumberDecimals(), 2);
}

// The memo flag shows in IsMemo and the type letter but plays no part in equality: a memo and a
// plain text with the same bytes are equal both ways.
TEST_F(ValueTest, MemoIsTextFlaggedAsMemo) {
  const Value memo = Value::Memo("notas");
  EXPECT_TRUE(memo.IsText());
  EXPECT_TRUE(memo.IsMemo());
  EXPECT_EQ(memo.AsText(), "notas");
  EXPECT_FALSE(Value("notas").IsMemo());
  EXPECT_TRUE(Equal(memo, Value("notas")));
  EXPECT_TRUE(ExactlyEqual(memo, Value("notas")));
}

TEST_F(ValueTest, WrongAccessorThrowsInsteadOfReadingGarbage) {
  EXPECT_THROW((void)Value("1").AsNumber(), std::bad_variant_access);
  EXPECT_THROW((void)Value(1).AsText(), std::bad_variant_access);
  EXPECT_EQ(Value(1).TextOr("x"), "x");
  // The fallback is used whenever the type differs, with no conversion: the text "1" gives 9, not
  // 1.
  EXPECT_EQ(Value("1").NumberOr(9), 9);
}

TEST_F(ValueTest, ArraysAreSharedReferences) {
  Value a = Value::ArrayOf({1, "dos"});
  Value b = a;  // the same array
  // Pushing through b must show in a, since copying a Value copies the reference and not the
  // elements.
  b.AsArray()->push_back(Value(3));
  ASSERT_EQ(a.AsArray()->size(), 3u);
  EXPECT_TRUE(ExactlyEqual(a, b));

  const Value c = Value::ArrayOf({1, "dos", 3});  // equal contents, another array
  // Arrays are compared by identity, so equal elements in another array do not make them equal.
  EXPECT_FALSE(ExactlyEqual(a, c));
  EXPECT_FALSE(Equal(a, c));
  // Unordered makes <, > and == against 0 all false, so callers must not take "not less" to mean
  // "greater or equal".
  EXPECT_EQ(Compare(a, c), std::partial_ordering::unordered);

  // Nested and mixed: the inner array is shared as well.
  Value outer = Value::ArrayOf({a, Value(Date()), Value()});
  (*outer.AsArray())[0].AsArray()->clear();
  // Clearing the array through outer empties a as well, and b with it, because all three hold the
  // same one.
  EXPECT_TRUE(a.AsArray()->empty());
}

// The left text is cut to the length of the right one before comparing, so the order of the
// operands matters: "abc" = "ab" holds, "ab" = "abc" does not, and an empty right side matches any
// text.
TEST_F(ValueTest, TextEqualityUnderExactOffComparesOverTheRightHandLength) {
  settings::SetExact(false);
  struct Case {
    const char* left;
    const char* right;
    bool equal;
  };
  const Case cases[] = {
      {"abc", "abc", true},  {"abc", "ab", true}, {"ab", "abc", false},  {"abc", "", true},
      {"", "", true},        {"", "a", false},    {"abc ", "abc", true}, {"abc", "abc ", false},
      {"ABC", "abc", false}, {"a", "b", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Equal(Value(c.left), Value(c.right)), c.equal) << c.left << " = " << c.right;
  }
}

TEST_F(ValueTest, TextEqualityUnderExactOnIgnoresOnlyTrailingBlanks) {
  settings::SetExact(true);
  struct Case {
    const char* left;
    const char* right;
    bool equal;
  };
  // Trailing blanks are ignored on either side, so "" equals two blanks, while a leading blank
  // still counts.
  const Case cases[] = {
      {"abc", "abc", true}, {"abc", "ab", false}, {"ab", "abc", false},   {"abc", "", false},
      {"", "", true},       {"", "  ", true},     {"abc  ", "abc", true}, {" abc", "abc", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Equal(Value(c.left), Value(c.right)), c.equal) << c.left << " = " << c.right;
  }
}

TEST_F(ValueTest, DoubleEqualsIsExactWhateverTheSetting) {
  for (bool exact : {false, true}) {
    settings::SetExact(exact);
    EXPECT_TRUE(Value("abc") == Value("abc"));
    EXPECT_FALSE(Value("abc") == Value("ab"));
    EXPECT_FALSE(Value("abc") == Value(""));
    EXPECT_FALSE(Value("abc ") == Value("abc"));         // trailing blanks count
    // Width and decimals do not take part: 1.0 without a layout equals 1 stored as 10 wide with 2
    // decimals.
    EXPECT_TRUE(Value(1.0) == Value::Number(1, 10, 2));  // numbers by value only
    EXPECT_FALSE(Value(1) == Value("1"));
    EXPECT_TRUE(Value() == Value());
    EXPECT_FALSE(Value() == Value(false));
  }
}

// The order uses the same cut to the right-hand length, so swapping operands need not reverse the
// answer: "x" against "" is equal, but "" against "x" is less. Compare under this setting is
// therefore unfit as a sorting predicate.
TEST_F(ValueTest, RelationalOrderOfTextsUnderExactOff) {
  settings::SetExact(false);
  EXPECT_TRUE(Compare(Value("abc"), Value("ab")) == 0);  // equal over "ab"
  EXPECT_TRUE(Compare(Value("ab"), Value("abc")) < 0);
  EXPECT_TRUE(Compare(Value("abd"), Value("abc")) > 0);
  EXPECT_TRUE(Compare(Value("x"), Value("")) == 0);
  EXPECT_TRUE(Compare(Value(""), Value("x")) < 0);
}

TEST_F(ValueTest, TextOrderFollowsTheSelectedCollation) {
  settings::SetExact(true);
  // "Ñ" (0xD1) comes after "N" and before "O" under ESWIN; in byte order it follows "Z".
  const Value enye("ÑA");
  // Asserted because the order checks that follow mean nothing unless the collation was really
  // selected.
  ASSERT_TRUE(settings::SetCollationName("ESWIN"));
  EXPECT_TRUE(Compare(enye, Value("OA")) < 0);
  EXPECT_TRUE(Compare(enye, Value("NZ")) > 0);
  ASSERT_TRUE(settings::SetCollationName("EN"));
  // Bytes compare as unsigned: 0xD1 is above "Z" (0x5A), whereas as a signed char it would be
  // negative and come first.
  EXPECT_TRUE(Compare(enye, Value("ZA")) > 0);
}

TEST_F(ValueTest, OtherTypesCompareByValue) {
  const Date d1 = Date::FromDayNumber(2451545);
  EXPECT_TRUE(Compare(Value(Date()), Value(d1)) < 0);  // the empty date is less than every date
  EXPECT_TRUE(Compare(Value(d1 + 1), Value(d1)) > 0);
  EXPECT_TRUE(Compare(Value(-2.5), Value(1)) < 0);
  EXPECT_TRUE(Compare(Value(0.0), Value(-0.0)) == 0);
  EXPECT_TRUE(Compare(Value(false), Value(true)) < 0);
  // Two NILs compare as equal, not as unordered.
  EXPECT_TRUE(Compare(Value(), Value()) == 0);
}

TEST_F(ValueTest, DifferentTypesHaveNoOrderAndAreNotEqual) {
  const Value values[] = {Value(),       Value("1"),  Value(1),
                          Value(Date()), Value(true), Value::NewArray()};
  for (const Value& a : values) {
    for (const Value& b : values) {
      // Skips a value against itself by address; the other pairs are tried in both directions.
      if (&a == &b) continue;
      EXPECT_EQ(Compare(a, b), std::partial_ordering::unordered)
          << a.TypeLetter() << b.TypeLetter();
      EXPECT_FALSE(Equal(a, b));
      EXPECT_FALSE(a == b);
    }
  }
}

TEST_F(ValueTest, SortOrderIsTotalAcrossTypes) {
  settings::SetCollationName("ESWIN");
  // Listed in ascending order, so the index of a value is its rank: NIL, logicals, numbers, dates,
  // then texts. "ab" and "abc" must be told apart here, although Compare finds "abc" equal to "ab"
  // with EXACT off.
  const Value ordered[] = {Value(),
                           Value(false),
                           Value(true),
                           Value(-1),
                           Value(2.5),
                           Value(Date()),
                           Value(Date::FromDayNumber(10)),
                           Value(""),
                           Value("ab"),
                           Value("abc"),
                           Value("n"),
                           Value("ñ"),
                           Value("o")};
  const size_t n = std::size(ordered);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      // Each pair is checked both ways and against itself: "ab" (8) against "abc" (9) must give
      // -1, the reverse 1, and equal indexes 0.
      const int expected = i < j ? -1 : i > j ? 1 : 0;
      EXPECT_EQ(SortOrder(ordered[i], ordered[j]), expected) << i << " vs " << j;
    }
  }
}

}  // namespace
}  // namespace xb
