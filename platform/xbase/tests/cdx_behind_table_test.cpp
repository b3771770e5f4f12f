// An index left behind its table: records on disk whose keys the index lacks, after index writes
// that failed once the records were committed, a stop between the table's write and its
// index's, or a table file put in place without its index. The next opener learns it from the
// index's change counter (a writer marks the file before it writes, and marks it whole once the
// records and every page are on disk) and rebuilds the tags (exclusive), reads from a temporary
// rebuild (read-only) or refuses the tags with an error naming them (shared and writable): a
// seek never misses a record on disk. A reader sharing the table never takes another program's
// append for such damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "fault_file_system.h"
#include "xbase/cdx_file.h"
#include "xbase/cdx_orders.h"

namespace xb::table_test {
namespace {

// The file system of the OS, with every write to an index file failed (a full disk) or every
// write from the first one to an index file on dropped (a process stopped there), once armed.
class IndexWritesLost final : public FileSystem {
 public:
  enum class Loss { kFail, kStop };
  explicit IndexWritesLost(Loss loss) : loss_(loss) {}
  bool armed = false;
  int spared = 0;  // index writes that still go through once armed (the first ones)

  int Open(const std::string& path, const FileOpenOptions& options,
           Descriptor* descriptor) override {
    const int code = FileSystem::Open(path, options, descriptor);
    if (code == kOsOk && path.size() > 4 && path.substr(path.size() - 4) == ".CDX") {
      index_ = *descriptor;
    }
    return code;
  }
  int WriteAt(Descriptor descriptor, int64_t offset, const void* data, size_t size) override {
    if (armed && descriptor == index_ && spared > 0) {
      --spared;
    } else if (armed && descriptor == index_) {
      if (loss_ == Loss::kFail) return kOsDiskFull;
      stopped_ = true;
    }
    if (stopped_) return kOsOk;  // lost with the process
    return FileSystem::WriteAt(descriptor, offset, data, size);
  }
  int SetSize(Descriptor descriptor, int64_t size) override {
    return stopped_ ? kOsOk : FileSystem::SetSize(descriptor, size);
  }

 private:
  Loss loss_;
  Descriptor index_ = -1;
  bool stopped_ = false;
};

constexpr uint32_t kBefore = 10;  // records the index was whole with
constexpr uint32_t kAfter = 15;   // records on disk once the writer is done

std::string CodeOf(uint32_t id) { return "C" + std::to_string(1000 + id); }

class CdxBehindTableTest : public TableTest {
 protected:
  std::string table() const { return Path("CLAVES.DBF"); }
  std::string index() const { return Path("CLAVES.CDX"); }

  // CLAVES {ID N4, CODE C8} of `count` records at `path`, with tags CODE (a key for every
  // record) and UPCODE (UPPER(CODE) FOR ID > 0), closed.
  void MakeTable(const std::string& path, uint32_t count) {
    ASSERT_TRUE(DbfTable::Create(path, {{"ID", 'N', 4, 0}, {"CODE", 'C', 8, 0}}));
    ASSERT_TRUE(Areas().Use(path, true, {.shared = false}));
    WorkArea& a = Areas().Current();
    Append(a, 1, count);
    ASSERT_TRUE(OrderCreate(a, "CODE", "CODE"));
    ASSERT_TRUE(OrderCreate(a, "UPCODE", "UPPER(CODE)", {.for_text = "ID > 0"}));
    ASSERT_TRUE(a.Close());
    ASSERT_TRUE(TakeErrors().empty());
  }
  static void Append(WorkArea& a, uint32_t first, uint32_t last) {
    for (uint32_t id = first; id <= last; ++id) {
      ASSERT_TRUE(a.AppendBlank());
      ASSERT_TRUE(a.FieldPut(1, Value(static_cast<double>(id))));
      ASSERT_TRUE(a.FieldPut(2, Value(CodeOf(id))));
    }
  }
  // Five records appended and committed under a file system that loses the index's writes
  // from the commit's second on (its first is the mark that the index may be behind: when that
  // one fails, nothing of the table is written either); the writer then ends as the loss lets it
  // (errors forgotten).
  void AppendLosingTheIndex(IndexWritesLost::Loss loss) {
    MakeTable(table(), kBefore);
    IndexWritesLost files(loss);
    {
      const file_test::ScopedFileSystem installed(files);
      ASSERT_TRUE(Areas().Use(table(), true, {.shared = false}));
      WorkArea& a = Areas().Current();
      Append(a, kBefore + 1, kAfter);
      files.armed = true;
      files.spared = 1;
      (void)a.Commit();
      Areas().CloseAll();
    }
    errors_.clear();
  }
  // The table replaced by a table of kAfter records made elsewhere, its index left as it was;
  // `foreign`: the index last changed by another engine (its change counter moved).
  void SwapTheTableAlone(bool foreign) {
    MakeTable(table(), kBefore);
    if (foreign) {
      std::string fault;
      int os_code = 0;
      std::unique_ptr<CdxIndexFile> file =
          CdxIndexFile::Open(index(), false, false, &fault, &os_code);
      ASSERT_NE(file, nullptr) << fault;
      ASSERT_TRUE(file->Touch());
      ASSERT_TRUE(file->Close());
    }
    std::filesystem::create_directory(Path("NUEVA"));
    MakeTable(Path("NUEVA/CLAVES.DBF"), kAfter);
    std::ofstream(table(), std::ios::binary | std::ios::trunc)
        << file_test::ReadAll(Path("NUEVA/CLAVES.DBF"));
  }
};

TEST_F(CdxBehindTableTest, TheNextOpenerLearnsTheIndexIsBehindAndNoSeekMissesARecord) {
  struct Leaving {
    const char* what;
    std::function<void()> leave;
    bool refused_shared;  // a shared writable opener refuses the tags
  };
  const Leaving leavings[] = {
      {"index writes failing after the records were committed",
       [this] { AppendLosingTheIndex(IndexWritesLost::Loss::kFail); }, true},
      {"a stop between the table's write and its index's",
       [this] { AppendLosingTheIndex(IndexWritesLost::Loss::kStop); }, true},
      // Shared, a table that grew past its index may be another program's append in progress:
      // only the writers' own mark is taken as damage there.
      {"a stop between the table's file swap and its index's", [this] { SwapTheTableAlone(false); },
       false},
      // Its counter tells nothing: the tag that must hold a key of every record is short.
      {"a stop between the table's file swap and its index's, the index another engine's",
       [this] { SwapTheTableAlone(true); }, false},
  };
  struct Mode {
    const char* what;
    UseOptions options;
    const char* note;  // what OrderDamaged says was done
  };
  const Mode modes[] = {
      {"exclusive", {.shared = false}, "rebuilt"},
      {"read-only", {.shared = false, .read_only = true}, "read from a temporary rebuild"},
      {"shared and writable", {.shared = true}, nullptr},
  };
  for (const Leaving& leaving : leavings) {
    for (const Mode& mode : modes) {
      SCOPED_TRACE(std::string(leaving.what) + ", opened " + mode.what);
      if (mode.note == nullptr && !leaving.refused_shared) continue;
      Areas().CloseAll();
      leaving.leave();
      ASSERT_TRUE(TakeErrors().empty());
      const std::string cdx_before = file_test::ReadAll(index());
      ASSERT_TRUE(Areas().Use(table(), true, mode.options));
      WorkArea& a = Areas().Current();
      ASSERT_EQ(a.RecCount(), kAfter);
      if (mode.note == nullptr) {
        // Every tag is refused with an error naming it; the table reads in natural order.
        for (const char* tag : {"CODE", "UPCODE"}) {
          EXPECT_FALSE(OrderSetFocus(a, tag));
          ASSERT_EQ(errors_.size(), 1u) << tag;
          EXPECT_EQ(errors_[0].gen_code, GenCode::Corruption);
          EXPECT_NE(errors_[0].description.find(std::string("tag ") + tag), std::string::npos)
              << errors_[0].description;
          errors_.clear();
        }
        EXPECT_EQ(OrderNumber(a), 0);
        ASSERT_TRUE(a.Close());
        EXPECT_EQ(file_test::ReadAll(index()), cdx_before);
        continue;
      }
      const std::vector<OrderInfo> damaged = OrderDamaged(a);
      ASSERT_EQ(damaged.size(), 2u);
      for (const OrderInfo& tag : damaged) {
        EXPECT_NE(tag.fault.find(mode.note), std::string::npos) << tag.name << ": " << tag.fault;
      }
      for (const char* tag : {"CODE", "UPCODE"}) {
        ASSERT_TRUE(OrderSetFocus(a, tag)) << tag;
        EXPECT_EQ(OrderKeyCount(a), kAfter) << tag;
        for (const uint32_t id : {kBefore + 3, kAfter}) {
          EXPECT_TRUE(a.Seek(Value(CodeOf(id)))) << tag << " " << CodeOf(id);
          EXPECT_EQ(a.RecNo(), id) << tag;
        }
      }
      ASSERT_TRUE(a.Close());
      EXPECT_TRUE(TakeErrors().empty());
      if (mode.options.read_only) {
        EXPECT_EQ(file_test::ReadAll(index()), cdx_before) << "the files are not written";
        continue;
      }
      // Rebuilt in place and closed whole: the next open finds nothing to mend.
      ASSERT_TRUE(Areas().Use(table(), true, mode.options));
      EXPECT_TRUE(OrderDamaged(Areas().Current()).empty());
      ASSERT_TRUE(Areas().Current().Close());
    }
  }
}

// A whole index is known as such: the open walks none of its tags, and an index whose change
// counter another engine moved is walked as before, until this engine rebuilds it.
TEST_F(CdxBehindTableTest, AnIndexClosedWholeOpensWithoutAWalk) {
  MakeTable(table(), 3000);
  // The bytes the open reads.
  auto reads_of_an_open = [&] {
    struct CountedReads final : FileSystem {
      size_t bytes = 0;
      int ReadAt(Descriptor d, int64_t offset, void* data, size_t size, size_t* read) override {
        bytes += size;
        return FileSystem::ReadAt(d, offset, data, size, read);
      }
    } files;
    const file_test::ScopedFileSystem installed(files);
    EXPECT_TRUE(Areas().Use(table(), true, {.shared = false}));
    const size_t reads = files.bytes;
    EXPECT_TRUE(OrderDamaged(Areas().Current()).empty());
    EXPECT_TRUE(Areas().Current().Close());
    return reads;
  };
  const size_t whole = reads_of_an_open();
  // The counter moved, as another engine's change moves it.
  {
    std::string fault;
    int os_code = 0;
    std::unique_ptr<CdxIndexFile> file =
        CdxIndexFile::Open(index(), false, false, &fault, &os_code);
    ASSERT_NE(file, nullptr) << fault;
    EXPECT_FALSE(IsCdxChangingCounter(file->opened_counter()));
    ASSERT_TRUE(file->Touch());
    ASSERT_TRUE(file->Close());
  }
  const size_t walked = reads_of_an_open();
  // Every leaf of both tags (3,000 keys each) against a descent to the first.
  EXPECT_GT(walked, whole + 16 * kCdxPageSize) << whole;
  // An open that neither found it whole nor rebuilt it leaves it as it found it: walked again.
  EXPECT_EQ(reads_of_an_open(), walked);
  // Rebuilt by this engine, the index is known whole again.
  ASSERT_TRUE(Areas().Use(table(), true, {.shared = false}));
  ASSERT_TRUE(OrderReindex(Areas().Current()));
  ASSERT_TRUE(Areas().Current().Close());
  EXPECT_EQ(reads_of_an_open(), whole);
  EXPECT_TRUE(TakeErrors().empty());
}

// REPLACEs under a tag free index pages, each written at once (a free page holds no key): the
// table's records are not written before each of them, only when their window fills.
TEST_F(CdxBehindTableTest, FreedPagesDoNotFlushTheTableBeforeThem) {
  constexpr uint32_t kCount = 4000;
  MakeTable(table(), kCount);
  struct CountedWrites final : FileSystem {
    std::map<Descriptor, int> writes;
    int WriteAt(Descriptor d, int64_t offset, const void* data, size_t size) override {
      ++writes[d];
      return FileSystem::WriteAt(d, offset, data, size);
    }
  } files;
  const file_test::ScopedFileSystem installed(files);
  ASSERT_TRUE(Areas().Use(table(), true, {.shared = false}));
  WorkArea& a = Areas().Current();
  files.writes.clear();
  for (uint32_t id = 1; id <= kCount; ++id) {
    a.GoTo(id);
    ASSERT_TRUE(a.FieldPut(2, Value(CodeOf(kCount + id))));
  }
  ASSERT_TRUE(a.Commit());
  std::vector<int> counts;
  for (const auto& [descriptor, writes] : files.writes) counts.push_back(writes);
  std::sort(counts.begin(), counts.end());
  ASSERT_EQ(counts.size(), 2u) << "the table and its index";
  EXPECT_GT(counts[1], 20) << "the index frees and writes pages";
  EXPECT_LT(counts[0], 10) << "the table is written when its window fills and at the commit";
  ASSERT_TRUE(a.Close());
  EXPECT_TRUE(TakeErrors().empty());
}

// A file system that, at the chosen lock of an index file, first runs another program's step.
class StepAtIndexLock final : public FileSystem {
 public:
  int lock_to_wait = 0;  // 0: none; counted from 1 on since set
  std::function<void()> step;
  int LockRange(Descriptor descriptor, int64_t offset, int64_t length) override {
    if (lock_to_wait > 0 && --lock_to_wait == 0) step();
    return FileSystem::LockRange(descriptor, offset, length);
  }
};

// A reader opening a table shared and read-only while another program appends: the keys of the
// records appended after it read the count are not taken for keys past the end, and it goes on
// finding every record the other program appends.
TEST_F(CdxBehindTableTest, ASharedReaderNeverTakesAnotherProgramsAppendForDamage) {
  constexpr uint32_t kCount = 2000;
  MakeTable(table(), kCount);
  StepAtIndexLock files;
  const file_test::ScopedFileSystem installed(files);
  ASSERT_TRUE(Areas().Use(table(), true, {.alias = "OTRO", .shared = true}));
  WorkArea& other = Areas().Current();
  Append(other, kCount + 1, kCount + 1);
  ASSERT_TRUE(other.Commit());
  // The reader takes the index lock to read the tags, then reads the count and walks each tag
  // under the lock: the other program appends between the two.
  files.step = [&] {
    Append(other, kCount + 2, kCount + 2);
    EXPECT_TRUE(other.Commit());
  };
  files.lock_to_wait = 2;
  ASSERT_TRUE(Areas().Use(table(), true, {.alias = "LECTOR", .shared = true, .read_only = true}));
  WorkArea& reader = Areas().Current();
  EXPECT_EQ(files.lock_to_wait, 0) << "the other program's append ran";
  for (const OrderInfo& tag : OrderDamaged(reader)) ADD_FAILURE() << tag.name << ": " << tag.fault;
  Append(other, kCount + 3, kCount + 3);
  ASSERT_TRUE(other.Commit());
  EXPECT_EQ(reader.RecCount(), kCount + 3);
  for (const char* tag : {"CODE", "UPCODE"}) {
    ASSERT_TRUE(OrderSetFocus(reader, tag));
    for (uint32_t id = kCount + 1; id <= kCount + 3; ++id) {
      EXPECT_TRUE(reader.Seek(Value(CodeOf(id)))) << tag << " " << CodeOf(id);
      EXPECT_EQ(reader.RecNo(), id) << tag;
    }
  }
  EXPECT_TRUE(OrderDamaged(reader).empty());
  Areas().CloseAll();
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace xb::table_test
