// The steps of an exclusive table's flush: its records, the end mark after them and the header's
// count. A flush that finds no room at any of them is done again, whole, by the next one: a
// flush that answers true has the header on disk count every record, so that a process that
// stops right after it (before the close rewrites the header) loses none.
#include <memory>
#include <vector>

#include "dbf_table_test_support.h"
#include "fault_file_system.h"
#include "xbase/file_system.h"

namespace xb::table_test {
namespace {

// Answers "disk full" to the write numbered `full_at` (from 1); once stopped, answers every
// change as done and makes none, as a process that ended there would leave the files.
class FullOnceThenStopped final : public FileSystem {
 public:
  explicit FullOnceThenStopped(int full_at) : full_at_(full_at) {}
  int writes() const { return writes_; }
  void Stop() { stopped_ = true; }

  int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) override {
    if (stopped_) return kOsOk;
    if (++writes_ == full_at_) return kOsDiskFull;
    return FileSystem::WriteAt(descriptor, offset, data, size);
  }
  int SetSize(Descriptor descriptor, int64_t size) override {
    return stopped_ ? kOsOk : FileSystem::SetSize(descriptor, size);
  }

 private:
  int full_at_;
  int writes_ = 0;
  bool stopped_ = false;
};

constexpr uint32_t kAppended = 3;

class DbfFlushStepsTest : public TableTest {
 protected:
  std::string table() const { return Path("PASOS.DBF"); }

  // Makes a new table and opens it exclusively under `file_system` (a handle keeps the file
  // system it was opened with), with kAppended records appended to its window (none written).
  std::unique_ptr<DbfTable> TableWithAppends(FileSystem& file_system) {
    EXPECT_TRUE(DbfTable::Create(table(), {{"ID", 'N', 4, 0}}));
    const file_test::ScopedFileSystem installed(file_system);
    std::unique_ptr<DbfTable> t = DbfTable::Open(table(), {.shared = false});
    if (!t) return t;
    std::vector<uint8_t> record(t->RecordLength());
    for (uint32_t n = 1; n <= kAppended; ++n) {
      t->BlankRecord(record);
      EXPECT_TRUE(t->PutValue(record, 0, Value(static_cast<double>(n))));
      EXPECT_EQ(t->AppendRecord(record), n);
    }
    return t;
  }
};

TEST_F(DbfFlushStepsTest, AFlushWithoutRoomAtAnyStepIsDoneWholeByTheNext) {
  // The flush's writes, in their order.
  {
    FullOnceThenStopped counting(0);
    std::unique_ptr<DbfTable> t = TableWithAppends(counting);
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->Flush());
    ASSERT_EQ(counting.writes(), 3) << "the records, the end mark, the count";
    ASSERT_TRUE(t->Close());
  }
  struct Case {
    const char* step;
    int write;
  };
  for (const Case& c : {Case{"the records", 1}, Case{"the end mark", 2}, Case{"the count", 3}}) {
    SCOPED_TRACE(c.step);
    FullOnceThenStopped full(c.write);
    std::unique_ptr<DbfTable> t = TableWithAppends(full);
    ASSERT_TRUE(t);
    {
      EXPECT_FALSE(t->Flush());
      ASSERT_EQ(errors_.size(), 1u);
      EXPECT_EQ(errors_.front().os_code, kOsDiskFull);
      errors_.clear();
      EXPECT_TRUE(t->Flush());
      // The process stops here: the close writes nothing.
      full.Stop();
      (void)t->Close();
    }
    t = DbfTable::Open(table(), {.shared = false, .read_only = true});
    ASSERT_TRUE(t);
    ASSERT_EQ(t->RecordCount(), kAppended);
    std::vector<uint8_t> record(t->RecordLength());
    for (uint32_t n = 1; n <= kAppended; ++n) {
      ASSERT_TRUE(t->ReadRecord(n, record));
      EXPECT_EQ(t->GetValue(record, 0).AsNumber(), n);
    }
    EXPECT_TRUE(errors_.empty());
    errors_.clear();
  }
}

}  // namespace
}  // namespace xb::table_test
