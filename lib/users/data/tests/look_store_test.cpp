// The dark-look choice written to the current user's record of the users table.
#include <gtest/gtest.h>

#include "base/process_state.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "users/look_store.h"
#include "xbase/work_area.h"

namespace {

// Calls users::RememberDarkLook against a small users table and reads the table back to see which
// record changed. The fixture points the process-wide start path at its own folder; a test builds
// the table with MakeUsers, sets the current user through CCODUSER, makes the call and compares
// what Looks returns. The selected work area and the recorded message boxes are checked too, since
// the call has to leave the caller's selection as it found it.
class DarkLookStoreTest : public base::testing::BaseTest {
 protected:
  // The old values are read in the initializer list, before the body changes the path, so the
  // destructor can put both back for the next test in the process.
  DarkLookStoreTest() : previousStart_(base::CPATHSTART()), previousUser_(base::CCODUSER()) {
    base::CPATHSTART(folder_.Folder());
  }
  ~DarkLookStoreTest() override {
    base::CPATHSTART(previousStart_);
    base::CCODUSER(previousUser_);
  }

  // The users table with the codes given, each LOOK2010 false, indexed on the code.
  void MakeUsers(bool withLookField) {
    std::vector<xb::DbfFieldSpec> fields{{"CCODIGO", 'C', 2}, {"CNOMBRE", 'C', 20}};
    if (withLookField) fields.push_back({"LOOK2010", 'L', 1});
    MakeTable(folder_ / "Usuarios.dbf", fields, 3);
    ASSERT_TRUE(base::LNETUSE(folder_ / "Usuarios", {.exclusive = true, .alias = "U"}));
    xb::WorkArea& users = xb::Areas().Current();
    // The codes are not in ascending order: 07 is record 2 but comes third in the index, so a
    // position in the index cannot pass for a record number.
    const char* codes[] = {"00", "07", "03"};
    for (uint32_t i = 0; i < 3; ++i) {
      users.GoTo(i + 1);
      ASSERT_TRUE(users.FieldPut(1, xb::Value(codes[i])));
      if (withLookField) {
        ASSERT_TRUE(users.FieldPut(3, xb::Value(false)));
      }
    }
    ASSERT_TRUE(base::LIB_INDEXDATA("CCODIGO", "CCODIGO"));
    // RememberDarkLook has to open the table itself, so it may not stay open here.
    users.Close();
  }

  // LOOK2010 of each record in natural order.
  std::vector<bool> Looks() {
    std::vector<bool> looks;
    EXPECT_TRUE(base::LNETUSE(folder_ / "Usuarios", {.alias = "U"}));
    xb::WorkArea& users = xb::Areas().Current();
    for (uint32_t i = 1; i <= users.RecCount(); ++i) {
      users.GoTo(i);
      looks.push_back(users.FieldGet(3).AsLogical());
    }
    users.Close();
    return looks;
  }

  std::string previousStart_, previousUser_;
};

TEST_F(DarkLookStoreTest, TheChoiceGoesToTheCurrentUsersRecordOnly) {
  MakeUsers(true);
  base::CCODUSER("07");
  EXPECT_TRUE(users::RememberDarkLook(true));
  EXPECT_EQ(Looks(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(users::RememberDarkLook(false));
  EXPECT_EQ(Looks(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(xb::Areas().AliasOf(), "");  // the table was closed again
}

TEST_F(DarkLookStoreTest, AnUnknownUserOrATableWithoutTheFieldIsLeftAsItWas) {
  MakeUsers(true);
  base::CCODUSER("99");
  EXPECT_FALSE(users::RememberDarkLook(true));
  EXPECT_EQ(Looks(), (std::vector<bool>{false, false, false}));

  xb::Areas().CloseAll();
  ASSERT_TRUE(xb::EraseFile(folder_ / "Usuarios.dbf"));
  ASSERT_TRUE(xb::EraseFile(folder_ / "Usuarios.cdx"));
  MakeUsers(false);
  // Code 00 is in the table, so the false answer comes from the missing LOOK2010 field and not
  // from an unknown user.
  base::CCODUSER("00");
  EXPECT_FALSE(users::RememberDarkLook(true));
}

TEST_F(DarkLookStoreTest, AMissingTableIsSkippedWithTheOpenersOwnMessage) {
  base::CCODUSER("00");
  EXPECT_FALSE(users::RememberDarkLook(true));
  EXPECT_EQ(boxes_.shown().size(), 1u);
}

TEST_F(DarkLookStoreTest, TheCallersWorkAreaStaysSelectedWhetherTheTableOpensOrNot) {
  MakeTable(folder_ / "Clientes.dbf", {{"CCODIGO", 'C', 2}}, 1);
  ASSERT_TRUE(base::LNETUSE(folder_ / "Clientes", {.alias = "CLI"}));
  const int callers = xb::Areas().CurrentArea();
  base::CCODUSER("00");
  EXPECT_FALSE(users::RememberDarkLook(true));  // no users table
  EXPECT_EQ(xb::Areas().CurrentArea(), callers);
  EXPECT_EQ(xb::Areas().AliasOf(), "CLI");
  MakeUsers(true);
  // MakeUsers opened and closed a table of its own, so the caller's area is selected again before
  // the second half.
  xb::Areas().Select(callers);
  EXPECT_TRUE(users::RememberDarkLook(true));
  EXPECT_EQ(xb::Areas().CurrentArea(), callers);
  EXPECT_EQ(xb::Areas().AliasOf(), "CLI");
}

}  // namespace
