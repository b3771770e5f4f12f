// The users subsystem's table layouts agree with the schema catalogue the installation builder
// writes its installations from: structures field by field and tags with their keys and FOR.
#include "users/user_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/catalogue.h"
#include "users/testing/users_tables_test.h"

namespace {

// Turns both descriptions of a table into comparable text and checks them against each other, so a
// column or tag changed on one side alone fails here. Describe flattens the fields; tags are
// compared by position, which makes their order part of the agreement.
class TableLayoutsTest : public users::testing::UsersTablesTest {};

std::vector<std::string> Describe(const std::vector<xb::DbfFieldSpec>& fields) {
  std::vector<std::string> out;
  for (const xb::DbfFieldSpec& f : fields) {
    // A character field CCODIGO of length 2 without decimals becomes "CCODIGO:C2.0".
    out.push_back(f.name + ":" + f.type + std::to_string(f.length) + "." +
                  std::to_string(f.decimals));
  }
  return out;
}

TEST_F(TableLayoutsTest, TheCatalogueDescribesTheTablesAsTheLibraryMakesThem) {
  for (const users::TableLayout& layout :
       {users::UsersTable(), users::GroupsTable(), users::ConfigTable(), users::IncidentsTable(),
        users::ListingsTable()}) {
    SCOPED_TRACE(layout.name);
    const schema::TableDef* def = schema::FindTable(layout.name);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(Describe(schema::SpecsOf(*def)), Describe(layout.fields));
    // The counts must match before the loop indexes both lists with the same i.
    ASSERT_EQ(def->tags.size(), layout.tags.size());
    for (size_t i = 0; i < layout.tags.size(); ++i) {
      EXPECT_EQ(def->tags[i].name, layout.tags[i].name);
      EXPECT_EQ(def->tags[i].key, layout.tags[i].key);
      EXPECT_EQ(def->tags[i].for_text, layout.tags[i].for_text);
    }
  }
  EXPECT_EQ(users::UsersTable().fields.size(), 28u);
  // ColoursTable is not among the layouts looped over above; its field count is what this test
  // holds fixed.
  EXPECT_EQ(users::ColoursTable().fields.size(), 32u);
  EXPECT_EQ(users::IncidentsTable().fields.size(), 9u);
}

}  // namespace
