// The recalculation's field lookups: a name's answer is kept by where its text lies, so that a
// name built in a buffer that later holds another name must still get that other field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/base_test.h"
#include "field_positions.h"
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

}  // namespace
}  // namespace migration::recalculation
