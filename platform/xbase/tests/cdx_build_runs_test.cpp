// A tag build whose keys do not fit in its sort memory goes through runs written to temporary
// files and merged: the tag comes out whole and in order, and a run that cannot be read back
// (first read or a later one) fails the build with a write error instead of leaving out keys.
#include <set>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "fault_file_system.h"
#include "xbase/cdx_orders.h"
#include "indexes/cdx_sort.h"
#include "xbase/file_error.h"
#include "xbase/file_path.h"
#include "xbase/temporary_names.h"

namespace xb::table_test {
namespace {

constexpr int kRecords = 12000;

// Fails the reads of the sort's run files ("cdx*.tmp") at or past `from` bytes.
class RunReadsFail : public file_test::FaultFileSystem {
 public:
  explicit RunReadsFail(int64_t from) : from_(from) {}
  int Open(const std::string& path, const FileOpenOptions& options,
           Descriptor* descriptor) override {
    const int answer = FaultFileSystem::Open(path, options, descriptor);
    if (answer == 0 && HasTemporaryForm(NameOf(path), kSortRunName)) runs_.insert(*descriptor);
    return answer;
  }
  int Close(Descriptor descriptor) override {
    runs_.erase(descriptor);
    return FaultFileSystem::Close(descriptor);
  }
  int ReadAt(Descriptor descriptor, int64_t offset, void* data, size_t size,
             size_t* count_read) override {
    if (runs_.contains(descriptor) && offset >= from_) {
      ++failed_;
      return kOsDiskFull;
    }
    return FaultFileSystem::ReadAt(descriptor, offset, data, size, count_read);
  }
  int failed() const { return failed_; }

 private:
  int64_t from_;
  std::set<Descriptor> runs_;
  int failed_ = 0;
};

class CdxBuildRunsTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // Runs of 5,000 records of a 10-byte key: more than one read of each run while merging.
    previous_memory_ = SetTagSortMemory(5000 * 14);
    ASSERT_TRUE(DbfTable::Create(Path("RUNS.DBF"), {{"CODE", 'C', 10, 0}}));
    WorkArea& a = Open();
    for (int r = 0; r < kRecords; ++r) {
      ASSERT_TRUE(a.AppendBlank());
      ASSERT_TRUE(a.FieldPut(1, Value("K" + std::to_string((r * 7919) % kRecords + 100000))));
    }
    ASSERT_TRUE(a.Close());
  }
  WorkArea& Open() {
    EXPECT_TRUE(Areas().Use(Path("RUNS.DBF"), true, {.shared = false}));
    return Areas().Current();
  }
  void TearDown() override {
    SetTagSortMemory(previous_memory_);
    TableTest::TearDown();
  }

  size_t previous_memory_ = 0;
};

TEST_F(CdxBuildRunsTest, AMergedBuildIsWholeAndARunThatCannotBeReadFailsIt) {
  struct Case {
    const char* what;
    int64_t from;  // the first byte of a run whose read fails
  };
  for (const Case& c : {Case{"the first read of a run", 0}, Case{"a later read", 1}}) {
    SCOPED_TRACE(c.what);
    RunReadsFail file_system(c.from);
    {
      // The table's files are closed before the file system they were opened with ends.
      file_test::ScopedFileSystem installed(file_system);
      WorkArea& a = Open();
      EXPECT_FALSE(OrderCreate(a, "CODE", "CODE"));
      a.Close();
    }
    EXPECT_GT(file_system.failed(), 0);
    EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::Write});
  }

  WorkArea& a = Open();
  ASSERT_TRUE(OrderCreate(a, "CODE", "CODE"));
  EXPECT_TRUE(TakeErrors().empty());
  ASSERT_TRUE(OrderSetFocus(a, "CODE"));
  std::string previous;
  int walked = 0;
  for (a.GoTop(); !a.Eof(); a.Skip(1)) {
    const std::string code = a.FieldGet(1).AsText();
    EXPECT_LT(previous, code);
    previous = code;
    ++walked;
  }
  EXPECT_EQ(walked, kRecords);
}

}  // namespace
}  // namespace xb::table_test
