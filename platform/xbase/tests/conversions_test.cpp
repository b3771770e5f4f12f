// VALTYPE, EMPTY, CVALTOCHAR, UVALBLANK and DESCEND over every type.
#include "xbase/conversions.h"

#include <gtest/gtest.h>

#include "xbase/registry.h"
#include "xbase/settings.h"

namespace xb {
namespace {

// The smallest concrete block and object: the conversions tested here depend on the type of the
// value alone, so neither needs any behaviour.
struct NoBlock : Block {
  Value Eval(std::span<const Value>) override { return {}; }
};
struct NoObject : Object {
  std::string ClassName() const override { return "TNADA"; }
};

// Day numbers count as Julian day numbers do: 2451545 is 1 January 2000, which ValueToText below
// confirms by its text.
const Date kFirstOf2000 = Date::FromDayNumber(2451545);

class ConversionsTest : public ::testing::Test {
 protected:
  // The expected texts depend on these settings, so each test starts from the same ones: with
  // other decimals 1.5 would not read "1.50".
  ConversionsTest() {
    settings::SetDateFormat("dd-mm-yyyy");
    settings::SetDecimals(2);
    settings::SetFixed(false);
  }
  settings::Restorer restore_;  // made first, so it restores what the constructor changed
};

TEST_F(ConversionsTest, EmptyPerType) {
  struct Case {
    Value value;
    bool empty;
  };
  // Blanks, tabs and line ends count as empty, but another control character does not. 0.001 is
  // not empty although it would show as 0.00 with two decimals, and an array holding a single NIL
  // is not empty because it has an element.
  const Case cases[] = {
      {Value(), true},
      {Value(""), true},
      {Value(" \t\r\n "), true},
      {Value("  x "), false},
      {Value("\x01"), false},
      {Value::Memo(""), true},
      {Value::Memo("a"), false},
      {Value(0), true},
      {Value(-0.0), true},
      {Value::Number(0, 10, 2), true},
      {Value(0.001), false},
      {Value(Date()), true},
      {Value(kFirstOf2000), false},
      {Value(false), true},
      {Value(true), false},
      {Value::NewArray(), true},
      {Value::ArrayOf({Value()}), false},
      {Value(std::make_shared<NoBlock>()), false},
      {Value(std::make_shared<NoObject>()), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Empty(c.value), c.empty) << c.value.TypeLetter() << " " << CValToChar(c.value);
  }
}

TEST_F(ConversionsTest, ValueToText) {
  struct Case {
    Value value;
    const char* text;
  };
  const Case cases[] = {
      {Value("  as is  "), "  as is  "},
      {Value::Memo("memo"), "memo"},
      {Value(5), "5"},
      {Value(-5), "-5"},
      {Value(1.5), "1.50"},                   // computed: SET DECIMALS
      {Value::Number(12.5, 10, 2), "12.50"},  // a field N(10,2)
      {Value::Number(7, 5, 0), "7"},
      {Value(kFirstOf2000), "01-01-2000"},
      {Value(true), ".T."},
      {Value(false), ".F."},
      {Value(), "NIL"},
      {Value::NewArray(), "Array"},
      {Value(std::make_shared<NoBlock>()), "Block"},
      {Value(std::make_shared<NoObject>()), "Object"},
  };
  for (const Case& c : cases) EXPECT_EQ(CValToChar(c.value), c.text) << c.value.TypeLetter();
  // The format dd-mm-yyyy is ten characters long, hence ten blanks.
  EXPECT_EQ(CValToChar(Value(Date())), "          ");  // blanks as long as the format
}

TEST_F(ConversionsTest, BlankOfTheSameType) {
  // A text gives blanks of its own length, three here, whereas a memo below gives an empty memo
  // whatever its length.
  const Value text_blank = UValBlank(Value("abc"));
  EXPECT_TRUE(text_blank == Value("   "));
  EXPECT_TRUE(UValBlank(Value::Memo("long memo")).IsMemo());
  EXPECT_EQ(UValBlank(Value::Memo("long memo")).AsText(), "");
  const Value number_blank = UValBlank(Value::Number(12.5, 10, 2));
  EXPECT_EQ(number_blank.AsNumber(), 0);
  EXPECT_EQ(number_blank.NumberWidth(), 10);  // Str of a blank field still fills the field
  EXPECT_EQ(number_blank.NumberDecimals(), 2);
  EXPECT_TRUE(UValBlank(Value(kFirstOf2000)) == Value(Date()));
  EXPECT_TRUE(UValBlank(Value(true)) == Value(false));
  const Value array = Value::ArrayOf({1});
  // The blank is a new array. Emptying the one passed in would also change it for its other
  // holders, which the size check below rules out.
  const Value array_blank = UValBlank(array);
  EXPECT_TRUE(array_blank.IsArray());
  EXPECT_TRUE(array_blank.AsArray()->empty());
  EXPECT_EQ(array.AsArray()->size(), 1u);  // the original untouched
  EXPECT_TRUE(UValBlank(Value()).IsNil());
  // A block has no blank form, so the result is NIL and not a value of the same type.
  EXPECT_TRUE(UValBlank(Value(std::make_shared<NoBlock>())).IsNil());
}

TEST_F(ConversionsTest, DescendReversesTheOrderOfTexts) {
  // Under ESWIN the descended digits would not sort in reverse; the fixture's restorer puts the
  // collation back afterwards.
  settings::SetCollationName("EN");  // index keys of DESCEND compare byte by byte
  const char* ascending[] = {"", "19991231", "20000101", "20000102", "2001"};
  for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
    const Value a = Descend(Value(ascending[i]));
    const Value b = Descend(Value(ascending[i + 1]));
    if (*ascending[i] == '\0') continue;  // "" stays "" (and sorts first either way)
    // "19991231" and "20000101" differ in the first digit: '1' becomes 0xCF and '2' becomes 0xCE,
    // so the earlier date now compares as greater.
    EXPECT_GT(CompareText(a.AsText(), b.AsText(), true), 0) << ascending[i];
  }
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end.
  const Value d = Descend(Value(std::string("\x00\x01\x80\xFF", 4)));
  EXPECT_EQ(d.AsText(), std::string("\x00\xFF\x80\x01", 4));  // byte 0 stays 0
  // Each byte b other than 0 becomes 256 - b: 0x01 gives 0xFF, and 0x80 gives itself. Doing it
  // twice therefore returns the original text.
  EXPECT_TRUE(Descend(d) == Value(std::string("\x00\x01\x80\xFF", 4)));
}

TEST_F(ConversionsTest, DescendOfOtherTypes) {
  // A number is negated and keeps its decimals, so the greatest value sorts first.
  const Value n = Descend(Value::Number(12.5, 10, 2));
  EXPECT_EQ(n.AsNumber(), -12.5);
  EXPECT_EQ(n.NumberDecimals(), 2);
  const Value later = Descend(Value(kFirstOf2000 + 1));
  const Value earlier = Descend(Value(kFirstOf2000));
  // A date comes back as a number, not as a date; this must hold before AsNumber is used on it.
  // The later day gives the smaller number.
  ASSERT_TRUE(later.IsNumber());
  EXPECT_LT(later.AsNumber(), earlier.AsNumber());
  EXPECT_EQ(Descend(Value(Date())).AsNumber(), 0);
  EXPECT_TRUE(Descend(Value(true)) == Value(false));
  EXPECT_TRUE(Descend(Value()).IsNil());
}

TEST_F(ConversionsTest, ByName) {
  // A registry of its own holds just what the next line registers, so the names are found without
  // help from any other setup.
  FunctionRegistry registry;
  RegisterConversionFunctions(registry);
  EXPECT_TRUE(registry.Call("VALTYPE", {Value::Memo("x")}) == Value("M"));
  // With no argument at all, VALTYPE answers "U", the letter for an undefined value, and raises no
  // error.
  EXPECT_TRUE(registry.Call("VALTYPE", {}) == Value("U"));
  EXPECT_TRUE(registry.Call("EMPTY", {Value("  ")}) == Value(true));
  EXPECT_TRUE(registry.Call("CVALTOCHAR", {Value(true)}) == Value(".T."));
  EXPECT_TRUE(registry.Call("UVALBLANK", {Value("ab")}) == Value("  "));
  EXPECT_TRUE(registry.Call("DESCEND", {Value(3)}) == Value(-3));
}

}  // namespace
}  // namespace xb
