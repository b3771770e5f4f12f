/*
 * Builds empty dictionary tables, fills them with predictable rows and checks their structure and
 * tags. Creation and checking both follow the format list that the production code uses, so a new
 * table or field is covered without changes here. AppendRows takes its values from RowValue, which
 * lets a test work out the expected contents from the row number alone.
 */
#include "reports/testing/dictionary_fixture.h"

#include "base/table_access.h"
#include "reports/reports_data_functions.h"
#include "reports/structure_check.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/registry.h"

namespace reports::testing {

DictionaryTest::DictionaryTest() {
  // The static initializer runs once per process, however many tests construct the fixture.
  static const bool registered = [] {
    RegisterReportsDataFunctions(xb::Functions());
    return true;
  }();
  (void)registered;
}

void DictionaryTest::CreateAllTables() const {
  for (const DictTable& table : DictionaryTables())
    ASSERT_TRUE(xb::DbfTable::Create(TablePath(Folder(), table.name), table.fields)) << table.name;
}

void DictionaryTest::ExpectTableFormat(const std::string& dbf, const DictTable& format) {
  SCOPED_TRACE(dbf);
  ASSERT_TRUE(base::LNETUSE(dbf, {.alias = "Revisada"}));
  xb::WorkArea& area = xb::Areas().Current();
  EXPECT_TRUE(SameStructure(area.Struct(), format.fields));
  const std::vector<xb::OrderInfo> tags = xb::OrderList(area);
  EXPECT_EQ(tags.size(), format.tags.size());
  // Bounded by both sizes, because a failed EXPECT_EQ on the counts does not stop the function.
  for (size_t i = 0; i < tags.size() && i < format.tags.size(); ++i) {
    EXPECT_EQ(xb::Upper(tags[i].name), xb::Upper(format.tags[i].name));
    EXPECT_EQ(xb::Upper(tags[i].key), xb::Upper(format.tags[i].key));
    EXPECT_EQ(xb::Upper(tags[i].for_text), kLiveRows) << tags[i].name;
    EXPECT_FALSE(tags[i].unique) << tags[i].name;
    EXPECT_TRUE(tags[i].fault.empty()) << tags[i].fault;
  }
  area.Close();
}

// Row 3 holds 3 in a numeric field, true in a logical one and "R3" in any other type.
xb::Value DictionaryTest::RowValue(const xb::DbfFieldSpec& field, int n) {
  switch (field.type) {
    case 'N':
      return xb::Value(n);
    case 'L':
      return xb::Value(n % 2 == 1);
    default:
      return xb::Value("R" + std::to_string(n));
  }
}

std::vector<uint32_t> DictionaryTest::AppendRows(int rows) {
  xb::WorkArea& area = xb::Areas().Current();
  std::vector<uint32_t> recnos;
  const std::vector<xb::DbfFieldSpec> fields = area.Struct();
  for (int n = 1; n <= rows; ++n) {
    EXPECT_TRUE(area.AppendBlank());
    // Field positions start at 1, while the structure vector starts at 0.
    for (size_t f = 0; f < fields.size(); ++f)
      EXPECT_TRUE(area.FieldPut(static_cast<int>(f) + 1, RowValue(fields[f], n)));
    recnos.push_back(area.RecNo());
  }
  EXPECT_TRUE(area.Flush());
  return recnos;
}

}  // namespace reports::testing
