// The edit field's key state machine over the picture buffer, without a window.
#include "window/edit_field.h"

#include <gtest/gtest.h>

#include "edit_test_support.h"
#include "xbase/date_functions.h"
#include "xbase/settings.h"

namespace {

using window::EditCharResult;
using window::EditField;
using window::EditSelection;

// Sets the two process-wide settings that the expected texts depend on: the date order, which
// makes "31012012" the 31st of January, and the insert mode, which is off before and after each
// test so that no test inherits it.
class EditFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xb::settings::SetDateFormat("dd-mm-yyyy");
    window::SetInsertMode(false);
  }
  void TearDown() override { window::SetInsertMode(false); }

  // Runs the key script on a focused field; answers the result of the last character typed.
  static EditCharResult Run(EditField& field, std::string_view keys) {
    // Results of EditKey are dropped, so a script of named keys alone answers Taken. Run can be
    // repeated on one field to continue typing: "12" and then "3" in separate runs give 123, so
    // focusing the buffer again does not send the cursor back.
    EditCharResult last = EditCharResult::Taken;
    field.buffer().SetFocus();
    for (const edit_test::KeyStep& step : edit_test::ParseKeys(keys)) {
      // Insert is not passed to the field. It flips the shared mode, which later characters then
      // follow.
      if (step.nKey == VK_INSERT) {
        window::SetInsertMode(!window::GetInsertMode());
      } else if (step.nKey != 0) {
        field.EditKey(step.nKey, false, {}, false);
      } else {
        last = field.TypeChar(step.c, {});
      }
    }
    return last;
  }

  xb::settings::Restorer restore_;
};

struct TypingCase {
  const char* name;
  const char* picture;
  xb::Value value;
  const char* keys;
  const char* text;      // the buffer's text after the keys
  const char* expected;  // the value read back (edit_test::Describe); nullptr: not checked
};

// Each case starts from a fresh buffer and compares the text and, where given, the value. The
// backspace case shows how literals are treated: in "31-01-2012" two steps right go from 0 to 1
// and then over the dash to 3. Backspace jumps back over the dash, removes the 1 of the day, and
// the remaining digits 3012012 close up through the picture as "30-12-012 ".
TEST_F(EditFieldTest, TypedKeysFollowThePicture) {
  const TypingCase cases[] = {
      {"upper case", "@!", xb::Value("abc  "), "xy", "XYC  ", "C:XYC  "},
      {"digits only, letters refused", "999", xb::Value::Number(0, 3, 0), "4a2", "42 ", "N:42"},
      {"date literals skipped", "99-99-9999", xb::Value(xb::Date()), "31012012", "31-01-2012",
       "D:20120131"},
      {"european decimals", "@E 999.9", xb::Value::Number(12.5, 5, 1), "3,7", "  3,7", "N:3.7"},
      {"european point jumps too", "@E 999.9", xb::Value::Number(0, 5, 1), "15.2", " 15,2",
       "N:15.2"},
      {"@R literals kept out of the value", "@R 99:99", xb::Value("1230"), "0915", "09:15",
       "C:0915"},
      {"@R refuses letters", "@R 99:99", xb::Value("1230"), "x", "12:30", "C:1230"},
      {"@K clears on the first key", "@K", xb::Value("hello"), "x", "x    ", "C:x    "},
      {"without @K typing overwrites", "", xb::Value("hello"), "j", "jello", "C:jello"},
      {"insert shifts the rest right", "", xb::Value("abcde"), "{INS}X", "Xabcd", "C:Xabcd"},
      {"insert then overwrite again", "", xb::Value("abcde"), "{INS}X{INS}Y", "XYbcd", "C:XYbcd"},
      {"end goes after the text", "", xb::Value("ab   "), "{END}c", "abc  ", "C:abc  "},
      {"home goes back to the start", "", xb::Value("ab   "), "{END}{HOME}z", "zb   ", "C:zb   "},
      {"backspace jumps over a literal", "99-99-9999", xb::Value(xb::MakeDate(2012, 1, 31)),
       "{RIGHT}{RIGHT}{BS}", "30-12-012 ", nullptr},
      {"delete closes up the text", "", xb::Value("abcde"), "{RIGHT}{DEL}", "acde ", "C:acde "},
      {"left and right skip literals", "@R 99:99", xb::Value("1230"),
       "{RIGHT}{RIGHT}5{LEFT}{LEFT}4", "14:50", "C:1450"},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A case such as "{INS}X" ends with insert mode on. Without the reset, the {INS} of the next
    // case would switch it off.
    window::SetInsertMode(false);
    EditField field(xb::EditBuffer(c.value, c.picture));
    Run(field, c.keys);
    EXPECT_EQ(field.Text(), c.text);
    // The backspace case leaves a text that is no complete date, so its value is not compared.
    if (c.expected != nullptr) {
      EXPECT_EQ(edit_test::Describe(field.buffer().GetValue()), c.expected);
    }
  }
}

TEST_F(EditFieldTest, RejectedAndFullAreReported) {
  EditField digits(xb::EditBuffer(xb::Value::Number(0, 3, 0), "999"));
  EXPECT_EQ(Run(digits, "x"), EditCharResult::Rejected);
  EXPECT_EQ(Run(digits, "12"), EditCharResult::Taken);
  // Full still means the character was stored: it reports that the last position has just been
  // filled, and the value below is 123, not 12.
  EXPECT_EQ(Run(digits, "3"), EditCharResult::Full);
  EXPECT_EQ(edit_test::Describe(digits.buffer().GetValue()), "N:123");

  EditField date(xb::EditBuffer(xb::Value(xb::Date()), "99-99-9999"));
  // Seven digits leave one position open. The dashes need no typing, so the eighth digit is the
  // one that fills the ten-character picture.
  EXPECT_EQ(Run(date, "0102201"), EditCharResult::Taken);
  EXPECT_EQ(Run(date, "2"), EditCharResult::Full);
}

TEST_F(EditFieldTest, SelectionIsRemovedBeforeTypingAndOnDelete) {
  EditField time(xb::EditBuffer(xb::Value("1230"), "@R 99:99"));
  time.buffer().SetFocus();
  // The whole field selected: Delete blanks every edit position, the literal stays.
  EXPECT_TRUE(time.EditKey(VK_DELETE, false, {0, 5}, false));
  EXPECT_EQ(time.Text(), "  :  ");
  EXPECT_EQ(time.Position(), 0u);

  EditField text(xb::EditBuffer(xb::Value("abcdef"), ""));
  text.buffer().SetFocus();
  // The character takes the selection's place, whatever the insert mode: nothing unselected
  // is typed over.
  EXPECT_EQ(text.TypeChar('X', {1, 3}), EditCharResult::Taken);
  EXPECT_EQ(text.Text(), "aXdef ");

  // The decimals of a number stay decimals when integer digits are removed.
  EditField number(xb::EditBuffer(xb::Value::Number(123.45, 6, 2), "999.99"));
  number.buffer().SetFocus();
  // From "123.45" the digits 1 and 2 go. The 3 moves to the front of the integer part and the
  // freed positions become blanks before the point, so 45 is never pulled across it.
  number.DeleteSelection({0, 2});
  EXPECT_EQ(number.Text(), "3  .45");

  // A selection across the point empties both parts: nothing selected survives.
  EditField all(xb::EditBuffer(xb::Value::Number(12.5, 7, 2), "9999.99"));
  all.buffer().SetFocus();
  all.DeleteSelection({0, 7});
  EXPECT_EQ(all.Text(), "    .  ");
  EXPECT_EQ(all.Position(), 0u);
  EditField retyped(xb::EditBuffer(xb::Value::Number(12.5, 7, 2), "9999.99"));
  retyped.buffer().SetFocus();
  // The text is "  12.50", so the selection covers "12.5" and leaves the final 0 among the
  // decimals. The typed 3 becomes the integer part, and the value reads 3.
  EXPECT_EQ(retyped.TypeChar('3', {2, 6}), EditCharResult::Taken);  // "12.5" selected
  EXPECT_EQ(edit_test::Describe(retyped.buffer().GetValue()), "N:3");
}

TEST_F(EditFieldTest, ReadOnlyFieldIgnoresDeletingKeys) {
  EditField field(xb::EditBuffer(xb::Value("abc"), ""));
  field.buffer().SetFocus();
  // True means the key counts as dealt with although nothing was deleted. The text and the Changed
  // flag must both stay as they were, with and without a selection.
  EXPECT_TRUE(field.EditKey(VK_DELETE, false, {}, true));
  EXPECT_TRUE(field.EditKey(VK_BACK, false, {0, 3}, true));
  EXPECT_EQ(field.Text(), "abc");
  EXPECT_FALSE(field.buffer().Changed());
  EXPECT_FALSE(field.EditKey('A', false, {}, false));  // not an editing key
}

TEST_F(EditFieldTest, ClickPositionOfEmptyFieldsFollowsThePicture) {
  // A blank date of "99-99-9999" shows its own literals, not a collapsed " / / " form.
  EditField date(xb::EditBuffer(xb::Value(xb::Date()), "99-99-9999"));
  date.buffer().SetFocus();
  EXPECT_EQ(date.BlankEditText(), "  -  -    ");
  EXPECT_EQ(date.Text(), "  -  -    ");
  // A click at 7 in a blank date is brought back to the start, while the filled date below keeps
  // the clicked position.
  EXPECT_EQ(date.ClickPosition(7), 0u);

  EditField full(xb::EditBuffer(xb::Value(xb::MakeDate(2012, 1, 31)), "99-99-9999"));
  full.buffer().SetFocus();
  EXPECT_EQ(full.ClickPosition(7), 7u);

  EditField zero(xb::EditBuffer(xb::Value::Number(0, 5, 0), "99999"));
  // A number that is zero counts as empty too, so the click goes to the start even though a 0 is
  // its value.
  EXPECT_EQ(zero.ClickPosition(4), 0u);

  EditField phone(xb::EditBuffer(xb::Value("( )"), ""));
  // The text holds nothing but punctuation and a blank, and the cursor goes to the blank at index
  // 1, between the parentheses.
  EXPECT_EQ(phone.ClickPosition(3), 1u);
}

}  // namespace
