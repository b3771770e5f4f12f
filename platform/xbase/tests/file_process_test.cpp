// Share modes and locks between two processes: this test executable starts itself a second time
// to run only the holder below, which opens one table exclusively and locks records of another,
// then waits for the word to let go. The first process must see the sharing violation and the
// lock, and must find both gone once the holder has ended.
#include <gtest/gtest.h>

#include <string>

#include "file_test_folder.h"
#include "holder_process.h"
#include "xbase/file_handle.h"
#include "xbase/file_services.h"

namespace xb {
namespace {

using file_test::ScratchFolder;
using process_test::HolderProcess;

constexpr const char* kHolderVariable = "XB_FILE_HOLDER_FOLDER";
constexpr int64_t kHeldRecordLock = 0x7FFFFFFE - 17;

TEST(FileTwoProcesses, AnotherProcessSeesTheExclusiveOpenAndTheLock) {
  ScratchFolder dir;
  const std::string held = dir.Write("EMPRESA.DBF", "exclusive");
  const std::string locked = dir.Write("CLIENTES.DBF", "shared");
  {
    HolderProcess holder(kHolderVariable, dir.path(),
                         "FileHolderProcess.DISABLED_HoldsFilesUntilReleased");
    ASSERT_TRUE(holder.started());
    // Whatever happens below, the holder is told to let go before it is waited for.
    process_test::ReleaseOnExit release(dir.path());
    ASSERT_TRUE(process_test::WaitForFile(dir / "ready")) << "the holder did not start";

    FileHandle file;
    EXPECT_EQ(file.Open(held, {.access = FileAccess::kRead}).code(), kOsSharingViolation);
    EXPECT_EQ(EraseFile(held).code(), kOsSharingViolation);
    ASSERT_TRUE(file.Open(locked, {}));
    EXPECT_EQ(file.Lock(kHeldRecordLock, 1).code(), kOsLockViolation);
    EXPECT_EQ(file.Lock(0x40000000, 0x3FFFFFFF).code(), kOsLockViolation);
    EXPECT_TRUE(file.Lock(kHeldRecordLock - 1, 1));
    ASSERT_TRUE(file.Close());

    ASSERT_TRUE(release.Release());
    EXPECT_EQ(holder.Wait(), 0);
  }
  // The holder has ended: its share mode and its locks went with it.
  FileHandle file;
  ASSERT_TRUE(file.Open(held, {.share = FileShare::kDenyAll}));
  ASSERT_TRUE(file.Close());
  ASSERT_TRUE(file.Open(locked, {}));
  EXPECT_TRUE(file.Lock(kHeldRecordLock, 1));
}

// Runs only in the second process (started above).
TEST(FileHolderProcess, DISABLED_HoldsFilesUntilReleased) {
  const std::string dir = process_test::HolderFolder(kHolderVariable);
  ASSERT_FALSE(dir.empty());
  FileHandle exclusive, shared;
  ASSERT_TRUE(exclusive.Open(PathJoin(dir, "EMPRESA.DBF"), {.share = FileShare::kDenyAll}));
  ASSERT_TRUE(shared.Open(PathJoin(dir, "CLIENTES.DBF"), {}));
  ASSERT_TRUE(shared.Lock(kHeldRecordLock, 1));
  // Ends without closing: the OS must release both when the process is gone.
  process_test::HoldUntilReleased(dir);
}

}  // namespace
}  // namespace xb
