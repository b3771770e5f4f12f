// Transfers one after another on a handle: every read and write lands at the offset it names,
// whatever moved the file pointer in between (a read cut short by the end of the file, a size
// change, a lock, a write the OS refused, another handle on the same file). The Windows layer
// leaves out the seek when the pointer already stands where a transfer starts; these are the
// cases where it stands elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "file_test_folder.h"
#include "xbase/file_handle.h"
#include "xbase/file_system.h"

namespace xb {
namespace {

using file_test::ReadAll;
using file_test::ReadSome;
using file_test::ScratchFolder;

// 200 bytes, none equal to its neighbours' at a short distance: a transfer at the wrong offset
// reads or leaves other bytes.
std::string Pattern() {
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes += static_cast<char>('!' + (i * 7) % 90);
  return bytes;
}

class FileTransferOffsetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.Write("offsets.bin", Pattern());
    ASSERT_TRUE(file_.Open(path_, {}));
  }

  ScratchFolder dir_;
  std::string path_;
  FileHandle file_;
};

TEST_F(FileTransferOffsetsTest, ReadsInSequenceAndOutOfItFindTheirBytes) {
  const std::string expected = Pattern();
  // In sequence (the pointer stands where each starts), then back, then on again.
  const int64_t offsets[] = {0, 10, 20, 5, 15, 15, 199, 0, 190};
  for (int64_t offset : offsets) {
    EXPECT_EQ(ReadSome(file_, offset, 10), expected.substr(static_cast<size_t>(offset), 10))
        << "at " << offset;
  }
  // A write and the read after it, both where the last transfer ended.
  ASSERT_TRUE(file_.WriteAt(200, "tail", 4));
  ASSERT_TRUE(file_.WriteAt(204, "more", 4));
  EXPECT_EQ(ReadSome(file_, 208, 4), "");
  EXPECT_EQ(ReadSome(file_, 196, 12), expected.substr(196) + "tailmore");
}

TEST_F(FileTransferOffsetsTest, AReadCutShortByTheEndLeavesNoWrongPointerBehind) {
  // 200 bytes asked at 190: 10 come. A write at 390 (where a full read would have ended) must
  // not land at 200, where the short read left the pointer.
  EXPECT_EQ(ReadSome(file_, 190, 200).size(), 10u);
  ASSERT_TRUE(file_.WriteAt(390, "end", 3));
  EXPECT_EQ(ReadAll(path_), Pattern() + std::string(190, '\0') + "end");
  // And a read cut short at once (nothing there) followed by one in sequence after it.
  EXPECT_EQ(ReadSome(file_, 500, 10), "");
  EXPECT_EQ(ReadSome(file_, 390, 3), "end");
}

TEST_F(FileTransferOffsetsTest, SizeChangesAndLocksBetweenTransfers) {
  const std::string expected = Pattern();
  // Truncated below where the last read ended, then written there: the gap reads as zeros.
  EXPECT_EQ(ReadSome(file_, 0, 100), expected.substr(0, 100));
  ASSERT_TRUE(file_.SetSize(50));
  ASSERT_TRUE(file_.WriteAt(100, "after", 5));
  EXPECT_EQ(ReadAll(path_), expected.substr(0, 50) + std::string(50, '\0') + "after");
  // Extended past where the last write ended, then written there.
  ASSERT_TRUE(file_.SetSize(300));
  ASSERT_TRUE(file_.WriteAt(105, "next", 4));
  EXPECT_EQ(ReadSome(file_, 100, 9), "afternext");
  // A lock seeks to its range; the read after it still comes from where it names.
  ASSERT_TRUE(file_.Lock(0x7FFFFFFE - 9, 1));
  EXPECT_EQ(ReadSome(file_, 109, 4), std::string(4, '\0'));
  ASSERT_TRUE(file_.Unlock(0x7FFFFFFE - 9, 1));
  EXPECT_EQ(ReadSome(file_, 113, 4), std::string(4, '\0'));
  EXPECT_EQ(ReadSome(file_, 40, 10), expected.substr(40, 10));
  // The size asked between two transfers in sequence.
  int64_t size = 0;
  ASSERT_TRUE(file_.GetSize(&size));
  EXPECT_EQ(size, 300);
  EXPECT_EQ(ReadSome(file_, 50, 5), std::string(5, '\0'));
}

TEST_F(FileTransferOffsetsTest, AReadAfterAWriteTheOsRefused) {
  const std::string expected = Pattern();
  // A descriptor opened for reading only, below the handle's own check: the OS refuses the
  // write (natively a read-only open may still write, and the write goes through). Either way
  // the read after it, where the write would have ended, returns what the file holds there.
  FileSystem& os = OsFileSystem();
  FileSystem::Descriptor reader = -1;
  ASSERT_EQ(os.Open(path_, {.access = FileAccess::kRead}, &reader), kOsOk);
  char data[8] = {};
  size_t count = 0;
  ASSERT_EQ(os.ReadAt(reader, 0, data, 8, &count), kOsOk);
  const bool written = os.WriteAt(reader, 8, "WXYZWXYZ", 8) == kOsOk;
  ASSERT_EQ(os.ReadAt(reader, 16, data, 8, &count), kOsOk);
  EXPECT_EQ(std::string(data, count), expected.substr(16, 8));
  ASSERT_EQ(os.ReadAt(reader, 8, data, 8, &count), kOsOk);
  EXPECT_EQ(std::string(data, count), written ? "WXYZWXYZ" : expected.substr(8, 8));
  EXPECT_EQ(os.Close(reader), kOsOk);

  // Under Windows a write into a range another handle holds locked fails whole (wine lets it
  // through, as POSIX does): the read after it still comes from where it names.
  FileHandle holder;
  ASSERT_TRUE(holder.Open(path_, {}));
  ASSERT_TRUE(holder.Lock(100, 10));
  EXPECT_EQ(ReadSome(file_, 86, 10), expected.substr(86, 10));
  const bool put = static_cast<bool>(file_.WriteAt(96, "wxyzwxyz", 8));
  if (!put) {
    EXPECT_EQ(LastOsError(), kOsLockViolation);
  }
  EXPECT_EQ(ReadSome(file_, 104, 4), expected.substr(104, 4));
  EXPECT_EQ(ReadSome(file_, 100, 4), put ? "wxyz" : expected.substr(100, 4));
  ASSERT_TRUE(holder.Unlock(100, 10));
  ASSERT_TRUE(file_.WriteAt(96, "WXYZWXYZ", 8));
  EXPECT_EQ(ReadSome(holder, 92, 16),
            expected.substr(92, 4) + "WXYZWXYZ" + expected.substr(104, 4));
}

TEST_F(FileTransferOffsetsTest, TwoHandlesOnOneFileKeepTheirOwnPointers) {
  const std::string expected = Pattern();
  FileHandle other;
  ASSERT_TRUE(other.Open(path_, {}));
  // Each handle in its own sequence, interleaved: the one's transfers never move the other's
  // pointer, and what one writes the other reads.
  EXPECT_EQ(ReadSome(file_, 0, 20), expected.substr(0, 20));
  EXPECT_EQ(ReadSome(other, 20, 30), expected.substr(20, 30));
  EXPECT_EQ(ReadSome(file_, 20, 30),
            expected.substr(20, 30));  // where this handle's pointer stands
  EXPECT_EQ(ReadSome(other, 50, 10), expected.substr(50, 10));
  ASSERT_TRUE(file_.WriteAt(50, "0123456789", 10));
  EXPECT_EQ(ReadSome(other, 60, 10), expected.substr(60, 10));
  EXPECT_EQ(ReadSome(other, 50, 10), "0123456789");
  ASSERT_TRUE(other.WriteAt(60, "abcdefghij", 10));
  EXPECT_EQ(ReadSome(file_, 60, 10), "abcdefghij");
  // A handle closed and another opened, which may get the same descriptor: its first read,
  // where the closed handle's last write ended, still comes from where it names.
  ASSERT_TRUE(other.Close());
  FileHandle reopened;
  ASSERT_TRUE(reopened.Open(path_, {.access = FileAccess::kRead}));
  EXPECT_EQ(ReadSome(reopened, 70, 10), expected.substr(70, 10));
  EXPECT_EQ(ReadSome(reopened, 60, 10), "abcdefghij");
}

}  // namespace
}  // namespace xb
