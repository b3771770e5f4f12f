// Crash and full-disk safety of the table engine: APPEND, REPLACE (with a shortened memo), index
// updates, ZAP and PACK run under a file system that fails, cuts short or stops ("crashes") at
// each of their writing steps in turn; the files are then reopened with the OS's file system.
// Whatever the step: the table opens, every record is its old or its new version (fields and memo
// together), none is lost or duplicated, the header counts no record that was not written, and
// an index the table announces lists exactly its records; and every other file left beside the
// table has a name the next run's cleanup erases.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cdx_records_on_disk.h"
#include "dbf_table_test_support.h"
#include "fault_file_system.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_format.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace xb::table_test {
namespace {

using file_test::FaultFileSystem;
using Fault = FaultFileSystem::Fault;

constexpr int kRecords = 5;

struct Version {
  std::string name;
  std::string note;
  bool deleted = false;
  friend bool operator==(const Version&, const Version&) = default;
};

Version Old(int id) {  // a memo of three blocks, so that the new one is shorter
  return {"old" + std::to_string(id), std::string(150, static_cast<char>('a' + id))};
}

struct Scenario {
  const char* name;
  bool shared = false;
  bool indexed = false;      // a structural tag on UPPER(NAME)
  std::vector<int> deleted;  // deleted in the fixture
  std::function<void(WorkArea&)> action;
  std::map<int, Version> changed;       // the new version of ids the action writes (0: blank)
  std::vector<std::set<int>> outcomes;  // the sets of ids a reopened table may hold
  bool index_follows = true;            // an index the table announces lists its records exactly
};

std::set<int> Ids(std::initializer_list<int> ids) { return ids; }
const std::set<int> kAll = Ids({1, 2, 3, 4, 5});

// The actions stop at the first failure, as a program whose error handler ends the operation;
// the memo goes first, so that a failure leaves no half-made change pending in the record.
void Replace3(WorkArea& a) {
  a.GoTo(3);
  if (!a.RLock(3, false) || !a.FieldPut(3, Value::Memo("short")) || !a.FieldPut(2, Value("new3")))
    return;
  a.Commit();
}

void Append6(WorkArea& a) {
  if (!a.AppendBlank() || !a.FieldPut(3, Value::Memo("note of six")) || !a.FieldPut(1, Value(6)) ||
      !a.FieldPut(2, Value("new6"))) {
    return;
  }
  a.Commit();
}

std::vector<Scenario> Scenarios() {
  const std::map<int, Version> appended{{6, {"new6", "note of six"}}, {0, {"", ""}}};
  const std::vector<std::set<int>> append_outcomes{kAll, Ids({1, 2, 3, 4, 5, 6}),
                                                   Ids({0, 1, 2, 3, 4, 5})};
  return {
      {.name = "append, exclusive",
       .action = Append6,
       .changed = appended,
       .outcomes = append_outcomes},
      {.name = "append, shared",
       .shared = true,
       .action = Append6,
       .changed = appended,
       .outcomes = append_outcomes},
      {.name = "replace with a shorter memo, exclusive",
       .action = Replace3,
       .changed = {{3, {"new3", "short"}}},
       .outcomes = {kAll}},
      {.name = "replace with a shorter memo, shared",
       .shared = true,
       .action = Replace3,
       .changed = {{3, {"new3", "short"}}},
       .outcomes = {kAll}},
      {.name = "replace and append under an index",
       .indexed = true,
       .action =
           [](WorkArea& a) {
             Replace3(a);
             Append6(a);
           },
       .changed = {{3, {"new3", "short"}}, {6, {"new6", "note of six"}}, {0, {"", ""}}},
       .outcomes = append_outcomes,
       // A crash between a record and its keys leaves the index behind; it must still end its
       // walks, and REINDEX mends it (checked below).
       .index_follows = false},
      {.name = "zap",
       .indexed = true,
       .action = [](WorkArea& a) { a.Zap(); },
       .outcomes = {kAll, {}}},
      {.name = "pack",
       .indexed = true,
       .deleted = {2, 4},
       .action = [](WorkArea& a) { a.Pack(); },
       .outcomes = {kAll, Ids({1, 3, 5})}},
  };
}

class CrashSafetyTest : public TableTest {
 protected:
  std::string table() const { return Path("CRASH.DBF"); }

  void MakeFixture(const Scenario& s) {
    ASSERT_TRUE(
        DbfTable::Create(table(), {{"ID", 'N', 4, 0}, {"NAME", 'C', 10, 0}, {"NOTE", 'M', 10, 0}}));
    ASSERT_TRUE(Areas().Use(table(), true, {.shared = false}));
    WorkArea& a = Areas().Current();
    for (int id = 1; id <= kRecords; ++id) {
      ASSERT_TRUE(a.AppendBlank());
      ASSERT_TRUE(a.FieldPut(1, Value(id)));
      ASSERT_TRUE(a.FieldPut(2, Value(Old(id).name)));
      ASSERT_TRUE(a.FieldPut(3, Value::Memo(Old(id).note)));
    }
    if (s.indexed) {
      ASSERT_TRUE(OrderCreate(a, "NAME", "UPPER(NAME)"));
    }
    for (int id : s.deleted) {
      a.GoTo(static_cast<uint32_t>(id));
      ASSERT_TRUE(a.Delete());
    }
    ASSERT_TRUE(a.Close());
    ASSERT_TRUE(TakeErrors().empty());
  }

  // Runs the scenario's action under `file_system` (errors raised are substituted and forgotten).
  void RunUnder(FaultFileSystem& file_system, const Scenario& s) {
    file_test::ScopedFileSystem installed(file_system);
    if (Areas().Use(table(), true, {.shared = s.shared})) {
      s.action(Areas().Current());
    } else {
      ADD_FAILURE() << "the table does not open: " << errors_.size() << " errors, "
                    << (errors_.empty() ? "" : errors_[0].description);
    }
    Areas().CloseAll();
    errors_.clear();
  }

  // Reopens with the OS's file system and checks what is on disk.
  void Check(const Scenario& s, const std::string& run) {
    SCOPED_TRACE(run);
    // The index reaches the disk after the records and the header count: whatever the stop, its
    // tags hold no record the table lacks (found before the open, which would rebuild them).
    if (s.indexed) {
      const std::unique_ptr<DbfTable> t = DbfTable::Open(table(), {.read_only = true});
      ASSERT_NE(t, nullptr);
      if ((t->header().table_flags & kDbfFlagStructuralIndex) != 0) {
        EXPECT_TRUE(RecordsPastTheEnd(StructuralIndexPathOf(table()), t->RecordCount()).empty())
            << "the index the table announces holds records the table does not";
      }
    }
    ASSERT_TRUE(Areas().Use(table(), true, {.shared = false})) << "the table does not open";
    WorkArea& a = Areas().Current();
    std::vector<int> seen;
    for (uint32_t recno = 1; recno <= a.RecCount(); ++recno) {
      a.GoTo(recno);
      const int id = static_cast<int>(a.FieldGet(1).AsNumber());
      const Version found{AllTrim(a.FieldGet(2).AsText()), a.FieldGet(3).AsText(), a.Deleted()};
      std::vector<Version> allowed;
      if (id >= 1 && id <= kRecords) {
        Version old = Old(id);
        old.deleted = std::count(s.deleted.begin(), s.deleted.end(), id) > 0;
        allowed.push_back(old);
      }
      if (const auto it = s.changed.find(id); it != s.changed.end()) allowed.push_back(it->second);
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), found), allowed.end())
          << "record " << recno << " (id " << id << ", " << found.name << ", memo of "
          << found.note.size() << " bytes) is neither its old nor its new version";
      seen.push_back(id);
    }
    const std::set<int> ids(seen.begin(), seen.end());
    EXPECT_EQ(ids.size(), seen.size()) << "a record is duplicated";
    EXPECT_NE(std::find(s.outcomes.begin(), s.outcomes.end(), ids), s.outcomes.end())
        << "records lost or added: " << seen.size() << " records";
    if (s.indexed) CheckIndex(a, s, a.RecCount());
    EXPECT_TRUE(a.Close());
    EXPECT_TRUE(TakeErrors().empty() || !s.index_follows);
    errors_.clear();
    CheckNothingElseStays();
  }

  // Whatever a stop left beside the table has a name the cleanup of the next run erases.
  void CheckNothingElseStays() {
    (void)EraseLeftoverTemporaryFiles(FolderOf(table()));
    std::vector<DirEntry> entries;
    ASSERT_TRUE(ListDirectory(Path("*"), &entries, {.hidden = true}));
    for (const DirEntry& entry : entries) {
      EXPECT_TRUE(SameFileName(SplitPath(entry.name).stem, "CRASH")) << entry.name << " stays";
    }
  }

  // The records of the current order from the top, stopping after `bound` steps.
  static std::vector<uint32_t> Walk(WorkArea& a, size_t bound) {
    std::vector<uint32_t> seen;
    for (a.GoTop(); !a.Eof() && seen.size() <= bound; a.Skip()) seen.push_back(a.RecNo());
    return seen;
  }

  void CheckIndex(WorkArea& a, const Scenario& s, uint32_t count) {
    std::vector<uint32_t> every(count);
    for (uint32_t i = 0; i < count; ++i) every[i] = i + 1;
    const bool announced = !OrderList(a).empty();
    if (announced && OrderSetFocus(a, "NAME")) {
      std::vector<uint32_t> walked = Walk(a, 2 * count + 2);
      EXPECT_LE(walked.size(), 2 * count + 1) << "the walk of the index does not end";
      if (s.index_follows) {
        std::sort(walked.begin(), walked.end());
        EXPECT_EQ(walked, every) << "the index the table announces does not list its records";
      }
    }
    // Whatever the index holds, REINDEX makes it list every record once.
    if (announced) {
      errors_.clear();
      EXPECT_TRUE(OrderReindex(a));
      ASSERT_TRUE(OrderSetFocus(a, "NAME"));
      std::vector<uint32_t> walked = Walk(a, 2 * count + 2);
      std::sort(walked.begin(), walked.end());
      EXPECT_EQ(walked, every) << "REINDEX does not mend the index";
    }
  }
};

TEST_F(CrashSafetyTest, EveryStepOfEveryChangeFailedCutShortOrCrashed) {
  for (const Scenario& s : Scenarios()) {
    SCOPED_TRACE(s.name);
    MakeFixture(s);
    FaultFileSystem counting;
    RunUnder(counting, s);
    Check(s, "no fault");
    ASSERT_GT(counting.steps(), 0);
    for (const Fault fault : {Fault::kFail, Fault::kShort, Fault::kCrash}) {
      for (int step = 1; step <= counting.steps(); ++step) {
        MakeFixture(s);
        FaultFileSystem faulting(fault, step);
        RunUnder(faulting, s);
        Check(s, std::string(fault == Fault::kFail    ? "fail"
                             : fault == Fault::kShort ? "short write"
                                                      : "crash") +
                     " at step " + std::to_string(step) + " of " +
                     std::to_string(counting.steps()));
        if (HasFatalFailure()) return;
      }
    }
  }
}

TEST_F(CrashSafetyTest, AFailedRecordWriteIsRaisedAndStaysPending) {
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "shared" : "exclusive");
    MakeFixture({});
    FaultFileSystem full_disk(Fault::kFail, 1);  // the first write: the record's
    {
      file_test::ScopedFileSystem installed(full_disk);  // the table's handles keep it
      ASSERT_TRUE(Areas().Use(table(), true, {.shared = shared}));
    }
    WorkArea& a = Areas().Current();
    a.GoTo(2);
    ASSERT_TRUE(a.RLock(2, false));
    ASSERT_TRUE(a.FieldPut(2, Value("new2")));
    EXPECT_FALSE(a.Commit());
    EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::Write});
    EXPECT_EQ(AllTrim(a.FieldGet(2).AsText()), "new2");
    EXPECT_TRUE(a.Commit());  // tried again, now with room on the disk
    ASSERT_TRUE(a.Close());
    ASSERT_TRUE(Areas().Use(table(), true, {.shared = false}));
    Areas().Current().GoTo(2);
    EXPECT_EQ(AllTrim(Areas().Current().FieldGet(2).AsText()), "new2");
    ASSERT_TRUE(Areas().Current().Close());
    EXPECT_TRUE(TakeErrors().empty());
  }
}

}  // namespace
}  // namespace xb::table_test
