// The picture-aware edit buffer, driven by key sequences as an edit field sends them: typed
// characters refused where the template does not allow them, literals skipped, insert and
// overwrite, cursor keys, backspace over literals, numbers cleared by their first key and aligned
// by the decimal point, and the value read back for each type.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "xbase/date_functions.h"
#include "xbase/edit_buffer.h"
#include "xbase/picture.h"
#include "xbase/settings.h"

namespace xb {
namespace {

// Runs a key script on the buffer: plain characters are typed (by the insert mode), and
// {Left} {Right} {Home} {End} {WordLeft} {WordRight} {Del} {Bs} {Ins} {ClearEnd} {Dec} are keys.
// Answers how many typed characters were refused.
int Keys(EditBuffer& buffer, std::string_view script) {
  int refused = 0;
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '{') {
      refused += buffer.Type(script[i]) ? 0 : 1;
      continue;
    }
    const size_t close = script.find('}', i);
    const std::string_view key = script.substr(i + 1, close - i - 1);
    i = close;
    if (key == "Left")
      buffer.Left();
    else if (key == "Right")
      buffer.Right();
    else if (key == "Home")
      buffer.Home();
    else if (key == "End")
      buffer.End();
    else if (key == "WordLeft")
      buffer.WordLeft();
    else if (key == "WordRight")
      buffer.WordRight();
    else if (key == "Del")
      buffer.Delete();
    else if (key == "Bs")
      buffer.Backspace();
    else if (key == "Ins")
      buffer.SetInsertMode(!buffer.InsertMode());
    else if (key == "ClearEnd")
      buffer.ClearToEnd();
    else if (key == "Dec")
      buffer.ToDecimalPosition();
    else
      ADD_FAILURE() << "unknown key " << key;
  }
  return refused;
}

class EditBufferTest : public testing::Test {
 protected:
  EditBufferTest() {
    settings::SetCollationName("ESWIN");
    settings::SetDateFormat("dd-mm-yyyy");
    settings::SetEpoch(1950);
  }
  settings::Restorer restore_;
};

// One edit: the value and picture, the keys, then what the buffer shows, where the cursor is,
// the value read back and how many typed characters were refused.
struct KeyCase {
  Value value;
  const char* picture;
  const char* keys;
  const char* text;
  size_t position;
  Value result;
  int refused;
};

class EditKeys : public EditBufferTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeys, GiveTextCursorAndValue) {
  const KeyCase& c = GetParam();
  EditBuffer buffer(c.value, c.picture);
  buffer.SetFocus();
  EXPECT_EQ(Keys(buffer, c.keys), c.refused);
  EXPECT_EQ(buffer.Text(), c.text);
  EXPECT_EQ(buffer.Position(), c.position);
  const Value result = buffer.GetValue();
  EXPECT_TRUE(ExactlyEqual(result, c.result))
      << "read back " << Transform(result, "") << ", expected " << Transform(c.result, "");
}

INSTANTIATE_TEST_SUITE_P(
    Text, EditKeys,
    testing::Values(
        // Overwrite is the default; the cursor moves on.
        KeyCase{Value("abc  "), "", "x", "xbc  ", 1, Value("xbc  "), 0},
        // @! and ! upper-case what is typed, by the Spanish collation.
        KeyCase{Value("     "), "@!", "ñu", "ÑU   ", 2, Value("ÑU   "), 0},
        KeyCase{Value("   "), "!XX", "ab", "Ab ", 2, Value("Ab "), 0},
        // Literals are skipped; @R keeps them out of the value.
        KeyCase{Value("    "), "@R 99:99", "1230", "12:30", 4, Value("1230"), 0},
        KeyCase{Value("    "), "@R 99:99", "1a2", "12:  ", 3, Value("12  "), 1},
        KeyCase{Value("1230"), "@R 99:99", "{Right}{Right}{Bs}", "13:0 ", 1, Value("130 "), 0},
        KeyCase{Value("1230"), "@R 99:99", "{Right}{Right}{Right}{Left}", "12:30", 3, Value("1230"),
                0},
        // Without @R a literal stands in the value.
        KeyCase{Value("AB-CD"), "XX-XX", "{End}", "AB-CD", 4, Value("AB-CD"), 0},
        // Template characters refuse what they do not allow.
        KeyCase{Value("    "), "A9N#", "1a", "a   ", 1, Value("a   "), 1},
        KeyCase{Value("    "), "A9N#", "a1b ", "a1b ", 3, Value("a1b "), 0},
        KeyCase{Value("    "), "A9N#", "ax", "a   ", 1, Value("a   "), 1},
        // Insert shifts the rest right (the last character falls off); overwrite replaces.
        KeyCase{Value("abcd"), "", "{Right}{Ins}z", "azbc", 2, Value("azbc"), 0},
        KeyCase{Value("abcd"), "", "{Right}z", "azcd", 2, Value("azcd"), 0},
        KeyCase{Value("ab:cd"), "XX:XX", "{Ins}z", "za:bc", 1, Value("za:bc"), 0},
        // Delete, backspace, clear to the end.
        KeyCase{Value("abcd"), "", "{Right}{Del}", "acd ", 1, Value("acd "), 0},
        KeyCase{Value("abcd"), "", "{Bs}", "abcd", 0, Value("abcd"), 0},
        KeyCase{Value("abcd"), "", "{End}{Bs}", "abd ", 2, Value("abd "), 0},
        KeyCase{Value("abcd"), "", "{Right}{ClearEnd}", "a   ", 1, Value("a   "), 0},
        // Home and End (after the last non-blank character).
        KeyCase{Value("ab  "), "", "{End}", "ab  ", 2, Value("ab  "), 0},
        KeyCase{Value("ab  "), "", "{End}{Home}", "ab  ", 0, Value("ab  "), 0},
        KeyCase{Value("abcd"), "", "{End}", "abcd", 3, Value("abcd"), 0},
        // Words.
        KeyCase{Value("one two three"), "", "{WordRight}", "one two three", 4,
                Value("one two three"), 0},
        KeyCase{Value("one two three"), "", "{WordRight}{WordRight}{WordLeft}", "one two three", 4,
                Value("one two three"), 0},
        KeyCase{Value("one two three"), "", "{End}{WordLeft}{WordLeft}", "one two three", 4,
                Value("one two three"), 0},
        // @K: the first key clears the field.
        KeyCase{Value("hello"), "@K XXXXX", "a", "a    ", 1, Value("a    "), 0},
        KeyCase{Value("hello"), "@K XXXXX", "{Right}a", "hallo", 2, Value("hallo"), 0},
        // Characters of the value beyond a shorter template are kept.
        KeyCase{Value("abcdef"), "XXX", "z", "zbc", 1, Value("zbcdef"), 0}));

INSTANTIATE_TEST_SUITE_P(
    Number, EditKeys,
    testing::Values(
        // The first key clears the field; digits come as typed.
        KeyCase{Value(12.5), "999.99", "7", "7  .  ", 1, Value(7.0), 0},
        KeyCase{Value(12.5), "999.99", "75", "75 .  ", 2, Value(75.0), 0},
        // "." and "," align the integer part and go to the decimals.
        KeyCase{Value(12.5), "999.99", "7.", "  7.00", 4, Value(7.0), 0},
        KeyCase{Value(12.5), "999.99", "7,5", "  7.50", 5, Value(7.5), 0},
        KeyCase{Value(12.5), "999.99", ".", " 12.50", 4, Value(12.5), 0},
        KeyCase{Value(12.5), "999.99", "{Dec}3", " 12.30", 5, Value(12.3), 0},
        // European pictures: "," is the decimal point on screen, digits skip the separators.
        KeyCase{Value(1234.5), "@E 9,999.99", "", "1.234,50", 0, Value(1234.5), 0},
        KeyCase{Value(1234.5), "@E 9,999.99", "56", "5 6  ,  ", 3, Value(56.0), 0},
        KeyCase{Value(1234.5), "@E 9,999.99", "56,", "   56,00", 6, Value(56.0), 0},
        KeyCase{Value(1234.5), "@E 9,999.99", "5678,9", "5.678,90", 7, Value(5678.9), 0},
        // A sign typed in a digit position makes the number negative.
        KeyCase{Value(12.5), "999.99", "-5.", " -5.00", 4, Value(-5.0), 0},
        KeyCase{Value(12.5), "999.99", "-.5", " -0.50", 5, Value(-0.5), 0},
        // A cursor move first keeps the value: digits overwrite.
        KeyCase{Value(12.5), "999.99", "{Right}3", " 32.50", 2, Value(32.5), 0},
        // Insert stays in its section: the decimals do not flow into the integer part.
        KeyCase{Value(12.34), "999.99", ".{Ins}9", " 12.93", 5, Value(12.93), 0},
        KeyCase{Value(12.34), "999.99", "{Right}{Del}", " 2 .34", 1, Value(2.34), 0},
        // Backspace from the first decimal deletes the units.
        KeyCase{Value(12.34), "999.99", ".{Bs}", " 1 .34", 2, Value(1.34), 0},
        // Without a template the number's own width and decimals make one.
        KeyCase{Value::Number(3.5, 8, 2), "", "", "    3.50", 0, Value(3.5), 0},
        KeyCase{Value::Number(3.5, 8, 2), "", "42.", "   42.00", 6, Value(42.0), 0},
        // @Z: a zero shows blank while edited too.
        KeyCase{Value(0.0), "@Z 999.99", "", "   .  ", 0, Value(0.0), 0},
        KeyCase{Value(0.0), "@Z 999.99", "4", "4  .  ", 1, Value(4.0), 0}));

TEST_F(EditBufferTest, FullWhenTheLastPositionIsTyped) {
  EditBuffer buffer = EditBuffer::ForText("  ", "XX");
  buffer.SetFocus();
  EXPECT_TRUE(buffer.Type('a'));
  EXPECT_FALSE(buffer.Full());
  EXPECT_TRUE(buffer.Type('b'));
  EXPECT_TRUE(buffer.Full());
  EXPECT_EQ(buffer.Position(), 1u);
  buffer.Left();
  EXPECT_FALSE(buffer.Full());
}

TEST_F(EditBufferTest, RejectedTellsAboutTheLastCharacter) {
  EditBuffer buffer = EditBuffer::ForText("  ", "99");
  buffer.SetFocus();
  EXPECT_FALSE(buffer.Type('x'));
  EXPECT_TRUE(buffer.Rejected());
  EXPECT_FALSE(buffer.Changed());
  EXPECT_TRUE(buffer.Type('7'));
  EXPECT_FALSE(buffer.Rejected());
  EXPECT_TRUE(buffer.Changed());
}

TEST_F(EditBufferTest, UnchangedTextGivesTheValueBackExactly) {
  EditBuffer buffer = EditBuffer::ForText("ñandú", "@!");
  EXPECT_EQ(buffer.Text(), "ÑANDÚ");
  buffer.SetFocus();
  buffer.Right();
  buffer.KillFocus();
  EXPECT_FALSE(buffer.Changed());
  EXPECT_EQ(buffer.TextValue(), "ñandú");
}

TEST_F(EditBufferTest, SetTextTakesTheWindowText) {
  EditBuffer buffer = EditBuffer::ForText("1230", "@R 99:99");
  buffer.SetText("09:15");
  EXPECT_TRUE(buffer.HasFocus());
  EXPECT_EQ(buffer.Text(), "09:15");
  EXPECT_EQ(buffer.TextValue(), "0915");
  buffer.SetText("7");
  EXPECT_EQ(buffer.Text(), "7 :  ");
}

TEST_F(EditBufferTest, MemoKeepsItsType) {
  EditBuffer buffer(Value::Memo("abc"), "");
  EXPECT_EQ(buffer.TypeLetter(), 'M');
  buffer.Type('x');
  EXPECT_TRUE(buffer.GetValue().IsMemo());
  EXPECT_EQ(buffer.TextValue(), "xbc");
  EXPECT_EQ(EditBuffer(Value(), "").TypeLetter(), 'C');
}

TEST_F(EditBufferTest, NumberWithoutDecimalsRefusesThePoint) {
  EditBuffer buffer = EditBuffer::ForNumber(5, "999");
  buffer.SetFocus();
  EXPECT_FALSE(buffer.Type('.'));
  EXPECT_TRUE(buffer.Rejected());
  EXPECT_EQ(buffer.DecimalPosition(), EditBuffer::kNoPosition);
  EXPECT_FALSE(buffer.Type('x'));
  EXPECT_EQ(buffer.Text(), "  5");
}

TEST_F(EditBufferTest, NumberIsRightAlignedWhenTheFocusGoes) {
  EditBuffer buffer = EditBuffer::ForNumber(12.5, "@B 999.99", NumberLayout{6, 2});
  EXPECT_EQ(buffer.Text(), "12.50 ");  // display form: left-justified
  buffer.SetFocus();
  EXPECT_EQ(buffer.Text(), " 12.50");  // edit form: aligned on the template
  EXPECT_EQ(buffer.DecimalPosition(), 3u);
  Keys(buffer, "8");
  EXPECT_EQ(buffer.Text(), "8  .  ");
  buffer.KillFocus();
  EXPECT_TRUE(buffer.Changed());
  EXPECT_EQ(buffer.Text(), "8.00  ");
  const Value value = buffer.GetValue();
  EXPECT_EQ(value.AsNumber(), 8);
  EXPECT_EQ(value.NumberWidth(), 6);  // the field's layout stays
  EXPECT_EQ(value.NumberDecimals(), 2);
}

TEST_F(EditBufferTest, OverflowingOrRoundedNumbersAreNotReplacedByTheirDisplay) {
  EditBuffer overflow = EditBuffer::ForNumber(12345, "999");
  overflow.SetFocus();
  EXPECT_EQ(overflow.Text(), "***");
  overflow.Home();
  overflow.KillFocus();
  EXPECT_EQ(overflow.NumberValue(), 12345);

  EditBuffer rounded = EditBuffer::ForNumber(1.005, "9.99");
  rounded.SetFocus();
  EXPECT_EQ(rounded.Text(), "1.01");
  rounded.ToDecimalPosition();
  rounded.KillFocus();
  EXPECT_EQ(rounded.NumberValue(), 1.005);
}

TEST_F(EditBufferTest, ComputedNumberTakesTheTemplateDecimals) {
  EditBuffer buffer(Value(2.5), "9999.999");
  Keys(buffer, "1.25");
  const Value value = buffer.GetValue();
  EXPECT_EQ(value.AsNumber(), 1.25);
  EXPECT_EQ(value.NumberDecimals(), 3);
}

TEST_F(EditBufferTest, DateTypedOverItsTemplate) {
  EditBuffer buffer = EditBuffer::ForDate(MakeDate(2024, 12, 14), "99-99-9999");
  EXPECT_EQ(buffer.Text(), "14-12-2024");
  buffer.SetFocus();
  EXPECT_EQ(Keys(buffer, "01a012025"), 1);
  EXPECT_EQ(buffer.Text(), "01-01-2025");
  EXPECT_TRUE(buffer.Full());
  EXPECT_FALSE(buffer.BadDate());
  EXPECT_EQ(buffer.DateValue(), MakeDate(2025, 1, 1));
  buffer.KillFocus();
  EXPECT_EQ(buffer.Text(), "01-01-2025");
  EXPECT_EQ(buffer.DateValue(), MakeDate(2025, 1, 1));
}

TEST_F(EditBufferTest, BadDateStaysForTheUserToCorrect) {
  EditBuffer buffer = EditBuffer::ForDate(MakeDate(2024, 12, 14), "99-99-9999");
  buffer.SetFocus();
  Keys(buffer, "31022024");
  EXPECT_TRUE(buffer.BadDate());
  EXPECT_TRUE(buffer.DateValue().IsEmpty());
  buffer.KillFocus();
  EXPECT_EQ(buffer.Text(), "31-02-2024");
  EXPECT_EQ(buffer.Position(), 0u);
  buffer.SetFocus();
  EXPECT_EQ(buffer.Text(), "31-02-2024");
  Keys(buffer, "28");
  EXPECT_FALSE(buffer.BadDate());
  EXPECT_EQ(buffer.DateValue(), MakeDate(2024, 2, 28));
}

TEST_F(EditBufferTest, EmptyDateIsBlankNotBad) {
  EditBuffer buffer = EditBuffer::ForDate(Date(), "");
  EXPECT_EQ(buffer.Mask(), "99-99-9999");
  EXPECT_EQ(buffer.Text(), "  -  -    ");
  buffer.SetFocus();
  EXPECT_FALSE(buffer.BadDate());
  Keys(buffer, "0503");
  EXPECT_TRUE(buffer.BadDate());  // no year yet
  Keys(buffer, "12");
  EXPECT_EQ(buffer.DateValue(), MakeDate(2012, 3, 5));  // two-digit year after epoch 1950
}

TEST_F(EditBufferTest, DefaultDateTemplateFollowsTheFormat) {
  settings::SetDateFormat("yyyy.mm.dd");
  EditBuffer buffer = EditBuffer::ForDate(MakeDate(2000, 1, 2), "");
  EXPECT_EQ(buffer.Mask(), "9999.99.99");
  EXPECT_EQ(buffer.Text(), "2000.01.02");
  Keys(buffer, "{Right}{Right}{Right}1{Bs}");
  EXPECT_EQ(buffer.Position(), 3u);
}

TEST_F(EditBufferTest, LogicalTakesItsLetters) {
  EditBuffer logical = EditBuffer::ForLogical(false, "");
  EXPECT_EQ(logical.Text(), "F");
  EXPECT_TRUE(logical.Type('y'));
  EXPECT_EQ(logical.Text(), "T");
  EXPECT_TRUE(logical.LogicalValue());
  EXPECT_FALSE(logical.Type('x'));

  EditBuffer yes_no = EditBuffer::ForLogical(true, "Y");
  EXPECT_EQ(yes_no.Text(), "Y");
  EXPECT_FALSE(yes_no.Type('t'));
  EXPECT_TRUE(yes_no.Type('n'));
  EXPECT_EQ(yes_no.Text(), "N");
  EXPECT_FALSE(yes_no.LogicalValue());
}

TEST_F(EditBufferTest, AssignStartsOver) {
  EditBuffer buffer = EditBuffer::ForText("abc", "");
  buffer.SetFocus();
  Keys(buffer, "x");
  buffer.Assign(Value("def"));
  EXPECT_FALSE(buffer.Changed());
  EXPECT_EQ(buffer.Text(), "def");
  EXPECT_EQ(buffer.Position(), 0u);
  EXPECT_EQ(buffer.OriginalValue(), Value("def"));
  EXPECT_EQ(buffer.TextValue(), "def");
}

}  // namespace
}  // namespace xb
