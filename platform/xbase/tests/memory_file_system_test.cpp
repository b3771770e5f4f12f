// The in-memory file system the fuzz targets run on: it must keep the OS's rules the engine relies
// on (share modes, locks, erase and rename while open, names without regard to case), and a
// table with its memo and index must live on it whole, existence checks included.
#include "xbase_testing/memory_file_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fault_file_system.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_table.h"
#include "xbase/file_handle.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace xb::file_test {
namespace {

class MemoryFileSystemTest : public ::testing::Test {
 protected:
  MemoryFileSystem files_;
  ScopedFileSystem installed_{files_};
};

TEST_F(MemoryFileSystemTest, ShareModesBetweenHandlesAsUnderWindows) {
  struct Case {
    FileAccess first_access;
    FileShare first_share;
    FileAccess second_access;
    FileShare second_share;
    bool opens;
  };
  using A = FileAccess;
  using S = FileShare;
  const Case cases[] = {
      {A::kReadWrite, S::kDenyNone, A::kReadWrite, S::kDenyNone, true},
      {A::kRead, S::kDenyWrite, A::kRead, S::kDenyWrite, true},
      {A::kRead, S::kDenyWrite, A::kReadWrite, S::kDenyNone, false},  // the first denies writing
      {A::kReadWrite, S::kDenyNone, A::kRead, S::kDenyWrite, false},  // would deny a writer
      {A::kRead, S::kDenyNone, A::kRead, S::kDenyAll, false},
      {A::kRead, S::kDenyAll, A::kRead, S::kDenyNone, false},
  };
  ASSERT_TRUE(files_.Put("/m/t.dbf", "x"));
  for (const Case& c : cases) {
    FileHandle first;
    FileHandle second;
    ASSERT_TRUE(first.Open("/m/t.dbf", {.access = c.first_access, .share = c.first_share}));
    const OsStatus st =
        second.Open("/m/T.DBF", {.access = c.second_access, .share = c.second_share});
    EXPECT_EQ(st.ok(), c.opens);
    if (!c.opens) {
      EXPECT_EQ(st.code(), kOsSharingViolation);
    }
  }
  EXPECT_EQ(files_.OpenCount(), 0u);
}

TEST_F(MemoryFileSystemTest, LocksConflictBetweenHandlesAndNeverNest) {
  FileHandle a;
  FileHandle b;
  ASSERT_TRUE(a.Open("/m/l.cdx", {.disposition = FileDisposition::kCreateNew}));
  ASSERT_TRUE(b.Open("/m/l.cdx", {}));
  ASSERT_TRUE(a.Lock(1000, 10));
  EXPECT_EQ(b.Lock(1005, 1).code(), kOsLockViolation);
  EXPECT_EQ(a.Lock(1009, 2).code(), kOsLockViolation);  // overlaps its own range
  EXPECT_TRUE(b.Lock(1010, 1));
  EXPECT_EQ(b.Unlock(1000, 10).code(), kOsNotLocked);
  ASSERT_TRUE(a.Close());  // closing ends its locks
  EXPECT_TRUE(b.Lock(1000, 10));
}

TEST_F(MemoryFileSystemTest, EraseAndRenameRefusedWhileOpenAndNamesFoldCase) {
  ASSERT_TRUE(files_.Put("/m/a.dbf", "aaa"));
  ASSERT_TRUE(files_.Put("/m/b.dbf", "bbb"));
  {
    FileHandle open;
    ASSERT_TRUE(open.Open("\\m\\A.DBF", {.access = FileAccess::kRead}));
    EXPECT_EQ(EraseFile("/m/a.dbf").code(), kOsSharingViolation);
    EXPECT_EQ(RenameFile("/m/a.dbf", "/m/c.dbf").code(), kOsSharingViolation);
    EXPECT_EQ(MoveFileOver("/m/b.dbf", "/m/a.dbf").code(), kOsSharingViolation);
    EXPECT_FALSE(files_.Put("/m/a.dbf", "new"));
  }
  EXPECT_EQ(RenameFile("/m/b.dbf", "/m/a.dbf").code(), kOsAlreadyExists);
  EXPECT_TRUE(MoveFileOver("/m/b.dbf", "/m/a.dbf"));
  EXPECT_EQ(files_.Get("/m/a.dbf"), "bbb");
  EXPECT_FALSE(FileExists("/m/b.dbf"));
  EXPECT_TRUE(FileExists("/M/A.dbf"));
  EXPECT_TRUE(FolderExists("/m"));
  EXPECT_FALSE(FileExists("/m"));
  EXPECT_FALSE(FolderExists("/elsewhere"));
  std::string bytes;
  ASSERT_TRUE(WriteWholeFile("/m/w.txt", "whole"));
  ASSERT_TRUE(ReadWholeFile("/m/W.TXT", &bytes));
  EXPECT_EQ(bytes, "whole");
}

// A table with memos and a structural index, made, reopened (the index found by its existence
// check) and sought, without a file on the disk.
TEST_F(MemoryFileSystemTest, ATableWithMemoAndIndexLivesOnIt) {
  const std::string path = "/mem/clientes.dbf";
  ASSERT_TRUE(DbfTable::Create(path, {{"CODIGO", 'C', 6, 0}, {"NOTAS", 'M', 10, 0}}));
  AreaSet& areas = Areas();
  ASSERT_TRUE(areas.Use(path, true, {.alias = "MEMFS", .shared = false}));
  WorkArea& area = areas.Current();
  for (const char* code : {"C3", "C1", "C2"}) {
    ASSERT_TRUE(area.AppendBlank());
    ASSERT_TRUE(area.FieldPut(1, Value(code)));
    ASSERT_TRUE(area.FieldPut(2, Value::Memo(std::string("nota ") + code)));
  }
  ASSERT_TRUE(OrderCreate(area, "CODIGO", "CODIGO", {}));
  ASSERT_TRUE(area.Close());
  EXPECT_TRUE(files_.Contains("/mem/CLIENTES.CDX"));
  EXPECT_TRUE(files_.Contains("/mem/clientes.fpt"));

  ASSERT_TRUE(areas.Use(path, true, {.alias = "MEMFS", .shared = true, .read_only = true}));
  WorkArea& again = areas.Current();
  ASSERT_EQ(OrderList(again).size(), 1u);
  ASSERT_TRUE(OrderSetFocus(again, 1));
  std::vector<std::string> order;
  for (again.GoTop(); !again.Eof(); again.Skip()) order.push_back(again.FieldGet(1).AsText());
  EXPECT_EQ(order, (std::vector<std::string>{"C1    ", "C2    ", "C3    "}));
  ASSERT_TRUE(again.Seek(Value("C2"), false, false));
  EXPECT_EQ(again.FieldGet(2).AsText(), "nota C2");
  ASSERT_TRUE(again.Close());
  EXPECT_EQ(files_.OpenCount(), 0u);
}

}  // namespace
}  // namespace xb::file_test
