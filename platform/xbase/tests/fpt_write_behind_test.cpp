// Memos of a table open exclusively are written behind: appends with memos take a few writes
// (not two a memo), APPEND FROM reads its source's memos through a window, a memo still waiting
// reads back, a full disk at the deferred write is raised naming the memo file, and after every
// single write the files hold what a crash there may leave: a memo header that counts only
// written blocks, and no record that points past the memos written.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "fault_file_system.h"
#include "named_memory_file_system.h"
#include "xbase/dbf_table.h"
#include "xbase/work_area.h"
#include "xbase_testing/memory_file_system.h"

namespace xb::table_test {
namespace {

using file_test::MemoryFileSystem;
using file_test::ScopedFileSystem;

class CountedCalls : public MemoryFileSystem {
 public:
  using MemoryFileSystem::MemoryFileSystem;
  int ReadAt(Descriptor descriptor, int64_t offset, void* data, size_t size,
             size_t* count_read) override {
    ++reads;
    return MemoryFileSystem::ReadAt(descriptor, offset, data, size, count_read);
  }
  int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) override {
    ++writes;
    return MemoryFileSystem::WriteAt(descriptor, offset, data, size);
  }
  int reads = 0;
  int writes = 0;
};

std::string MemoOf(uint32_t r) {
  // Every 40th longer than a few blocks, one longer than the buffer's bound.
  return "nota " + std::to_string(r) +
         std::string(r == 777      ? 70000
                     : r % 40 == 0 ? 3000
                                   : r % 90,
                     static_cast<char>('a' + r % 26));
}

constexpr uint32_t kCount = 2000;

void AppendWithMemos(WorkArea& area, uint32_t from, uint32_t to) {
  for (uint32_t r = from; r <= to; ++r) {
    ASSERT_TRUE(area.AppendBlank());
    ASSERT_TRUE(area.FieldPut(1, Value(std::to_string(r))));
    ASSERT_TRUE(area.FieldPut(2, Value::Memo(MemoOf(r))));
  }
}

void ExpectMemos(WorkArea& area, uint32_t count) {
  ASSERT_EQ(area.RecCount(), count);
  for (area.GoTop(); !area.Eof(); area.Skip()) {
    ASSERT_EQ(area.FieldGet(2).AsText(), MemoOf(area.RecNo())) << area.RecNo();
  }
}

using FptWriteBehindTest = TableTest;

TEST_F(FptWriteBehindTest, AppendsWithMemosTakeFewWritesAndReadBack) {
  CountedCalls files;
  ScopedFileSystem installed(files);
  const std::string path = "/mem/notas.dbf";
  ASSERT_TRUE(DbfTable::Create(path, {{"CODIGO", 'C', 4, 0}, {"NOTAS", 'M', 10, 0}}));
  AreaSet& areas = Areas();
  ASSERT_TRUE(areas.Use(path, false, {.alias = "NOTAS", .shared = false}));
  WorkArea& area = areas.Current();
  const int writes_before = files.writes;
  AppendWithMemos(area, 1, kCount);
  // Memos still waiting read back from the buffer, and the one written last too.
  for (const uint32_t r : {kCount, kCount - 1, 777u, 1u}) {
    area.GoTo(r);
    EXPECT_EQ(area.FieldGet(2).AsText(), MemoOf(r)) << r;
  }
  ASSERT_TRUE(area.Commit());
  // Two writes a memo (its data, then the header) would be 4,000; in 64 KB runs, about a dozen.
  EXPECT_LT(files.writes - writes_before, 40);
  EXPECT_TRUE(errors_.empty());
  ASSERT_TRUE(area.Close());

  // APPEND FROM (its source opened shared for the command) reads the memos through a window.
  const std::string copy = "/mem/copia.dbf";
  ASSERT_TRUE(DbfTable::Create(copy, {{"CODIGO", 'C', 4, 0}, {"NOTAS", 'M', 10, 0}}));
  ASSERT_TRUE(areas.Use(copy, false, {.alias = "COPIA", .shared = false}));
  const int reads_before = files.reads;
  ASSERT_TRUE(areas.Current().AppendFrom(path));
  EXPECT_LT(files.reads - reads_before, 60) << "one read a memo would be " << kCount;
  ASSERT_TRUE(areas.Current().Close());
  EXPECT_EQ(files.OpenCount(), 0u);

  for (const std::string& table : {path, copy}) {
    SCOPED_TRACE(table);
    ASSERT_TRUE(areas.Use(table, false, {.shared = true}));
    ExpectMemos(areas.Current(), kCount);
    ASSERT_TRUE(areas.Current().Close());
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(FptWriteBehindTest, AFullDiskAtTheDeferredWriteIsRaisedNamingTheMemoFile) {
  CountedCalls files(32 * 1024);  // a file may not grow past 32 KB
  ScopedFileSystem installed(files);
  const std::string path = "/mem/llena.dbf";
  ASSERT_TRUE(DbfTable::Create(path, {{"CODIGO", 'C', 4, 0}, {"NOTAS", 'M', 10, 0}}));
  AreaSet& areas = Areas();
  ASSERT_TRUE(areas.Use(path, false, {.alias = "LLENA", .shared = false}));
  WorkArea& area = areas.Current();
  for (uint32_t r = 1; r <= 20; ++r) {  // 20 memos of 2 KB: they wait, then do not fit
    ASSERT_TRUE(area.AppendBlank());
    ASSERT_TRUE(area.FieldPut(2, Value::Memo(std::string(2000, 'x'))));
  }
  EXPECT_TRUE(errors_.empty()) << "nothing is written yet";
  EXPECT_FALSE(area.Commit());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].gen_code, GenCode::Write);
  EXPECT_EQ(errors_[0].os_code, kOsDiskFull);
  EXPECT_EQ(errors_[0].file_name, "/mem/llena.fpt");
  errors_.clear();
  // The records that point to the memos never reached the table.
  (void)area.Close();
  errors_.clear();
  ASSERT_TRUE(areas.Use(path, false, {.shared = false}));
  EXPECT_EQ(areas.Current().RecCount(), 0u);
  ASSERT_TRUE(areas.Current().Close());
}

// Checks the table and its memo file after every write, as a crash just after that write would
// leave them.
class CheckedAtEveryWrite : public file_test::NamedMemoryFileSystem {
 public:
  CheckedAtEveryWrite(std::string dbf, std::string fpt, size_t memo_offset)
      : dbf_(std::move(dbf)), fpt_(std::move(fpt)), memo_offset_(memo_offset) {}

  int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) override {
    const int code = MemoryFileSystem::WriteAt(descriptor, offset, data, size);
    if (code == kOsOk) {
      std::vector<bool>& written = written_[PathOf(descriptor)];
      if (written.size() < static_cast<size_t>(offset) + size) {
        written.resize(static_cast<size_t>(offset) + size);
      }
      std::fill_n(written.begin() + offset, size, true);
      Check();
    }
    return code;
  }

  int checks = 0;
  int memo_writes = 0;
  std::vector<std::string> faults;

 private:
  static uint32_t Le(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
  }
  static uint32_t Be(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
  }
  static bool AllWritten(const std::vector<bool>& written, size_t from, size_t to) {
    if (to > written.size()) return false;
    for (size_t i = from; i < to; ++i) {
      if (!written[i]) return false;
    }
    return true;
  }
  void Fault(const std::string& what) {
    if (faults.size() < 5) faults.push_back("write " + std::to_string(checks) + ": " + what);
  }

  void Check() {
    const std::string dbf = Get(dbf_);
    const std::string fpt = Get(fpt_);
    if (dbf.size() < 32 || fpt.size() < 512) return;  // still being created
    ++checks;
    const std::vector<bool>& dbf_written = written_[dbf_];
    const std::vector<bool>& fpt_written = written_[fpt_];
    // The memo header counts only blocks that are written.
    const uint32_t block_size = Be(fpt, 6, 2);
    const size_t memo_end = static_cast<size_t>(Be(fpt, 0, 4)) * block_size;
    if (!AllWritten(fpt_written, 512, memo_end)) {
      Fault("the memo header counts blocks up to " + std::to_string(memo_end) +
            " that are not all written");
    }
    // Every record written (counted or not) points to a memo inside what the header counts.
    const size_t header = Le(dbf, 8, 2);
    const size_t length = Le(dbf, 10, 2);
    const uint32_t count = Le(dbf, 4, 4);
    for (size_t at = header, r = 1; at + length <= dbf.size(); at += length, ++r) {
      if (!AllWritten(dbf_written, at, at + length)) {
        if (r <= count) Fault("record " + std::to_string(r) + " counted but not written");
        continue;
      }
      const std::string pointer = dbf.substr(at + memo_offset_, 10);
      const uint32_t block = static_cast<uint32_t>(std::strtoul(pointer.c_str(), nullptr, 10));
      if (block == 0) continue;
      const size_t memo = static_cast<size_t>(block) * block_size;
      if (memo + 8 > memo_end || memo + 8 + Be(fpt, memo + 4, 4) > memo_end) {
        Fault("record " + std::to_string(r) + " points to block " + std::to_string(block) +
              ", past the memos written");
      }
    }
  }

  std::string dbf_;
  std::string fpt_;
  size_t memo_offset_;
  std::map<std::string, std::vector<bool>> written_;
};

TEST_F(FptWriteBehindTest, EveryWriteLeavesTheMemosBeforeTheRecordsAndTheHeader) {
  const std::string path = "/mem/orden.dbf";
  // Records of 4 KB: the table's window holds about 260, so appends flush it on the way and a
  // change of an early record goes straight to the file.
  CheckedAtEveryWrite files(path, "/mem/orden.fpt", 1 + 4);
  ScopedFileSystem installed(files);
  std::vector<DbfFieldSpec> fields = {{"CODIGO", 'C', 4, 0}, {"NOTAS", 'M', 10, 0}};
  for (int i = 1; i <= 16; ++i) fields.push_back({"RELLENO" + std::to_string(i), 'C', 250, 0});
  ASSERT_TRUE(DbfTable::Create(path, fields));
  AreaSet& areas = Areas();
  ASSERT_TRUE(areas.Use(path, false, {.alias = "ORDEN", .shared = false}));
  WorkArea& area = areas.Current();
  AppendWithMemos(area, 1, 1000);
  // Changes of memos far from the window (each written straight to the file when the area
  // moves on) and near it, then more appends, a commit and the close.
  for (const uint32_t r : {5u, 400u, 999u, 6u}) {
    area.GoTo(r);
    ASSERT_TRUE(area.FieldPut(2, Value::Memo("cambiada " + std::to_string(r))));
  }
  area.GoTo(1);
  AppendWithMemos(area, 1001, 1400);
  ASSERT_TRUE(area.Commit());
  AppendWithMemos(area, 1401, 1500);
  ASSERT_TRUE(area.Close());
  EXPECT_GT(files.checks, 20);
  for (const std::string& fault : files.faults) ADD_FAILURE() << fault;
  EXPECT_TRUE(errors_.empty());

  ASSERT_TRUE(areas.Use(path, false, {.shared = false}));
  WorkArea& again = areas.Current();
  ASSERT_EQ(again.RecCount(), 1500u);
  for (again.GoTop(); !again.Eof(); again.Skip()) {
    const uint32_t r = again.RecNo();
    const bool changed = r == 5 || r == 400 || r == 999 || r == 6;
    ASSERT_EQ(again.FieldGet(2).AsText(), changed ? "cambiada " + std::to_string(r) : MemoOf(r))
        << r;
  }
  ASSERT_TRUE(again.Close());
}

}  // namespace
}  // namespace xb::table_test
