// Sharing between two processes at the table level: this test executable starts itself a second
// time to run only the holder below, which through its work areas opens one table exclusively,
// holds a record lock on a second and the file lock on a third, and then waits for the word to
// let go. The first process must see the sharing violation (OS code 32, through the error handler
// and NETERR) and the locks, and must find everything free once the holder has ended.
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "holder_process.h"
#include "xbase/dbf_table.h"

namespace xb::table_test {
namespace {

using process_test::HolderProcess;

constexpr const char* kHolderVariable = "XB_DBF_HOLDER_FOLDER";
constexpr uint32_t kHeldRecord = 2;
const std::vector<DbfFieldSpec> kStructure = {{"CODIGO", 'C', 10, 0}, {"NOTAS", 'M', 10, 0}};

// Records the errors and substitutes false; a failed open or append lock sets NETERR, as the
// application's handler does.
class DbfTwoProcesses : public TableTest {
 protected:
  void SetUp() override {
    previous_ = SetErrorHandler([this](Error& e) {
      errors_.push_back(e);
      if (e.gen_code == GenCode::Open || e.gen_code == GenCode::AppendLock) SetNetErr(true);
      return ErrorAnswer::Substitute(Value(false));
    });
    SetNetErr(false);
  }

  // A shared table of three records, each with a memo.
  void MakeTable(std::string_view name) {
    const std::string path = Path(name);
    ASSERT_TRUE(DbfTable::Create(path, kStructure));
    ASSERT_TRUE(Areas().Use(path, true, {.shared = false}));
    WorkArea& a = Areas().Current();
    for (int i = 1; i <= 3; ++i) {
      ASSERT_TRUE(a.AppendBlank());
      ASSERT_TRUE(a.FieldPut(1, Value("C" + std::to_string(i))));
      ASSERT_TRUE(a.FieldPut(2, Value::Memo("nota " + std::to_string(i))));
    }
    ASSERT_TRUE(a.Close());
  }

  // Opens the table in a new area; the area, or nullptr with the error left in errors_.
  WorkArea* Open(std::string_view name, bool shared) {
    if (!Areas().Use(Path(name), true, {.shared = shared})) return nullptr;
    return &Areas().Current();
  }
};

TEST_F(DbfTwoProcesses, AnotherProcessSeesTheExclusiveOpenAndTheLocks) {
  for (const char* name : {"EMPRESA.DBF", "CLIENTES.DBF", "PEDIDOS.DBF"}) MakeTable(name);
  ASSERT_TRUE(errors_.empty());
  {
    HolderProcess holder(kHolderVariable, folder_.path(),
                         "DbfHolderProcess.DISABLED_HoldsTablesUntilReleased");
    ASSERT_TRUE(holder.started());
    // Whatever happens below, the holder is told to let go before it is waited for.
    process_test::ReleaseOnExit release(folder_.path());
    ASSERT_TRUE(process_test::WaitForFile(Path("ready"))) << "the holder did not start";

    // EMPRESA is open exclusively over there: neither a shared nor an exclusive open succeeds,
    // both report the sharing violation and leave the area empty.
    for (const bool shared : {true, false}) {
      SetNetErr(false);
      EXPECT_EQ(Open("EMPRESA", shared), nullptr) << "shared " << shared;
      EXPECT_TRUE(NetErr());
      ASSERT_EQ(errors_.size(), 1u) << "shared " << shared;
      EXPECT_EQ(errors_[0].gen_code, GenCode::Open);
      EXPECT_EQ(errors_[0].os_code, kOsSharingViolation);
      EXPECT_EQ(errors_[0].file_name, DbfPathOf(Path("EMPRESA")));
      EXPECT_FALSE(Areas().Current().Used());
      errors_.clear();
    }

    // CLIENTES is open shared there with record 2 locked: it cannot be had exclusively, and
    // here record 2 and the file lock are refused while the other records can be locked.
    EXPECT_EQ(Open("CLIENTES", false), nullptr);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0].os_code, kOsSharingViolation);
    errors_.clear();
    SetNetErr(false);
    WorkArea* clientes = Open("CLIENTES", true);
    ASSERT_NE(clientes, nullptr);
    EXPECT_FALSE(NetErr());
    EXPECT_FALSE(clientes->RLock(kHeldRecord));
    EXPECT_FALSE(clientes->IsLocked(kHeldRecord));
    EXPECT_TRUE(clientes->RLock(1));
    EXPECT_TRUE(clientes->RLock(3, true));
    EXPECT_FALSE(clientes->FLock());
    clientes->GoTo(kHeldRecord);
    EXPECT_EQ(clientes->FieldGet(2).AsText(), "nota 2");  // a lock never blocks a read
    EXPECT_FALSE(clientes->FieldPut(1, Value("OTRO")));   // not locked here: refused
    EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::Unlocked});

    // PEDIDOS has its file lock held there: every record lock, the file lock and the append
    // (with its implicit lock) are refused, and the table keeps its three records.
    WorkArea* pedidos = Open("PEDIDOS", true);
    ASSERT_NE(pedidos, nullptr);
    for (uint32_t recno = 1; recno <= 3; ++recno) EXPECT_FALSE(pedidos->RLock(recno)) << recno;
    EXPECT_FALSE(pedidos->FLock());
    EXPECT_FALSE(pedidos->AppendBlank());
    EXPECT_TRUE(NetErr());
    EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::AppendLock});
    EXPECT_EQ(pedidos->RecCount(), 3u);
    Areas().CloseAll();

    ASSERT_TRUE(release.Release());
    EXPECT_EQ(holder.Wait(), 0) << "the holder's own checks failed";
  }

  // The holder has ended without closing anything: the OS released its share mode and locks.
  SetNetErr(false);
  WorkArea* empresa = Open("EMPRESA", false);
  ASSERT_NE(empresa, nullptr);
  EXPECT_FALSE(NetErr());
  WorkArea* clientes = Open("CLIENTES", true);
  ASSERT_NE(clientes, nullptr);
  EXPECT_TRUE(clientes->RLock(kHeldRecord));
  EXPECT_TRUE(clientes->FLock());
  WorkArea* pedidos = Open("PEDIDOS", true);
  ASSERT_NE(pedidos, nullptr);
  EXPECT_TRUE(pedidos->FLock());
  ASSERT_TRUE(pedidos->AppendBlank());
  EXPECT_EQ(pedidos->RecNo(), 4u);
  EXPECT_TRUE(errors_.empty());
}

// Runs only in the second process (started above).
TEST(DbfHolderProcess, DISABLED_HoldsTablesUntilReleased) {
  const std::string dir = process_test::HolderFolder(kHolderVariable);
  ASSERT_FALSE(dir.empty());
  ASSERT_TRUE(Areas().Use(PathJoin(dir, "EMPRESA"), true, {.shared = false}));
  ASSERT_TRUE(Areas().Use(PathJoin(dir, "CLIENTES"), true, {.shared = true}));
  ASSERT_TRUE(Areas().Current().RLock(kHeldRecord));
  ASSERT_TRUE(Areas().Use(PathJoin(dir, "PEDIDOS"), true, {.shared = true}));
  ASSERT_TRUE(Areas().Current().FLock());
  // Ends without closing: the OS must release the share mode and the locks.
  process_test::HoldUntilReleased(dir);
}

}  // namespace
}  // namespace xb::table_test
