// Locks held by another process: this test program starts itself a second time to run only the
// holder below, which locks record 1 of a table (and optionally the whole file) until it is told
// to let go or its time is up. Real clock: bounded waits of a second or two.
#include <gtest/gtest.h>
#include <process.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "base/table_access.h"
#include "base/testing/base_test.h"

namespace base {
namespace {

using testing::BaseTest;

// Makes two real processes compete for one lock. A test puts the table's path and the hold time
// into its own environment and spawns the same executable, whose holder test inherits both, locks
// record 1 and then writes the ".held" file. The parent waits for that file before it opens the
// table, so the lock is surely in place when it tries its own. The holder lets go when the
// ".release" file appears or its sleep ends, and its exit code tells the parent how it went.
constexpr const char* kTableVariable = "BASE_LOCK_HOLDER_TABLE";
constexpr const char* kHoldVariable = "BASE_LOCK_HOLDER_MS";  // "0": until the release file
constexpr auto kPatience = std::chrono::seconds(60);

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset variable, and a std::string must not be built from null; the
  // holder asserts on the empty text instead.
  return value ? value : "";
}

bool WaitForFile(const std::string& path) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!xb::FileExists(path)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class HolderProcess {
 public:
  HolderProcess(const std::string& table, int hold_ms) {
    // _spawnv hands the child a copy of the current environment, so both variables must be set
    // before the spawn.
    _putenv_s(kTableVariable, table.c_str());
    _putenv_s(kHoldVariable, std::to_string(hold_ms).c_str());
    const std::string program = _pgmptr;
    const std::string filter = "--gtest_filter=LockHolderProcess.DISABLED_HoldsRecordOne";
    const char* argv[] = {program.c_str(), filter.c_str(), "--gtest_also_run_disabled_tests",
                          nullptr};
    process_ = _spawnv(_P_NOWAIT, program.c_str(), argv);
  }
  ~HolderProcess() {
    // An assertion that leaves a test early still waits here, so the child is gone before the
    // fixture is torn down. With a hold of 0 and no release file that can take the holder's full
    // 60 seconds.
    if (process_ != -1 && !waited_) (void)Wait();
  }
  HolderProcess(const HolderProcess&) = delete;
  HolderProcess& operator=(const HolderProcess&) = delete;

  bool started() const { return process_ != -1; }
  int Wait() {
    waited_ = true;
    int status = -1;
    return _cwait(&status, process_, 0) == -1 ? -1 : status;
  }

 private:
  intptr_t process_ = -1;
  bool waited_ = false;
};

// The holder: runs only in the second process.
TEST(LockHolderProcess, DISABLED_HoldsRecordOne) {
  const std::string table = Environment(kTableVariable);
  ASSERT_FALSE(table.empty());
  const int hold_ms = std::atoi(Environment(kHoldVariable).c_str());
  auto held = xb::DbfTable::Open(table, {.shared = true});
  ASSERT_TRUE(held);
  ASSERT_TRUE(held->LockRecord(1));
  // Written only once the lock is held; any earlier and the parent could take record 1 first.
  ASSERT_TRUE(xb::WriteWholeFile(table + ".held", "1"));
  if (hold_ms > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms));
  } else {
    ASSERT_TRUE(WaitForFile(table + ".release"));
  }
  EXPECT_TRUE(held->Close());
}

class LockProcessTest : public BaseTest {
 protected:
  LockProcessTest() : table_(folder_ / "Clientes.dbf") {
    MakeTable(table_, {{"CODIGO", 'C', 4}}, 2);
  }
  std::string table_;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(LockProcessTest, ARecordHeldByAnotherProcessIsTriedForOneSecond) {
  HolderProcess holder(table_, 0);
  ASSERT_TRUE(holder.started());
  ASSERT_TRUE(WaitForFile(table_ + ".held"));
  ASSERT_TRUE(LNETUSE(table_));

  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(LNETRECLOCK());
  const double waited = SecondsSince(start);
  EXPECT_GE(waited, 0.95);
  EXPECT_LT(waited, 5.0);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "El registro que se intenta procesar está bloqueado");
  EXPECT_FALSE(FILLOCK(0.5)) << "the file cannot be locked either";

  xb::Areas().Current().GoTo(2);
  EXPECT_TRUE(LNETRECLOCK()) << "another record is free";
  ASSERT_TRUE(xb::WriteWholeFile(table_ + ".release", "1"));
  // The holder must have exited before record 1 is tried again. Exit code 0 also says that its own
  // assertions passed.
  EXPECT_EQ(holder.Wait(), 0);
  xb::Areas().Current().GoTo(1);
  EXPECT_TRUE(LNETRECLOCK());
}

TEST_F(LockProcessTest, WaitingForeverEndsWhenTheOtherProcessLetsGo) {
  HolderProcess holder(table_, 1500);
  ASSERT_TRUE(holder.started());
  ASSERT_TRUE(WaitForFile(table_ + ".held"));
  ASSERT_TRUE(LNETUSE(table_));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(LNETRECLOCK(0));
  // The 1500 ms began at the ".held" file, before this clock was started; the lower limit leaves a
  // second for polling and opening the table.
  EXPECT_GE(SecondsSince(start), 0.5);
  EXPECT_LT(SecondsSince(start), 30.0);
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(holder.Wait(), 0);
}

}  // namespace
}  // namespace base
