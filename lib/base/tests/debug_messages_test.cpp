// The debug switch and its helpers: silent while off, the list lines, the rows table.
#include "base/debug_messages.h"

#include <gtest/gtest.h>

#include <cctype>

#include "base/data_paths.h"
#include "base/program_hooks.h"
#include "base/testing/base_test.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace base {
namespace {

// Checks the debug switch and what the helpers show through it. The switch belongs to the process,
// so the fixture turns it on for each test, keeps the value that the call answers and restores it
// at the end. Simple values and lists end in a message box, while a list of rows goes through a
// temporary table to the browse, which a hook replaces here.
class DebugMessageTest : public testing::BaseTest {
 protected:
  DebugMessageTest() : before_(_LDEBUG(true)) {}
  ~DebugMessageTest() override { _LDEBUG(before_); }
  bool before_;
};

xb::Value List(std::initializer_list<xb::Value> values) { return xb::Value::ArrayOf(values); }

TEST_F(DebugMessageTest, SwitchAnswersItsValueBeforeTheCall) {
  // The fixture left the switch on, so turning it off answers true. A call without an argument
  // only reads it.
  EXPECT_TRUE(_LDEBUG(false));
  EXPECT_FALSE(_LDEBUG());
  EXPECT_FALSE(_LDEBUG(true));
  EXPECT_TRUE(_LDEBUG());
  const xb::Value by_name = xb::Functions().Call("_LDEBUG", {xb::Value(false)});
  EXPECT_TRUE(by_name.AsLogical());
  // Off: nothing is shown and every question answers yes.
  _MSGDEBUG(xb::Value("x"));
  xb::Functions().Call("_MD", {List({1.0, 2.0})});
  EXPECT_TRUE(_DBGYESNO("¿Seguir?"));
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(DebugMessageTest, ListLinesAreClampedToTheList) {
  const xb::Array list = {xb::Value("uno"), xb::Value(), xb::Value(3.0), xb::Value(true)};
  struct Case {
    std::optional<int> from, to;
    std::string text;
  };
  // Without limits the whole list is written, counted from 1. A start of 0 becomes 1 and a start
  // of 9 becomes the last element, 4; an end of 99 stops at 4. With 3 and 1 the end is raised to
  // 3, so one line is still written. Each line ends in \\n\\r, in that order.
  const std::vector<Case> cases = {
      {{},
       {},
       "array[ 1 ] = uno\n\rarray[ 2 ] = ( NIL )\n\rarray[ 3 ] = 3\n\rarray[ 4 ] = .T.\n\r"},
      {2, 3, "array[ 2 ] = ( NIL )\n\rarray[ 3 ] = 3\n\r"},
      {0, 1, "array[ 1 ] = uno\n\r"},
      {4, 99, "array[ 4 ] = .T.\n\r"},
      {9, {}, "array[ 4 ] = .T.\n\r"},
      {3, 1, "array[ 3 ] = 3\n\r"},  // `to` is at least `from`
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DebugListText(list, c.from, c.to), c.text)
        << c.from.value_or(-1) << " " << c.to.value_or(-1);
  }
  EXPECT_EQ(DebugListText({}, {}, {}), "");
}

TEST_F(DebugMessageTest, BoxesWhileOn) {
  _MSGDEBUG(xb::Value::ArrayOf({"a", "b", "c"}), {.title = "Lista", .from = 2});
  // @E swaps the separators, so 1234.5 reads 1.234,50. With no title given the box is headed
  // Depuracion.
  _MSGDEBUG(xb::Value(1234.5), {.picture = "@E 9,999.99"});
  xb::Functions().Call("_MD", {xb::Value("hola"), xb::Value("Texto")});
  ASSERT_EQ(boxes_.shown().size(), 3u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Info);
  EXPECT_EQ(boxes_.shown()[0].title, "Lista");
  EXPECT_EQ(boxes_.shown()[0].text, "array[ 2 ] = b\n\rarray[ 3 ] = c\n\r");
  EXPECT_EQ(boxes_.shown()[1].title, "Depuracion");
  EXPECT_EQ(boxes_.shown()[1].text, "1.234,50");
  EXPECT_EQ(boxes_.shown()[2].title, "Texto");
  EXPECT_EQ(boxes_.shown()[2].text, "hola");

  // Answers are used up in the order queued: button 2 is no, button 1 is yes.
  boxes_.Answer(2).Answer(1);
  EXPECT_FALSE(_DBGYESNO("¿Seguir?"));
  EXPECT_TRUE(_DBGYESNO("¿Seguir?"));
  EXPECT_EQ(boxes_.shown().back().kind, kit::BoxKind::YesNo);
}

TEST_F(DebugMessageTest, ListOfRowsIsBrowsedAsATemporaryTable) {
  const std::string previous_tmp = CPATHTMP();
  CPATHTMP(folder_.Folder());
  std::vector<std::vector<std::string>> browsed;
  std::string alias;
  std::vector<std::string> field_names;
  {
    // The table exists only while the browse runs, so the hook has to copy its alias, fields and
    // rows before it returns.
    ScopedHook browse(kQuickBrowse, [&](std::span<const xb::Value>) {
      xb::WorkArea& area = xb::Areas().Current();
      alias = area.alias();
      for (char& c : alias) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      for (int f = 1; f <= area.FCount(); ++f) {
        field_names.push_back(area.FieldName(f) + "/" + std::to_string(area.FieldLen(f)));
      }
      for (area.GoTop(); !area.Eof(); area.Skip()) {
        std::vector<std::string> row;
        // The fields are 60 characters wide, so the padding is trimmed before comparing.
        for (int f = 1; f <= area.FCount(); ++f) row.push_back(xb::Trim(area.FieldGet(f).TextOr()));
        browsed.push_back(row);
      }
      return xb::Value();
    });
    _MSGDEBUG(List({List({"Ana", 7.0, true}), List({"Luis", xb::Value(), false}), List({"Eva"})}));
  }
  CPATHTMP(previous_tmp);
  EXPECT_EQ(alias, "TRAB");
  EXPECT_EQ(field_names, (std::vector<std::string>{"COLUM1/60", "COLUM2/60", "COLUM3/60"}));
  // A NIL inside a row is written as NIL, but the cells that the short row lacks stay blank.
  EXPECT_EQ(browsed, (std::vector<std::vector<std::string>>{
                         {"Ana", "7", ".T."}, {"Luis", "NIL", ".F."}, {"Eva", "", ""}}));
  EXPECT_FALSE(xb::FileExists(folder_ / "arra.dbf"));  // closed and erased
  EXPECT_EQ(xb::Areas().CurrentArea(), 1);
  EXPECT_FALSE(xb::Areas().Area(1).Used());
  EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
}  // namespace base
