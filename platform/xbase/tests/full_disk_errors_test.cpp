// A disk that fills under a table's index or memo file: whichever write finds no room, the first
// error the engine raises carries the OS's full-disk code, so that a program can tell a full disk
// from damage and say so (a failed index write must not read as "corruption" with no OS code).
// Each change runs once per writing step, with the disk full at that step only.
#include <functional>
#include <string>

#include "dbf_table_test_support.h"
#include "fault_file_system.h"
#include "xbase/cdx_orders.h"

namespace xb::table_test {
namespace {

using file_test::FaultFileSystem;
using Fault = FaultFileSystem::Fault;

// A full disk fails what needs room (writes, growing files, making files); erasing and renaming,
// which need none, go through uncounted.
class FullDisk final : public FaultFileSystem {
 public:
  using FaultFileSystem::FaultFileSystem;
  int Erase(const std::string& path) override { return FileSystem::Erase(path); }
  int Rename(const std::string& from, const std::string& to) override {
    return FileSystem::Rename(from, to);
  }
  int Replace(const std::string& from, const std::string& to) override {
    return FileSystem::Replace(from, to);
  }
};

struct Change {
  const char* name;
  bool indexed;  // the table has a structural tag on NAME before the change
  std::function<void(WorkArea&)> run;
  // Every step that finds no room is said. Not so for REINDEX: when its new file cannot be made
  // it rebuilds the tags in place instead, and says nothing when that succeeds.
  bool every_step_said = true;
};

// The changes stop at the first failure, as a program's error handler ends the operation.
std::vector<Change> Changes() {
  return {
      {"the structural index created", false,
       [](WorkArea& a) { (void)OrderCreate(a, "NAME", "UPPER(NAME)"); }},
      {"a tag added to the index", true,
       [](WorkArea& a) { (void)OrderCreate(a, "ID", "STR(ID,4)"); }},
      {"the index rebuilt", true, [](WorkArea& a) { (void)OrderReindex(a); }, false},
      {"records appended under the index", true,
       [](WorkArea& a) {
         for (int id = 100; id < 400; ++id) {
           if (!a.AppendBlank() || !a.FieldPut(1, Value(id)) ||
               !a.FieldPut(2, Value("N" + std::to_string(id)))) {
             return;
           }
         }
         (void)a.Commit();
       }},
      {"a memo written", false,
       [](WorkArea& a) {
         a.GoTo(2);
         if (a.FieldPut(3, Value::Memo(std::string(3000, 'm')))) (void)a.Commit();
       }},
  };
}

class FullDiskErrorsTest : public TableTest {
 protected:
  std::string table() const { return Path("LLENO.DBF"); }

  void MakeFixture(const Change& change) {
    (void)EraseFile(Path("LLENO.CDX"));
    ASSERT_TRUE(
        DbfTable::Create(table(), {{"ID", 'N', 4, 0}, {"NAME", 'C', 10, 0}, {"NOTE", 'M', 10, 0}}));
    ASSERT_TRUE(Areas().Use(table(), true, {.shared = false}));
    WorkArea& a = Areas().Current();
    for (int id = 1; id <= 50; ++id) {
      ASSERT_TRUE(a.AppendBlank());
      ASSERT_TRUE(a.FieldPut(1, Value(id)));
      ASSERT_TRUE(a.FieldPut(2, Value("name" + std::to_string(id))));
      ASSERT_TRUE(a.FieldPut(3, Value::Memo("note")));
    }
    if (change.indexed) {
      ASSERT_TRUE(OrderCreate(a, "NAME", "UPPER(NAME)"));
    }
    ASSERT_TRUE(a.Close());
    ASSERT_TRUE(TakeErrors().empty());
  }

  // Runs the change (and the close) under the file system; the errors it raised stay in errors_.
  void RunUnder(FullDisk& file_system, const Change& change) {
    const file_test::ScopedFileSystem installed(file_system);
    ASSERT_TRUE(Areas().Use(table(), true, {.shared = false}));
    change.run(Areas().Current());
    Areas().CloseAll();
  }
};

TEST_F(FullDiskErrorsTest, TheFirstErrorOfAWriteWithoutRoomSaysTheDiskIsFull) {
  for (const Change& change : Changes()) {
    SCOPED_TRACE(change.name);
    MakeFixture(change);
    FullDisk counting;
    RunUnder(counting, change);
    ASSERT_TRUE(TakeErrors().empty());
    ASSERT_GT(counting.steps(), 0);
    int said = 0;
    for (const Fault fault : {Fault::kFail, Fault::kShort}) {
      for (int step = 1; step <= counting.steps(); ++step) {
        SCOPED_TRACE(std::string(fault == Fault::kFail ? "fail" : "short write") + " at step " +
                     std::to_string(step) + " of " + std::to_string(counting.steps()));
        MakeFixture(change);
        FullDisk full(fault, step);
        RunUnder(full, change);
        if (errors_.empty()) {
          EXPECT_FALSE(change.every_step_said) << "a write without room went unsaid";
          continue;
        }
        ++said;
        const Error& first = errors_.front();
        EXPECT_EQ(first.os_code, kOsDiskFull)
            << first.sub_code << " " << first.description << " (" << first.file_name << ")";
        errors_.clear();
        if (HasFatalFailure()) return;
      }
    }
    EXPECT_GT(said, 0);
  }
}

}  // namespace
}  // namespace xb::table_test
