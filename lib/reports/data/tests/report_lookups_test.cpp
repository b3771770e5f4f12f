// The rows of the look-up lists over small tables built by code: the field's tag or the filter's
// range, hidden rows, the description field of either spelling, the row under a value and the
// descriptions of candidate relations.
#include "reports/report_lookups.h"

#include <gtest/gtest.h>

#include "base/table_access.h"
#include "reports/testing/dictionary_fixture.h"
#include "xbase/cdx_orders.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

using testing::DictionaryTest;

struct LookupTableRow {
  const char* code;
  const char* description;
  const char* group;
  const char* visible;
};

class ReportLookupsTest : public DictionaryTest {
 protected:
  // A table under the alias with the description field of that name, tagged by code and group.
  void OpenLookupTable(const std::string& alias, const std::string& description_field,
                       bool with_conditions, const std::vector<LookupTableRow>& rows) {
    std::vector<xb::DbfFieldSpec> fields{
        {"CODIGO", 'C', 3}, {description_field, 'C', 20}, {"GRUPO", 'C', 2}};
    if (with_conditions) fields.push_back({"PRODUCTOS", 'C', 20});
    MakeTable(folder_ / (alias + ".dbf"), fields);
    ASSERT_TRUE(base::LNETUSE(folder_ / (alias + ".dbf"), {.exclusive = true, .alias = alias}));
    xb::WorkArea& area = xb::Areas().Current();
    for (const LookupTableRow& row : rows) {
      ASSERT_TRUE(area.AppendBlank());
      area.FieldPut(1, xb::Value(row.code));
      area.FieldPut(2, xb::Value(row.description));
      area.FieldPut(3, xb::Value(row.group));
      if (with_conditions) area.FieldPut(4, xb::Value(row.visible));
    }
    ASSERT_TRUE(xb::OrderCreate(area, "CODIGO", "CODIGO"));
    ASSERT_TRUE(xb::OrderCreate(area, "GRUPO", "GRUPO"));
  }

  static std::vector<std::string> Codes(const std::vector<LookupRow>& rows) {
    std::vector<std::string> codes;
    for (const LookupRow& row : rows)
      codes.push_back(xb::AllTrim(row.value.TextOr()) + "=" + row.description);
    return codes;
  }
};

const std::vector<LookupTableRow> kZones = {
    {"Z3", "Zona tres", "A", ""},   {"Z1", "Zona uno", "A", ""},
    {"Z2", "Zona dos", "B", ".T."}, {"Z4", "Zona oculta", "A", ".F."},
    {"Z5", "Zona cinco", "A", ""},  {"Z6", "Zona seis", "C", ""}};

TEST_F(ReportLookupsTest, RowsOnTheFieldsTagOrTheFiltersRange) {
  OpenLookupTable("ZONAS", "DESCRIPC", true, kZones);
  xb::WorkArea& zones = xb::Areas().Current();
  xb::OrderSetFocus(zones, 0);
  zones.GoTo(4);
  struct Case {
    const char* filter_field;
    xb::Value filter_value;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"", {}, {"Z1=Zona uno", "Z2=Zona dos", "Z3=Zona tres", "Z5=Zona cinco", "Z6=Zona seis"}},
      {"GRUPO", xb::Value("a "), {"Z3=Zona tres", "Z1=Zona uno", "Z5=Zona cinco"}},
      {"GRUPO", xb::Value("B"), {"Z2=Zona dos"}},
      {"GRUPO", xb::Value("X"), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Codes(LookupRows("zonas", "CODIGO", c.filter_field, c.filter_value)), c.rows)
        << c.filter_field;
    EXPECT_EQ(xb::OrderNumber(zones), 0);
    EXPECT_EQ(zones.RecNo(), 4u);
  }
  EXPECT_TRUE(LookupRows("NoAbierta", "CODIGO").empty());
}

// "Descrip" serves when there is no "Descripc"; a table without conditions shows every row; a
// field without a tag of its name is listed in the table's order.
TEST_F(ReportLookupsTest, OtherDescriptionFieldAndNoTag) {
  OpenLookupTable("RUTAS", "DESCRIP", false,
                  {{"R2", "Ruta dos", "A", ""}, {"R1", "Ruta uno", "A", ""}});
  EXPECT_EQ(Codes(LookupRows("RUTAS", "CODIGO")),
            (std::vector<std::string>{"R1=Ruta uno", "R2=Ruta dos"}));
  EXPECT_EQ(LookupRows("RUTAS", "DESCRIP").size(), 2u);
  EXPECT_EQ(xb::AllTrim(LookupRows("RUTAS", "DESCRIP")[0].value.TextOr()), "Ruta dos");
}

// The row under a value in the current order: DESCRIPC, else the second field; "" when absent.
TEST_F(ReportLookupsTest, DescriptionUnderAValue) {
  OpenLookupTable("ZONAS", "DESCRIPC", true, kZones);
  OpenLookupTable("RUTAS", "DESCRIP", false, {{"R1", "Ruta uno", "A", ""}});
  ASSERT_TRUE(SetLookupOrder("ZONAS", xb::Value("CODIGO")));
  ASSERT_TRUE(SetLookupOrder("RUTAS", xb::Value(1)));
  EXPECT_FALSE(SetLookupOrder("RUTAS", xb::Value("NINGUNO")));
  EXPECT_FALSE(SetLookupOrder("NoAbierta", xb::Value(1)));
  ASSERT_TRUE(SetLookupOrder("RUTAS", xb::Value(1)));
  EXPECT_EQ(DescriptionUnder("ZONAS", xb::Value("Z5")), "Zona cinco");
  EXPECT_EQ(DescriptionUnder("ZONAS", xb::Value("Z9")), "");
  EXPECT_EQ(DescriptionUnder("RUTAS", xb::Value("R1")), "Ruta uno");
}

// The descriptions of candidate relations in the candidates' order; an unknown number gives "".
TEST_F(ReportLookupsTest, RelationDescriptionsInCandidateOrder) {
  const DictTable& format = *FindDictionaryTable("Relacion");
  MakeTable(folder_ / "Relacion.dbf", format.fields);
  ASSERT_TRUE(base::LNETUSE(folder_ / "Relacion.dbf", {.exclusive = true, .alias = "Relacion"}));
  xb::WorkArea& area = xb::Areas().Current();
  for (const auto& [id, text] :
       {std::pair{1, "Por cliente"}, {2, "Por vendedor"}, {3, "Por zona"}}) {
    ASSERT_TRUE(area.AppendBlank());
    area.FieldPut(area.FieldPos("IDREL"), xb::Value(id));
    area.FieldPut(area.FieldPos("DESCRIPC"), xb::Value(text));
  }
  EXPECT_EQ(RelationDescriptions("Relacion", {3, 9, 1}),
            (std::vector<std::string>{"Por zona", "", "Por cliente"}));
  EXPECT_EQ(RelationDescriptions("NoAbierta", {1}), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace reports
