// The low-level file handle: open dispositions, positional and sequential I/O, sizes, share
// modes between handles and byte-range locks at the offsets the table family uses. Two handles
// of one process conflict as two processes do, natively as under Windows.
#include "xbase/file_handle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "file_test_folder.h"

namespace xb {
namespace {

using file_test::ReadAll;
using file_test::ReadSome;
using file_test::ScratchFolder;

// Drives FileHandle against real files and compares the OS code of each outcome with the one a
// Windows program would expect. The fixture gives a test its own scratch folder, so file names can
// repeat between tests. FileLockTest builds on it with two handles already open on one file, which
// stand for two programs sharing a table. Failures are read from the returned status through
// code(), and in places from LastOsError() too, which must hold the same code right after the
// call. ASSERT guards the steps that later ones depend on; EXPECT lets a test go on.
class FileHandleTest : public ::testing::Test {
 protected:
  ScratchFolder dir_;
};

TEST_F(FileHandleTest, DispositionsCreateOpenAndTruncate) {
  const std::string path = dir_ / "t.dbf";
  FileHandle file;
  // Empty options ask for an existing file, so a missing one is reported and not created.
  EXPECT_EQ(file.Open(path, {}).code(), kOsFileNotFound);
  EXPECT_FALSE(file.IsOpen());
  ASSERT_TRUE(file.Open(path, {.disposition = FileDisposition::kCreateNew}));
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(file.path(), path);
  ASSERT_TRUE(file.WriteAt(0, "hello", 5));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(file.Open(path, {.disposition = FileDisposition::kCreateNew}).code(), kOsFileExists);
  EXPECT_EQ(LastOsError(), kOsFileExists);
  // The refused kCreateNew left the handle closed and the five bytes in place; kOpenAlways must
  // find them and not truncate.
  ASSERT_TRUE(file.Open(path, {.disposition = FileDisposition::kOpenAlways}));
  EXPECT_EQ(ReadSome(file, 0, 10), "hello");
  ASSERT_TRUE(file.Open(path, {.disposition = FileDisposition::kCreateAlways}));  // closes, reopens
  // Starts at -1 so that a GetSize that succeeds without storing anything cannot pass for an empty
  // file.
  int64_t size = -1;
  ASSERT_TRUE(file.GetSize(&size));
  EXPECT_EQ(size, 0);
  ASSERT_TRUE(file.Open(dir_ / "new.dbf", {.disposition = FileDisposition::kOpenAlways}));
  ASSERT_TRUE(file.GetSize(&size));
  EXPECT_EQ(size, 0);
}

TEST_F(FileHandleTest, PositionalAndSequentialIo) {
  FileHandle file;
  ASSERT_TRUE(file.Open(dir_ / "io.bin", {.disposition = FileDisposition::kCreateNew}));
  // A write past the end leaves zeros in the gap.
  ASSERT_TRUE(file.WriteAt(10, "xyz", 3));
  int64_t size = 0;
  ASSERT_TRUE(file.GetSize(&size));
  // The write began at 10 and was 3 bytes long, so the file ends at 13.
  EXPECT_EQ(size, 13);
  EXPECT_EQ(ReadSome(file, 0, 13), std::string(10, '\0') + "xyz");
  // Only bytes 11 and 12 exist, so a request for 100 is cut short without an error. ReadExactAt
  // below treats the same shortage as a failure: 5 bytes from 11 would reach 16.
  EXPECT_EQ(ReadSome(file, 11, 100), "yz");
  char buffer[8];
  EXPECT_EQ(file.ReadExactAt(11, buffer, 5).code(), kOsHandleEof);
  ASSERT_TRUE(file.ReadExactAt(10, buffer, 3));
  EXPECT_EQ(std::string(buffer, 3), "xyz");
  // A 64-bit offset is never cut to 32 bits: nothing lies at 4 GiB + 11.
  EXPECT_EQ(ReadSome(file, (int64_t{1} << 32) + 11, 2), "");

  // The positional calls above have not moved the sequential position, so this write starts at 0
  // and fills three of the ten zero bytes.
  ASSERT_TRUE(file.Write("abc", 3));
  EXPECT_EQ(file.position(), 3);
  int64_t position = -1;
  ASSERT_TRUE(file.Seek(1, SeekFrom::kStart, &position));
  EXPECT_EQ(position, 1);
  size_t count = 0;
  ASSERT_TRUE(file.Read(buffer, 2, &count));
  EXPECT_EQ(std::string(buffer, count), "bc");
  // One byte back from the end at 13 gives 12. The read that follows asks for 8 bytes, gets the
  // last one and leaves the position at 13.
  ASSERT_TRUE(file.Seek(-1, SeekFrom::kEnd, &position));
  EXPECT_EQ(position, 12);
  ASSERT_TRUE(file.Read(buffer, 8, &count));
  EXPECT_EQ(std::string(buffer, count), "z");
  // 13 - 100 would be negative; the seek is refused and the position stays where it was.
  EXPECT_EQ(file.Seek(-100, SeekFrom::kCurrent).code(), kOsInvalidParameter);
  EXPECT_EQ(file.position(), 13);

  ASSERT_TRUE(file.SetSize(4));
  // Byte 3 is a zero left from the gap, so cutting to 4 keeps "abc" and that zero. Growing to 6
  // then adds two more zeros, and the old "xyz" does not come back.
  EXPECT_EQ(ReadSome(file, 0, 100), std::string("abc") + '\0');
  ASSERT_TRUE(file.SetSize(6));
  EXPECT_EQ(ReadSome(file, 0, 100), std::string("abc") + std::string(3, '\0'));
  ASSERT_TRUE(file.Commit());
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(ReadAll(dir_ / "io.bin"), std::string("abc") + std::string(3, '\0'));
}

TEST_F(FileHandleTest, ReadOnlyAndClosedHandlesRefuse) {
  const std::string path = dir_.Write("r.dbf", "data");
  FileHandle file;
  ASSERT_TRUE(file.Open(path, {.access = FileAccess::kRead}));
  EXPECT_EQ(file.access(), FileAccess::kRead);
  EXPECT_EQ(file.WriteAt(0, "x", 1).code(), kOsAccessDenied);
  EXPECT_EQ(file.Write("x", 1).code(), kOsAccessDenied);
  EXPECT_EQ(file.SetSize(0).code(), kOsAccessDenied);
  EXPECT_EQ(ReadSome(file, 0, 10), "data");
  ASSERT_TRUE(file.Close());
  ASSERT_TRUE(file.Close());  // a second close does nothing
  char byte;
  // Starts at 1 to show that a refused read sets the count to 0 and does not leave the caller's
  // old value.
  size_t count = 1;
  EXPECT_EQ(file.ReadAt(0, &byte, 1, &count).code(), kOsInvalidHandle);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(file.Lock(0, 1).code(), kOsInvalidHandle);
  int64_t size = 0;
  EXPECT_EQ(file.GetSize(&size).code(), kOsInvalidHandle);
  EXPECT_EQ(ReadAll(path), "data");
}

// What one open asks for: its own access, and what it allows other handles to do meanwhile.
struct OpenMode {
  FileAccess access;
  FileShare share;
};

TEST_F(FileHandleTest, ShareModesDecideWhetherASecondOpenSucceeds) {
  constexpr auto R = FileAccess::kRead;
  constexpr auto RW = FileAccess::kReadWrite;
  constexpr auto None = FileShare::kDenyNone;
  constexpr auto DenyWrite = FileShare::kDenyWrite;
  constexpr auto DenyAll = FileShare::kDenyAll;
  struct Case {
    OpenMode first;
    OpenMode second;
    bool second_opens;
  };
  // The check runs both ways: each open's access must be allowed by the other's share mode. For
  // {RW, DenyWrite} then {R, DenyWrite}, the first allows the second's reading, but the second
  // denies the writing that the first already has, so the second open fails.
  const Case cases[] = {
      {{RW, None}, {RW, None}, true},       {{RW, None}, {R, None}, true},
      {{RW, None}, {R, DenyWrite}, false},  // the first writes, the second denies it
      {{R, None}, {R, DenyWrite}, true},    {{R, DenyWrite}, {R, None}, true},
      {{R, DenyWrite}, {RW, None}, false},  {{R, DenyWrite}, {R, DenyWrite}, true},
      {{RW, DenyWrite}, {R, None}, true},   {{RW, DenyWrite}, {R, DenyWrite}, false},
      {{RW, DenyWrite}, {RW, None}, false}, {{R, DenyAll}, {R, None}, false},
      {{R, None}, {R, DenyAll}, false},     {{RW, DenyAll}, {RW, DenyAll}, false},
      {{RW, None}, {RW, DenyAll}, false},
  };
  const std::string path = dir_.Write("shared.dbf", "record");
  int index = 0;
  for (const Case& c : cases) {
    // Declared inside the loop so that both handles close at the end of each case; a share mode
    // left over would decide the next one.
    FileHandle first, second;
    ASSERT_TRUE(first.Open(path, {.access = c.first.access, .share = c.first.share})) << index;
    const OsStatus opened = second.Open(path, {.access = c.second.access, .share = c.second.share});
    EXPECT_EQ(opened.code(), c.second_opens ? kOsOk : kOsSharingViolation) << "case " << index;
    EXPECT_EQ(second.IsOpen(), c.second_opens) << "case " << index;
    ++index;
  }
  // Once the exclusive handle closes, the file opens again.
  FileHandle exclusive, other;
  ASSERT_TRUE(exclusive.Open(path, {.share = DenyAll}));
  EXPECT_EQ(other.Open(path, {}).code(), kOsSharingViolation);
  ASSERT_TRUE(exclusive.Close());
  EXPECT_TRUE(other.Open(path, {}));
}

// The sharing check has to come before the truncation: an open that emptied the file first and was
// refused afterwards would already have destroyed the records.
TEST_F(FileHandleTest, CreateAlwaysNeverTruncatesAFileHeldExclusively) {
  const std::string path = dir_.Write("held.dbf", "precious records");
  FileHandle holder, intruder;
  ASSERT_TRUE(holder.Open(path, {.access = FileAccess::kRead, .share = FileShare::kDenyAll}));
  EXPECT_EQ(intruder.Open(path, {.disposition = FileDisposition::kCreateAlways}).code(),
            kOsSharingViolation);
  EXPECT_EQ(intruder.Open(path, {.disposition = FileDisposition::kOpenAlways}).code(),
            kOsSharingViolation);
  ASSERT_TRUE(holder.Close());
  EXPECT_EQ(ReadAll(path), "precious records");
}

class FileLockTest : public FileHandleTest {
 protected:
  // Both opens use the default options, which must therefore let two handles read and write the
  // same file. If either fails, gtest skips the test body.
  void SetUp() override {
    path_ = dir_.Write("locks.dbf", "header");
    ASSERT_TRUE(a_.Open(path_, {}));
    ASSERT_TRUE(b_.Open(path_, {}));
  }

  std::string path_;
  // Destroyed before the base class's dir_, so the file is closed by the time the scratch folder
  // goes.
  FileHandle a_, b_;
};

TEST_F(FileLockTest, LocksAtTheTableFamilysOffsetsConflictBetweenHandles) {
  struct Case {
    const char* what;
    int64_t offset;
    int64_t length;
    int64_t inside;  // a byte within the range
  };
  // The file lock covers 0x40000000 to 0x7FFFFFFE, since 0x40000000 + 0x3FFFFFFF is 0x7FFFFFFF,
  // one past its last byte. It therefore takes in the header lock's byte and both record lock
  // positions.
  const Case cases[] = {
      {"record lock near 0x7FFFFFFE", 0x7FFFFFFE - 42, 1, 0x7FFFFFFE - 42},
      {"header lock", 0x7FFFFFFE, 1, 0x7FFFFFFE},
      {"record lock above 0x40000000", 0x40000000 + 1234567, 1, 0x40000000 + 1234567},
      {"file lock", 0x40000000, 0x3FFFFFFF, 0x40000000 + 99},
      {"everything lockable", 0, kLockRangeEnd, 0x12345678},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(a_.Lock(c.offset, c.length)) << c.what << " code " << LastOsError();
    EXPECT_EQ(b_.Lock(c.offset, c.length).code(), kOsLockViolation) << c.what;
    EXPECT_EQ(b_.Lock(c.inside, 1).code(), kOsLockViolation) << c.what;
    EXPECT_EQ(LastOsError(), kOsLockViolation);
    // A range that starts at 0 has no byte before it. For the others, this shows that the lock
    // does not begin too early.
    if (c.offset > 0) {
      ASSERT_TRUE(b_.Lock(c.offset - 1, 1)) << c.what << ": the byte before is free";
      ASSERT_TRUE(b_.Unlock(c.offset - 1, 1));
    }
    EXPECT_TRUE(a_.HoldsLock(c.offset, c.length));
    ASSERT_TRUE(a_.Unlock(c.offset, c.length)) << c.what;
    ASSERT_TRUE(b_.Lock(c.inside, 1)) << c.what << ": free after the unlock";
    ASSERT_TRUE(b_.Unlock(c.inside, 1));
  }
  int64_t size = 0;
  ASSERT_TRUE(a_.GetSize(&size));
  EXPECT_EQ(size, 6);  // locks past the end never grow the file
}

TEST_F(FileLockTest, LocksEndWithTheHandleAndMoveWithIt) {
  ASSERT_TRUE(a_.Lock(0x7FFFFFFE - 7, 1));
  ASSERT_TRUE(a_.Lock(0x7FFFFFFE - 8, 1));
  EXPECT_EQ(a_.locks().size(), 2u);
  // The move must carry the OS handle and the list of held ranges together; the source ends up
  // closed with an empty list, so it cannot release locks it no longer owns.
  FileHandle moved(std::move(a_));
  EXPECT_FALSE(a_.IsOpen());
  EXPECT_TRUE(a_.locks().empty());
  EXPECT_TRUE(moved.HoldsLock(0x7FFFFFFE - 7, 1));
  EXPECT_EQ(b_.Lock(0x7FFFFFFE - 7, 1).code(), kOsLockViolation);
  FileHandle assigned;
  assigned = std::move(moved);
  EXPECT_EQ(b_.Lock(0x7FFFFFFE - 8, 1).code(), kOsLockViolation);
  ASSERT_TRUE(assigned.Close());
  EXPECT_TRUE(b_.Lock(0x7FFFFFFE - 7, 1));
  EXPECT_TRUE(b_.Lock(0x7FFFFFFE - 8, 1));
  {
    FileHandle scoped;
    ASSERT_TRUE(scoped.Open(path_, {.access = FileAccess::kRead}));  // a read-only handle locks too
    ASSERT_TRUE(scoped.Lock(100, 10));
    EXPECT_EQ(b_.Lock(105, 1).code(), kOsLockViolation);
  }
  EXPECT_TRUE(b_.Lock(105, 1));
  // b_ holds three ranges here: the two taken over from the closed handle and byte 105. Unless
  // they are dropped, a_ could not lock 0x7FFFFFFE - 7 below. Its reopening also shows that a
  // moved-from handle can be used again.
  ASSERT_TRUE(b_.UnlockAll());
  EXPECT_TRUE(b_.locks().empty());
  EXPECT_TRUE(a_.Open(path_, {}));
  EXPECT_TRUE(a_.Lock(0x7FFFFFFE - 7, 1));
}

TEST_F(FileLockTest, LocksDoNotNestAndUnlockOnlyWhatIsHeld) {
  ASSERT_TRUE(a_.Lock(100, 10));
  EXPECT_EQ(a_.Lock(100, 10).code(), kOsLockViolation);
  // 109 to 113 shares byte 109 with the held range 100 to 109, so even the same handle is refused.
  // A range from 110 only touches it and is granted.
  EXPECT_EQ(a_.Lock(109, 5).code(), kOsLockViolation);
  EXPECT_TRUE(a_.Lock(110, 5));
  // An unlock must name a held range exactly; the first half of one does not count, and the whole
  // range stays locked.
  EXPECT_EQ(a_.Unlock(100, 5).code(), kOsNotLocked);
  EXPECT_EQ(a_.Unlock(200, 1).code(), kOsNotLocked);
  EXPECT_EQ(LastOsError(), kOsNotLocked);
  EXPECT_TRUE(a_.Unlock(100, 10));
  EXPECT_EQ(a_.Unlock(100, 10).code(), kOsNotLocked);
  EXPECT_TRUE(b_.Lock(100, 10));
  EXPECT_EQ(b_.Lock(114, 1).code(), kOsLockViolation);
}

TEST_F(FileLockTest, RangesOutsideTheLockableRangeAreRefusedNotMoved) {
  struct Case {
    int64_t offset;
    int64_t length;
  };
  // The last two pairs overflow int64_t if offset and length are added, so the range check cannot
  // rely on that sum. The offset 2^32 + 2 would become 2 if cut to 32 bits, which is why byte 2 is
  // tried below.
  const Case refused[] = {{-1, 1},
                          {0, 0},
                          {5, -1},
                          {0x7FFFFFFF, 2},
                          {kLockRangeEnd, 1},
                          {(int64_t{1} << 32) + 2, 1},
                          {INT64_MAX, 1},
                          {1, INT64_MAX}};
  for (const Case& c : refused) {
    EXPECT_EQ(a_.Lock(c.offset, c.length).code(), kOsInvalidParameter)
        << c.offset << "+" << c.length;
  }
  EXPECT_TRUE(a_.locks().empty());
  // Nothing was locked at the low 32 bits of the refused offset.
  EXPECT_TRUE(b_.Lock(2, 1));
  EXPECT_TRUE(a_.Lock(0x7FFFFFFF, 1));  // the last lockable byte
  EXPECT_EQ(b_.Lock(0x7FFFFFFF, 1).code(), kOsLockViolation);
}

}  // namespace
}  // namespace xb
