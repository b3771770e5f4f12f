// EMPRESET: one use of the company released in the company list (by its tag or by reading),
// the list restored from its saved copy, the re-entrancy flag, and the locked record.
#include "base/company_use.h"

#include <gtest/gtest.h>

#include "base/error_policy.h"
#include "base/process_state.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "xbase/cdx_orders.h"

namespace base {
namespace {

// Keeps a small company list in the scratch folder, points the start path at it, and puts the
// process-wide path, company code and flag back afterwards.
class CompanyUseTest : public testing::BaseTest {
 protected:
  CompanyUseTest() : previous_start_(CPATHSTART()), table_(folder_ / "Empresa.dbf") {
    CPATHSTART(folder_.Folder());
    CEMPCODIGO("");
  }
  ~CompanyUseTest() override {
    CPATHSTART(previous_start_);
    CEMPCODIGO("");
    QZ_LPRIMERO(true);
  }
  // Company 01 starts with two uses and 02 with none. The index is optional, so that both ways of
  // finding a company can be tested.
  void MakeCompanies(bool indexed) {
    MakeTable(table_, {{"CODEMP", 'C', 2}, {"USO", 'N', 3}});
    // Opened exclusively to fill the list and build the tag, then closed so that EMPRESET can open
    // it itself.
    ASSERT_TRUE(LNETUSE(table_, {.exclusive = true, .alias = "Fill"}));
    xb::WorkArea& area = xb::Areas().Current();
    for (const auto& [code, uses] : {std::pair{"01", 2.0}, std::pair{"02", 0.0}}) {
      ASSERT_TRUE(area.AppendBlank());
      area.FieldPut(1, xb::Value(code));
      area.FieldPut(2, uses);
    }
    if (indexed) {
      ASSERT_TRUE(xb::OrderCreate(area, "CodEmp", "CODEMP"));
    }
    area.Close();
  }
  double Uses(const char* code) {
    EXPECT_TRUE(LNETUSE(table_, {.alias = "Check"}));
    xb::WorkArea& area = xb::Areas().Current();
    // Order 0 reads the records in their physical order, so the check does not depend on the index
    // under test.
    xb::OrderSetFocus(area, 0);
    // Stays -1 when the code is not in the list, which cannot be mistaken for a count of 0.
    double uses = -1;
    for (area.GoTop(); !area.Eof(); area.Skip(1)) {
      if (area.FieldGet(1).AsText() == code) uses = area.FieldGet(2).AsNumber();
    }
    area.Close();
    return uses;
  }
  std::string previous_start_;
  std::string table_;
};

TEST_F(CompanyUseTest, ReleasesOneUseDownToZero) {
  for (const bool indexed : {true, false}) {
    SCOPED_TRACE(indexed);
    // The first pass leaves an index behind; without erasing it the second pass would not test the
    // search without a tag.
    if (xb::FileExists(folder_ / "Empresa.cdx")) {
      ASSERT_TRUE(xb::EraseFile(folder_ / "Empresa.cdx"));
    }
    MakeCompanies(indexed);
    EXPECT_TRUE(EMPRESET("01"));
    EXPECT_EQ(Uses("01"), 1);
    CEMPCODIGO("01");
    // With no argument the code comes from CEMPCODIGO. The two calls take the count from 1 to 0
    // and then leave it at 0.
    EXPECT_TRUE(EMPRESET());
    EXPECT_TRUE(EMPRESET());
    EXPECT_EQ(Uses("01"), 0) << "never below 0";
    EXPECT_TRUE(EMPRESET("02"));
    EXPECT_EQ(Uses("02"), 0);
    // An unknown company is a failure, unlike a known one whose count is already 0.
    EXPECT_FALSE(EMPRESET("09"));
    EXPECT_TRUE(QZ_LPRIMERO()) << "the flag is restored";
    EXPECT_EQ(xb::Areas().FirstFree(), 1) << "the list is closed again";
  }
}

TEST_F(CompanyUseTest, NothingWhileTheFlagIsDownOrTheRecordLocked) {
  MakeCompanies(true);
  // A lowered flag means a release is already under way, so the call must change nothing.
  QZ_LPRIMERO(false);
  EXPECT_FALSE(EMPRESET("01"));
  EXPECT_EQ(Uses("01"), 2);
  QZ_LPRIMERO(true);
  // A second handle on the same file plays another user, who holds the record of company 01.
  auto other = xb::DbfTable::Open(table_, {.shared = true});
  ASSERT_TRUE(other && other->LockRecord(1));
  // Lets the lock retries run out at once instead of waiting in real time.
  testing::SteppingTicks ticks;
  EXPECT_FALSE(EMPRESET("01"));
  EXPECT_EQ(Uses("01"), 2);
  EXPECT_FALSE(EMPRESET("")) << "no code known";
}

TEST_F(CompanyUseTest, TheListComesBackFromItsSavedCopy) {
  MakeCompanies(false);
  // Only the saved copy is left, so EMPRESET has to bring the table back before it can release a
  // use.
  ASSERT_TRUE(xb::RenameFile(table_, folder_ / "Empresa.seg"));
  EXPECT_TRUE(EMPRESET("01"));
  // The saved copy must outlive the restore.
  EXPECT_TRUE(xb::FileExists(folder_ / "Empresa.seg"));
  EXPECT_EQ(Uses("01"), 1);
}

}  // namespace
}  // namespace base
