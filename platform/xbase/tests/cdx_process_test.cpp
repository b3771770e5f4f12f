// Two processes on one shared table with a structural index: both append at the same time and
// seek what they appended; afterwards each sees every record of both in the index order.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "file_test_folder.h"
#include "holder_process.h"
#include "xbase/cdx_orders.h"
#include "xbase/error.h"
#include "xbase/work_area.h"

namespace xb {
namespace {

constexpr const char* kTagHolderVariable = "XB_CDX_HOLDER_FOLDER";
constexpr int kEach = 60;

std::string Code(char who, int i) {
  // Interleaved keys: both processes insert all over the tree.
  return std::string(1, static_cast<char>('A' + (i * 7) % 26)) + who + std::to_string(100 + i);
}

// As the application's handler does: a failed append lock answers false (the caller retries);
// any other error fails the test.
class AppendLockRetries {
 public:
  AppendLockRetries()
      : previous_(SetErrorHandler([](Error& e) {
          EXPECT_EQ(e.gen_code, GenCode::AppendLock) << e.description;
          return ErrorAnswer::Substitute(Value(false));
        })) {}
  ~AppendLockRetries() { SetErrorHandler(previous_); }
  AppendLockRetries(const AppendLockRetries&) = delete;
  AppendLockRetries& operator=(const AppendLockRetries&) = delete;

 private:
  ErrorHandler previous_;
};

// Appends kEach records and seeks each one right after it was written.
void AppendAndSeek(WorkArea& a, char who) {
  AppendLockRetries handler;
  for (int i = 0; i < kEach; ++i) {
    int tries = 0;
    while (!a.AppendBlank() && ++tries < 5000) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_LT(tries, 5000) << "the append lock never came";
    ASSERT_TRUE(a.FieldPut(1, Value(Code(who, i))));
    ASSERT_TRUE(a.Commit());
    const uint32_t mine = a.RecNo();
    ASSERT_TRUE(a.Unlock());
    ASSERT_TRUE(a.Seek(Value(Code(who, i)))) << Code(who, i);
    ASSERT_EQ(a.RecNo(), mine);
  }
}

// Every record of both processes, in key order, and every key found.
void ExpectWholeOrder(WorkArea& a) {
  std::vector<std::string> expected;
  for (int i = 0; i < kEach; ++i) {
    expected.push_back(Code('H', i) + std::string(6 - Code('H', i).size(), ' '));
    expected.push_back(Code('P', i) + std::string(6 - Code('P', i).size(), ' '));
  }
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> seen;
  for (a.GoTop(); !a.Eof(); a.Skip()) seen.push_back(a.FieldGet(1).AsText());
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(OrderKeyCount(a), expected.size());
  for (const std::string& code : expected) EXPECT_TRUE(a.Seek(Value(code))) << code;
}

TEST(CdxTwoProcesses, ConcurrentAppendsKeepOneConsistentOrder) {
  file_test::ScratchFolder dir;
  const std::string table = dir / "CODIGOS.DBF";
  ASSERT_TRUE(DbfTable::Create(table, {{"CODIGO", 'C', 6, 0}}));
  ASSERT_TRUE(Areas().Use(table, true, {.alias = "COD", .shared = false}));
  ASSERT_TRUE(OrderCreate(Areas().Current(), "CODIGO", "CODIGO"));
  ASSERT_TRUE(Areas().Current().Close());
  ASSERT_TRUE(Areas().Use(table, false, {.alias = "COD", .shared = true}));
  WorkArea& a = Areas().Current();
  ASSERT_EQ(OrderList(a).size(), 1u);
  ASSERT_TRUE(OrderSetFocus(a, 1));
  {
    process_test::HolderProcess holder(kTagHolderVariable, dir.path(),
                                       "CdxHolderProcess.DISABLED_AppendsThenChecks");
    ASSERT_TRUE(holder.started());
    process_test::ReleaseOnExit release(dir.path());
    AppendAndSeek(a, 'P');
    ASSERT_TRUE(WriteWholeFile(dir / "parent-done", ""));
    ASSERT_TRUE(process_test::WaitForFile(dir / "ready")) << "the other process did not finish";
    ExpectWholeOrder(a);
    ASSERT_TRUE(release.Release());
    EXPECT_EQ(holder.Wait(), 0);
  }
  Areas().CloseAll();
}

// Runs only in the second process (started above).
TEST(CdxHolderProcess, DISABLED_AppendsThenChecks) {
  const std::string dir = process_test::HolderFolder(kTagHolderVariable);
  ASSERT_FALSE(dir.empty());
  ASSERT_TRUE(Areas().Use(PathJoin(dir, "CODIGOS.DBF"), true, {.alias = "COD", .shared = true}));
  WorkArea& a = Areas().Current();
  ASSERT_TRUE(OrderSetFocus(a, "CODIGO"));
  AppendAndSeek(a, 'H');
  EXPECT_TRUE(process_test::WaitForFile(PathJoin(dir, "parent-done")));
  ExpectWholeOrder(a);
  process_test::HoldUntilReleased(dir);
}

}  // namespace
}  // namespace xb
