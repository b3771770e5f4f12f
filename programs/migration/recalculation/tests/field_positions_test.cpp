// The recalculation's field lookups: a name's answer is kept by where its text lies, so that a
// name built in a buffer that later holds another name must still get that other field; and the
// reads by a field answered before, which must give what the reads by name give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/base_test.h"
#include "field_positions.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration::recalculation {
namespace {

class FieldPositionsTest : public base::testing::BaseTest {};

TEST_F(FieldPositionsTest, NamesInTheSameBufferAndAnotherTableGetTheirOwnFields) {
  const std::string first = folder_ / "FIRST", second = folder_ / "SECOND";
  MakeTable(first + ".dbf",
            {{"CSERIE", 'C', 1, 0},
             {"NBASE1", 'N', 12, 2},
             {"NBASE2", 'N', 10, 3},
             {"NBASE3", 'N', 8, 0},
             {"LCALCULA", 'L', 1, 0}},
            1);
  MakeTable(second + ".dbf", {{"NBASE3", 'N', 6, 1}, {"NBASE1", 'N', 14, 4}}, 1);
  xb::WorkArea& a = xb::Areas().Area(xb::Areas().FirstFree());
  ASSERT_TRUE(a.Use(first, {.alias = "FIRST", .shared = false}));
  xb::WorkArea& b = xb::Areas().Area(xb::Areas().FirstFree());
  ASSERT_TRUE(b.Use(second, {.alias = "SECOND", .shared = false}));

  FieldPositions fields(&a);
  struct Expected {
    int pos;
    char type;
    int length, decimals;
  };
  const auto check = [&](const std::string& name, Expected e) {
    const FieldInfo& info = fields.Field(name);
    EXPECT_EQ(info.pos, e.pos) << name;
    EXPECT_EQ(info.type, e.type) << name;
    EXPECT_EQ(info.length, e.length) << name;
    EXPECT_EQ(info.decimals, e.decimals) << name;
  };
  // One buffer holding one name after another, each asked twice (the second from the kept answer).
  std::string name = "NBASE1";
  for (int round = 0; round < 2; ++round) {
    name[5] = '1';
    check(name, {2, 'N', 12, 2});
    name[5] = '2';
    check(name, {3, 'N', 10, 3});
    name[5] = '3';
    check(name, {4, 'N', 8, 0});
    name[5] = '9';
    check(name, {0, '\0', 0, 0});
  }
  check("LCALCULA", {5, 'L', 1, 0});
  EXPECT_TRUE(fields.Put("NBASE2", xb::Value(1.5)));
  EXPECT_DOUBLE_EQ(fields.Number("NBASE2"), 1.5);
  EXPECT_FALSE(fields.Put("NBASE9", xb::Value(1.5)));

  // Another table: the same texts answer for its fields.
  fields.Bind(&b);
  name[5] = '1';
  check(name, {2, 'N', 14, 4});
  name[5] = '3';
  check(name, {1, 'N', 6, 1});
  name[5] = '2';
  check(name, {0, '\0', 0, 0});
  a.Close();
  b.Close();
}

TEST_F(FieldPositionsTest, ReadsByAFieldAnsweredBeforeGiveWhatReadsByNameGive) {
  const std::string path = folder_ / "ROWS";
  // CREF sits after other fields, so that a wrong offset reads their bytes instead.
  MakeTable(path + ".dbf",
            {{"NTOTAL", 'N', 10, 2},
             {"CSERIE", 'C', 1, 0},
             {"CREF", 'C', 18, 0},
             {"LSUPLIDOS", 'L', 1, 0},
             {"CLAST", 'C', 3, 0}},
            0);
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  ASSERT_TRUE(area.Use(path, {.alias = "ROWS", .shared = false}));
  struct Case {
    const char* ref;
    const char* series;
    double total;
    bool supplied;
    const char* last;
  };
  const std::vector<Case> cases = {
      {"VIN001", "A", 12.5, true, "XYZ"},
      {"  VIN001  ", " ", -0.01, false, "   "},
      {"", "", 0, false, ""},
      {"123456789012345678", "C", 9999999.99, true, "ABC"},  // the whole width
      {"A B C", "R", -999999.99, false, " Z "},              // blanks inside are kept
      {"   x", "\x7f", 1, true, "\xff\xfe\xfd"},             // bytes beyond plain text
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(area.AppendBlank());
    ASSERT_TRUE(area.FieldPut(area.FieldPos("CREF"), xb::Value(c.ref)));
    ASSERT_TRUE(area.FieldPut(area.FieldPos("CSERIE"), xb::Value(c.series)));
    ASSERT_TRUE(area.FieldPut(area.FieldPos("NTOTAL"), xb::Value(c.total)));
    ASSERT_TRUE(area.FieldPut(area.FieldPos("LSUPLIDOS"), xb::Value(c.supplied)));
    ASSERT_TRUE(area.FieldPut(area.FieldPos("CLAST"), xb::Value(c.last)));
  }
  FieldPositions fields(&area);
  const FieldInfo& ref = fields.Field("CREF");
  const FieldInfo& series = fields.Field("CSERIE");
  const FieldInfo& last = fields.Field("CLAST");
  const FieldInfo& total = fields.Field("NTOTAL");
  const FieldInfo& supplied = fields.Field("LSUPLIDOS");
  const FieldInfo& missing = fields.Field("CNONE");
  uint32_t recno = 0;
  for (area.GoTop(); !area.Eof(); area.Skip()) {
    const Case& c = cases[recno++];
    SCOPED_TRACE(c.ref);
    EXPECT_EQ(fields.TrimmedText(ref), xb::AllTrim(c.ref));
    EXPECT_EQ(fields.TrimmedText(ref), xb::AllTrim(fields.Text("CREF")));
    EXPECT_EQ(fields.TrimmedText(series), xb::AllTrim(fields.Text("CSERIE")));
    EXPECT_EQ(fields.TrimmedText(last), xb::AllTrim(c.last));
    EXPECT_EQ(fields.Number(total), fields.Number("NTOTAL"));
    EXPECT_DOUBLE_EQ(fields.Number(total), c.total);
    EXPECT_EQ(fields.Flag(supplied), c.supplied);
    // No such field, or one not of characters: nothing.
    EXPECT_EQ(fields.TrimmedText(missing), "");
    EXPECT_EQ(fields.TrimmedText(total), "");
    EXPECT_TRUE(fields.Get(missing).IsNil());
    EXPECT_FALSE(fields.Put(missing, xb::Value(1.0)));
  }
  EXPECT_EQ(recno, cases.size());
  // A record reached by number and not read yet is read for its text.
  area.GoTo(4);
  EXPECT_EQ(fields.TrimmedText(ref), "123456789012345678");
  EXPECT_TRUE(fields.Put(total, xb::Value(3.25)));
  EXPECT_DOUBLE_EQ(fields.Number("NTOTAL"), 3.25);
  area.Close();
}

}  // namespace
}  // namespace migration::recalculation
