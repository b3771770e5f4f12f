// The installation's notices on small tables: an origin older than 2011 has each row copied by
// position and given a new GUID; from 2011 the rows arrive by name with their own.
#include <gtest/gtest.h>

#include <set>

#include "migration/tablas.h"
#include "migration_test.h"

namespace migration::testing {
namespace {

// Converts a small template table and a small origin that share no row, so each text read back
// shows which side its row came from. The fixture builds both tables and a profile with purchase
// groups before each test. A test changes at most one profile flag, runs the conversion and reads
// the live rows of the template, which is also where the result lands.
const std::vector<xb::DbfFieldSpec> kAvisos = {{"CODORIG", 'C', 3},
                                               {"CODDEST", 'C', 3},
                                               {"ESTADO", 'C', 1},
                                               {"FECHA", 'D', 8},
                                               {"CGUID", 'C', 38}};

class NoticesTest : public MigrationTest {
 protected:
  NoticesTest() {
    State().origin_level = 9;
    State().profile.lConGrpComp = true;
    State().profile.lConConfig = true;
    // Three values for five fields: the row gives no date and no GUID.
    Make(Tmpl("Avisos.dbf"), kAvisos, {{"T01", "T02", "P"}});
    // The origin: two notices and a deleted one.
    Make(Orig("Avisos.dbf"),
         {{"CODORIG", 'C', 3},
          {"CODDEST", 'C', 3},
          {"ESTADO", 'C', 1},
          {"FECHA", 'D', 8},
          {"CGUID", 'C', 38}},
         {{"U01", "U02", "P", xb::Value(), "{old-1}"},
          {"U03", "U01", "L", xb::Value(), "{old-2}"},
          {"U09", "U09", "B", xb::Value(), "{old-3}"}});
    // Record numbers start at 1, so 3 is the U09 row. Deleting only marks it, and the two-row
    // lists expected below fail if it is copied.
    DeleteRecord(Orig("Avisos.dbf"), 3);
  }
};

TEST_F(NoticesTest, OlderOriginsGetANewGuidPerRow) {
  ConvertInstallationTables(Context(), folders_.templates, folders_.origin);
  EXPECT_EQ(Texts(Tmpl("Avisos.dbf"), "CODORIG", Rows::kLive),
            (std::vector<std::string>{"U01", "U03"}));
  const std::vector<std::string> guids = Texts(Tmpl("Avisos.dbf"), "CGUID", Rows::kLive);
  // An ASSERT, because the next lines index guids[0] and guids[1].
  ASSERT_EQ(guids.size(), 2u);
  // 32 digits and 4 hyphens make 36, so the new GUID has no braces, though the 38-wide field has
  // room for them.
  EXPECT_EQ(guids[0].size(), 36u);
  EXPECT_NE(guids[0], guids[1]);
  EXPECT_EQ(std::set<std::string>(guids.begin(), guids.end()).count("{old-1}"), 0u);
}

TEST_F(NoticesTest, From2011TheRowsKeepTheirGuid) {
  // The one difference from the older-origin test; it must be set before Context() is passed on.
  State().profile.lDesde2011 = true;
  ConvertInstallationTables(Context(), folders_.templates, folders_.origin);
  EXPECT_EQ(Texts(Tmpl("Avisos.dbf"), "CGUID", Rows::kLive),
            (std::vector<std::string>{"{old-1}", "{old-2}"}));
}

TEST_F(NoticesTest, WithoutThePurchaseGroupsTheNoticesAreNotTouched) {
  State().profile.lConGrpComp = false;
  ConvertInstallationTables(Context(), folders_.templates, folders_.origin);
  EXPECT_EQ(Texts(Tmpl("Avisos.dbf"), "CODORIG", Rows::kLive), (std::vector<std::string>{"T01"}));
}

}  // namespace
}  // namespace migration::testing
