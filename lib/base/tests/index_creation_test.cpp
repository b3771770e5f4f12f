// CREAINDICE2: tags in the structural index or a named bag, unique or not, on the alias given.
#include "base/index_creation.h"

#include <gtest/gtest.h>

#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "xbase/cdx_orders.h"

namespace base {
namespace {

// Creates index tags with CREAINDICE2 on a small open table and reads back the active order's name
// and its record sequence. The fixture appends the codes B, A and B as records 1, 2 and 3, so
// sorting and uniqueness both show in the sequence.
class IndexCreationTest : public testing::BaseTest {
 protected:
  IndexCreationTest() : table_(folder_ / "Clientes.dbf") {
    MakeTable(table_, {{"CODIGO", 'C', 4}}, 0);
    EXPECT_TRUE(LNETUSE(table_, {.exclusive = true, .alias = "Cli"}));
    xb::WorkArea& area = xb::Areas().Current();
    for (const char* code : {"B", "A", "B"}) {
      EXPECT_TRUE(area.AppendBlank());
      EXPECT_TRUE(area.FieldPut(1, xb::Value(code)));
    }
  }
  std::string table_;
};

TEST_F(IndexCreationTest, CreatesTheTagWhereAsked) {
  xb::WorkArea& area = xb::Areas().Current();
  // Moves to an unused area, so the tag can reach the table only through the alias.
  const int other = xb::Areas().Select(0);
  EXPECT_TRUE(xb::Functions().Call("CREAINDICE2", {"Cli", "CODIGO", "Codigo.cdx"}).AsLogical());
  xb::Areas().Select(other);
  EXPECT_EQ(xb::OrderName(area), "CODIGO");
  // A is record 2; the two B records follow in record order.
  EXPECT_EQ(xb::OrderRecords(area), (std::vector<uint32_t>{2, 1, 3}));
  EXPECT_TRUE(xb::FileExists(folder_ / "Clientes.cdx"));

  EXPECT_TRUE(CREAINDICE2("Cli", "CODIGO", "Unico", {.unique = true}));
  // Unique keeps the first B, record 1, and drops record 3.
  EXPECT_EQ(xb::OrderRecords(area), (std::vector<uint32_t>{2, 1}));

  EXPECT_TRUE(CREAINDICE2("", "CODIGO", folder_ / "Aparte.cdx", {.into_bag = true}));
  EXPECT_TRUE(xb::FileExists(folder_ / "Aparte.cdx"));
  // The tag takes the bag's file name.
  EXPECT_EQ(xb::OrderName(area), "APARTE");
  EXPECT_FALSE(CREAINDICE2("NoAbierta", "CODIGO", "X"));
}

}  // namespace
}  // namespace base
