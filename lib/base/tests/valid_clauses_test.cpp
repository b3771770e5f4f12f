// Valid clauses: the refusals with their boxes, and the work area left where it was.
#include "base/valid_clauses.h"

#include <gtest/gtest.h>

#include "base/table_access.h"
#include "base_test_support.h"
#include "xbase/cdx_orders.h"

namespace base {
namespace {

class ValidClauseTest : public testing::BaseTest {};

TEST_F(ValidClauseTest, NotEmpty) {
  for (const xb::Value& empty : {xb::Value(), xb::Value("   "), xb::Value(0.0), xb::Value(false)}) {
    EXPECT_FALSE(LNOTEMPTY(empty));
  }
  ASSERT_EQ(boxes_.shown().size(), 4u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes_.shown()[0].title, "Valor no Aceptado");
  EXPECT_EQ(boxes_.shown()[0].text, "Este valor no puede quedar vacío");
  EXPECT_TRUE(LNOTEMPTY(xb::Value(" x")));
  EXPECT_FALSE(LNOTEMPTY(xb::Value(""), "Falta el código"));
  EXPECT_EQ(boxes_.shown().back().text, "Falta el código");
}

TEST_F(ValidClauseTest, NotExistingKeyKeepsTheAreaWhereItWas) {
  const std::string table = folder_ / "Clientes.dbf";
  MakeTable(table, {{"CODIGO", 'C', 4}, {"NOMBRE", 'C', 10}});
  ASSERT_TRUE(LNETUSE(table, {.exclusive = true, .alias = "Cli"}));
  xb::WorkArea& area = xb::Areas().Current();
  for (const char* code : {"B", "A", "C"}) {
    ASSERT_TRUE(area.AppendBlank());
    area.FieldPut(1, xb::Value(code));
    area.FieldPut(2, xb::Value(std::string("N") + code));
  }
  ASSERT_TRUE(xb::OrderCreate(area, "Codigo", "CODIGO"));
  ASSERT_TRUE(xb::OrderCreate(area, "Nombre", "NOMBRE"));
  area.GoTo(3);
  EXPECT_TRUE(LNOTEXIST(xb::Value("D"), "Cli"));
  EXPECT_FALSE(LNOTEXIST(xb::Value("A"), "Cli"));
  EXPECT_FALSE(LNOTEXIST(xb::Value("NB"), "", 2, "Ese nombre ya está"));
  EXPECT_TRUE(LNOTEXIST(xb::Value("B"), "", 2));
  EXPECT_EQ(area.RecNo(), 3u);
  EXPECT_EQ(xb::OrderName(area), "NOMBRE");
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown()[0].title, "Valor no aceptado");
  EXPECT_EQ(boxes_.shown()[0].text, "Este valor ya existe en ficheros");
  EXPECT_EQ(boxes_.shown()[1].text, "Ese nombre ya está");
}

}  // namespace
}  // namespace base
