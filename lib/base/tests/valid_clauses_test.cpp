// Valid clauses: the refusals with their boxes, and the work area left where it was.
#include "base/valid_clauses.h"

#include <gtest/gtest.h>

#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "xbase/cdx_orders.h"
#include "xbase/conversions.h"

namespace base {
namespace {

// Tests the checks run on an entered value: not empty, not yet in a table, and present in a table.
// A refusal answers false and shows one box, so the tests count boxes as well as results. The
// lookups search an open work area through a numbered order and must then put back both the record
// and the controlling order. LEXIST also passes a field of the found record to the controls it was
// given.
class ValidClauseTest : public testing::BaseTest {};

TEST_F(ValidClauseTest, NotEmpty) {
  // One empty value of each kind: nil, blanks, zero and false.
  for (const xb::Value& empty : {xb::Value(), xb::Value("   "), xb::Value(0.0), xb::Value(false)}) {
    EXPECT_FALSE(LNOTEMPTY(empty));
  }
  ASSERT_EQ(boxes_.shown().size(), 4u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes_.shown()[0].title, "Valor no Aceptado");
  EXPECT_EQ(boxes_.shown()[0].text, "Este valor no puede quedar vacío");
  // A leading blank does not make a text empty; one other character is enough.
  EXPECT_TRUE(LNOTEMPTY(xb::Value(" x")));
  EXPECT_FALSE(LNOTEMPTY(xb::Value(""), "Falta el código"));
  EXPECT_EQ(boxes_.shown().back().text, "Falta el código");
}

TEST_F(ValidClauseTest, NotExistingKeyKeepsTheAreaWhereItWas) {
  const std::string table = folder_ / "Clientes.dbf";
  MakeTable(table, {{"CODIGO", 'C', 4}, {"NOMBRE", 'C', 10}});
  ASSERT_TRUE(LNETUSE(table, {.exclusive = true, .alias = "Cli"}));
  xb::WorkArea& area = xb::Areas().Current();
  // Codes and names differ by the leading N, so a hit shows which of the two orders was searched.
  for (const char* code : {"B", "A", "C"}) {
    ASSERT_TRUE(area.AppendBlank());
    area.FieldPut(1, xb::Value(code));
    area.FieldPut(2, xb::Value(std::string("N") + code));
  }
  ASSERT_TRUE(xb::OrderCreate(area, "Codigo", "CODIGO"));
  ASSERT_TRUE(xb::OrderCreate(area, "Nombre", "NOMBRE"));
  // Record 3 with NOMBRE, the order created last, is the position that the lookups below have to
  // restore.
  area.GoTo(3);
  EXPECT_TRUE(LNOTEXIST(xb::Value("D"), "Cli"));
  // Found although NOMBRE is in control, where no key is A: without an order number the search
  // uses the first order.
  EXPECT_FALSE(LNOTEXIST(xb::Value("A"), "Cli"));
  EXPECT_FALSE(LNOTEXIST(xb::Value("NB"), "", 2, "Ese nombre ya está"));
  // B exists as a code but not as a name, so searching order 2 finds nothing. The empty alias
  // stands for the current area.
  EXPECT_TRUE(LNOTEXIST(xb::Value("B"), "", 2));
  EXPECT_EQ(area.RecNo(), 3u);
  EXPECT_EQ(xb::OrderName(area), "NOMBRE");
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown()[0].title, "Valor no aceptado");
  EXPECT_EQ(boxes_.shown()[0].text, "Este valor ya existe en ficheros");
  EXPECT_EQ(boxes_.shown()[1].text, "Ese nombre ya está");
}

// An object of a stored call recording the methods called on it.
class RecordingControl final : public xb::Object {
 public:
  std::string ClassName() const override { return "TRECORDING"; }
  xb::Value CallMethod(std::string_view name, std::span<const xb::Value> args) override {
    // Only the first argument is noted, as text; a call without arguments leaves the brackets
    // empty.
    calls.push_back(std::string(name) + "(" + (args.empty() ? "" : xb::CValToChar(args[0])) + ")");
    return xb::Value();
  }
  std::vector<std::string> calls;
};

TEST_F(ValidClauseTest, ExistingKeyFillsTheControlsFromTheFoundRecord) {
  const std::string table = folder_ / "Familias.dbf";
  MakeTable(table, {{"CODIGO", 'C', 4}, {"NOMBRE", 'C', 12}, {"MARGEN", 'N', 6, 2}});
  ASSERT_TRUE(LNETUSE(table, {.exclusive = true, .alias = "Fam"}));
  xb::WorkArea& area = xb::Areas().Current();
  for (const char* code : {"B", "A"}) {
    ASSERT_TRUE(area.AppendBlank());
    area.FieldPut(1, xb::Value(code));
    area.FieldPut(2, xb::Value(std::string("Familia ") + code));
    area.FieldPut(3, xb::Value(code[0] == 'A' ? 12.5 : 3.0));
  }
  ASSERT_TRUE(xb::OrderCreate(area, "Codigo", "CODIGO"));
  ASSERT_TRUE(xb::OrderCreate(area, "Nombre", "NOMBRE"));
  // Record 1 is B, while the key searched for is A in record 2, so the lookup has to move and come
  // back.
  area.GoTo(1);

  std::string shown;
  xb::Value edited;
  EXPECT_TRUE(LEXIST(xb::Value("A"), "Fam", 1, "x",
                     {.field = 2,
                      .display = [&](const std::string& text) { shown = text; },
                      .edit = [&](const xb::Value& value) { edited = value; }}));
  // The same field reaches the two controls differently: the display gets trimmed text, the edit
  // gets the raw value padded to the 12 characters of NOMBRE.
  EXPECT_EQ(shown, "Familia A");
  EXPECT_EQ(edited.TextOr(), "Familia A   ");
  EXPECT_EQ(area.RecNo(), 1u);
  EXPECT_EQ(xb::OrderName(area), "NOMBRE");
  EXPECT_TRUE(boxes_.shown().empty());

  // A missing key: the box, false, the controls untouched.
  shown.clear();
  EXPECT_FALSE(LEXIST(xb::Value("Z"), "Fam", 1, "Esa familia no existe",
                      {.field = 2, .display = [&](const std::string& text) { shown = text; }}));
  EXPECT_TRUE(shown.empty());
  // With nothing but the key, the current area is searched and the box shows the default text.
  EXPECT_FALSE(LEXIST(xb::Value("Z")));
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown()[0].title, "Valor no aceptado");
  EXPECT_EQ(boxes_.shown()[0].text, "Esa familia no existe");
  EXPECT_EQ(boxes_.shown()[1].text, "Este valor no existe en ficheros");

  // Called by name with controls: the display's text is trimmed, the edit gets the value.
  auto say = std::make_shared<RecordingControl>();
  auto get = std::make_shared<RecordingControl>();
  // The arguments go by position: value, alias, order, message, field, then the display and edit
  // controls. Field 3 is MARGEN with two decimals, so 12.5 arrives as 12.50.
  const xb::Value found = xb::Functions().Call(
      "LEXIST", {xb::Value("A"), xb::Value("Fam"), xb::Value(1.0), xb::Value(), xb::Value(3.0),
                 xb::Value(xb::ObjectPtr(say)), xb::Value(xb::ObjectPtr(get))});
  EXPECT_TRUE(found.IsTrue());
  EXPECT_EQ(say->calls, (std::vector<std::string>{"SetText(12.50)", "Refresh()"}));
  EXPECT_EQ(get->calls, (std::vector<std::string>{"VarPut(12.50)", "Refresh()"}));
}

}  // namespace
}  // namespace base
