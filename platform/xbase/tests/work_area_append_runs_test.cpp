// APPEND FROM copies the fields of the same type and size as bytes, neighbours together: fields
// that lie side by side in one table and not in the other, a field only the target has between
// them, a memo between, and the delete flag all come out as the source holds them.
#include <string>

#include "dbf_table_test_support.h"
#include "xbase/dbf_table.h"

namespace xb::table_test {
namespace {

using AppendFromRunsTest = TableTest;

TEST_F(AppendFromRunsTest, FieldsCopiedAsBytesKeepTheirPlacesWhateverTheLayout) {
  const std::string source = Path("ORIGEN.DBF");
  ASSERT_TRUE(DbfTable::Create(source, {{"A", 'C', 3, 0},
                                        {"B", 'C', 4, 0},
                                        {"NOTAS", 'M', 10, 0},
                                        {"C", 'N', 5, 1},
                                        {"D", 'C', 2, 0},
                                        {"E", 'C', 6, 0}}));
  AreaSet& areas = Areas();
  ASSERT_TRUE(areas.Use(source, true, {.alias = "S", .shared = false}));
  WorkArea& s = areas.Current();
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(s.AppendBlank());
    const std::string n = std::to_string(i);
    s.FieldPut(1, Value("a" + n));
    s.FieldPut(2, Value("bb" + n));
    s.FieldPut(3, Value::Memo("nota " + n));
    s.FieldPut(4, Value(i * 1.5));
    s.FieldPut(5, Value("d" + n));
    s.FieldPut(6, Value("e" + n));
    if (i == 2) s.Delete();
  }
  ASSERT_TRUE(s.Close());

  // A and B side by side in both; X only in the target between B and C; D before C; E with
  // another length (copied as a value, cut); the memo last.
  const std::string target = Path("DESTINO.DBF");
  ASSERT_TRUE(DbfTable::Create(target, {{"A", 'C', 3, 0},
                                        {"B", 'C', 4, 0},
                                        {"X", 'C', 2, 0},
                                        {"D", 'C', 2, 0},
                                        {"C", 'N', 5, 1},
                                        {"E", 'C', 3, 0},
                                        {"NOTAS", 'M', 10, 0}}));
  ASSERT_TRUE(areas.Use(target, true, {.alias = "T", .shared = false}));
  WorkArea& t = areas.Current();
  settings::SetDeleted(false);
  ASSERT_TRUE(t.AppendFrom(source));
  ASSERT_EQ(t.RecCount(), 3u);
  for (uint32_t r = 1; r <= 3; ++r) {
    SCOPED_TRACE(r);
    t.GoTo(r);
    const std::string n = std::to_string(r);
    EXPECT_EQ(t.FieldGet(1).AsText(), "a" + n + " ");
    EXPECT_EQ(t.FieldGet(2).AsText(), "bb" + n + " ");
    EXPECT_EQ(t.FieldGet(3).AsText(), "  ");
    EXPECT_EQ(t.FieldGet(4).AsText(), "d" + n);
    EXPECT_DOUBLE_EQ(t.FieldGet(5).AsNumber(), r * 1.5);
    EXPECT_EQ(t.FieldGet(6).AsText(), "e" + n + " ");
    EXPECT_EQ(t.FieldGet(7).AsText(), "nota " + n);
    EXPECT_EQ(t.Deleted(), r == 2);
  }
  EXPECT_TRUE(TakeErrors().empty());
  ASSERT_TRUE(t.Close());
}

}  // namespace
}  // namespace xb::table_test
