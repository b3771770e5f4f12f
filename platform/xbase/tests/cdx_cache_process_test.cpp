// Two processes on one shared table with a structural index: this one walks and seeks the order
// (its index pages are now in its page cache), the other rewrites every key so that the order is
// reversed; this one then sees the new order and keys, not its cached copies of the old ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "file_test_folder.h"
#include "holder_process.h"
#include "xbase/cdx_orders.h"
#include "xbase/work_area.h"

namespace xb {
namespace {

constexpr const char* kHolderVariable = "XB_CDX_CACHE_HOLDER_FOLDER";
constexpr uint32_t kRecords = 400;  // several leaf pages

std::string OldCode(uint32_t r) { return "A" + std::to_string(1000 + r); }
std::string NewCode(uint32_t r) { return "B" + std::to_string(9000 - r); }

// The record numbers in the current order.
std::vector<uint32_t> Walk(WorkArea& a) {
  std::vector<uint32_t> seen;
  for (a.GoTop(); !a.Eof() && seen.size() <= kRecords; a.Skip()) seen.push_back(a.RecNo());
  return seen;
}

TEST(CdxCacheTwoProcesses, AChangeByAnotherProcessIsSeenThroughTheCache) {
  file_test::ScratchFolder dir;
  const std::string table = dir / "CODIGOS.DBF";
  ASSERT_TRUE(DbfTable::Create(table, {{"CODIGO", 'C', 5, 0}}));
  ASSERT_TRUE(Areas().Use(table, true, {.alias = "COD", .shared = false}));
  for (uint32_t r = 1; r <= kRecords; ++r) {
    ASSERT_TRUE(Areas().Current().AppendBlank());
    ASSERT_TRUE(Areas().Current().FieldPut(1, Value(OldCode(r))));
  }
  ASSERT_TRUE(OrderCreate(Areas().Current(), "CODIGO", "CODIGO"));
  ASSERT_TRUE(Areas().Current().Close());
  ASSERT_TRUE(Areas().Use(table, false, {.alias = "COD", .shared = true}));
  WorkArea& a = Areas().Current();
  ASSERT_TRUE(OrderSetFocus(a, "CODIGO"));
  std::vector<uint32_t> ascending;
  for (uint32_t r = 1; r <= kRecords; ++r) ascending.push_back(r);
  ASSERT_EQ(Walk(a), ascending);
  ASSERT_TRUE(a.Seek(Value(OldCode(7))));
  {
    process_test::HolderProcess holder(kHolderVariable, dir.path(),
                                       "CdxCacheHolderProcess.DISABLED_ReversesTheOrder");
    ASSERT_TRUE(holder.started());
    process_test::ReleaseOnExit release(dir.path());
    ASSERT_TRUE(process_test::WaitForFile(dir / "ready")) << "the other process did not finish";
    const std::vector<uint32_t> descending(ascending.rbegin(), ascending.rend());
    EXPECT_EQ(Walk(a), descending);
    EXPECT_FALSE(a.Seek(Value(OldCode(7))));
    EXPECT_TRUE(a.Seek(Value(NewCode(7))));
    EXPECT_EQ(a.RecNo(), 7u);
    EXPECT_EQ(OrderKeyCount(a), kRecords);
    ASSERT_TRUE(release.Release());
    EXPECT_EQ(holder.Wait(), 0);
  }
  Areas().CloseAll();
}

// Runs only in the second process (started above).
TEST(CdxCacheHolderProcess, DISABLED_ReversesTheOrder) {
  const std::string dir = process_test::HolderFolder(kHolderVariable);
  ASSERT_FALSE(dir.empty());
  ASSERT_TRUE(Areas().Use(PathJoin(dir, "CODIGOS.DBF"), true, {.alias = "COD", .shared = true}));
  WorkArea& a = Areas().Current();
  ASSERT_TRUE(OrderSetFocus(a, 0));
  for (uint32_t r = 1; r <= kRecords; ++r) {
    a.GoTo(r);
    ASSERT_TRUE(a.RLock(r));
    ASSERT_TRUE(a.FieldPut(1, Value(NewCode(r))));
    ASSERT_TRUE(a.Commit());
    ASSERT_TRUE(a.Unlock(r));
  }
  process_test::HoldUntilReleased(dir);
}

}  // namespace
}  // namespace xb
