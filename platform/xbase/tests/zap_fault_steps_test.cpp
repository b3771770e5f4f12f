// ZAP of an indexed table with memos, failed, cut short or stopped ("crashed") at each of its
// writing steps in turn (and at those of the close after it), then reopened in a fresh session
// with the OS's file system. Whatever the step, the table and its index are as they were (every
// record there, the tag announced and finding each one) or both empty; never records left behind
// an index the table no longer announces. A ZAP that left the records says so (it does not answer
// true), and the session counts what the disk holds. And a failed write of the index flag leaves
// the header in memory as it was.
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "fault_file_system.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_format.h"

namespace xb::table_test {
namespace {

using file_test::FaultFileSystem;
using Fault = FaultFileSystem::Fault;

constexpr uint32_t kRecords = 10;

// The codes in an order other than the records' own, so that the tag's order shows.
std::string Code(uint32_t recno) { return "C" + std::to_string(100 - recno); }

const char* FaultName(Fault fault) {
  return fault == Fault::kFail ? "fail" : fault == Fault::kShort ? "short write" : "crash";
}

class ZapFaultStepsTest : public TableTest {
 protected:
  std::string table() const { return Path("ARTICULO.DBF"); }

  // ARTICULO {CODIGO C4, NOTA M}: kRecords records with memos and the tag CODIGO.
  void MakeFixture() {
    ASSERT_TRUE(DbfTable::Create(table(), {{"CODIGO", 'C', 4, 0}, {"NOTA", 'M', 10, 0}}));
    ASSERT_TRUE(Areas().Use(table(), true, {.shared = false}));
    WorkArea& a = Areas().Current();
    for (uint32_t recno = 1; recno <= kRecords; ++recno) {
      ASSERT_TRUE(a.AppendBlank());
      ASSERT_TRUE(a.FieldPut(1, Value(Code(recno))));
      ASSERT_TRUE(a.FieldPut(2, Value::Memo("nota " + Code(recno))));
    }
    ASSERT_TRUE(OrderCreate(a, "CODIGO", "CODIGO"));
    ASSERT_TRUE(a.Close());
    ASSERT_TRUE(TakeErrors().empty());
  }

  struct Session {
    bool zapped = false;  // ZAP's answer
    bool raised = false;  // an error was raised during ZAP
    uint32_t count = 0;   // the records the session counts after ZAP
  };

  // Opens the table under `file_system` (its handles keep it until they close), runs ZAP and
  // closes the table.
  Session ZapUnder(FaultFileSystem& file_system) {
    Session session;
    const file_test::ScopedFileSystem installed(file_system);
    if (!Areas().Use(table(), true, {.shared = false})) {
      ADD_FAILURE() << "the table does not open";
      return session;
    }
    WorkArea& a = Areas().Current();
    errors_.clear();
    session.zapped = a.Zap();
    session.raised = !errors_.empty();
    session.count = a.RecCount();
    Areas().CloseAll();
    errors_.clear();
    return session;
  }

  // Reopens the table with the OS's file system; `strict`: an empty table must still announce
  // its (empty) tag (a stop may leave an empty table without it, never records without it).
  void CheckReopened(bool strict, uint32_t* count) {
    ASSERT_TRUE(Areas().Use(table(), true, {.shared = false})) << "the table does not open";
    WorkArea& a = Areas().Current();
    *count = a.RecCount();
    ASSERT_TRUE(*count == kRecords || *count == 0) << *count << " records";
    const bool focused = OrderSetFocus(a, "CODIGO");
    if (*count == kRecords || strict) {
      ASSERT_TRUE(focused) << "the tag CODIGO is not open (" << *count << " records)";
    }
    if (focused) {
      EXPECT_EQ(OrderRecords(a).size(), *count) << "the tag does not list the table's records";
      for (uint32_t recno = 1; recno <= *count; ++recno) {
        EXPECT_TRUE(a.Seek(Value(Code(recno)))) << Code(recno) << " is not found";
        EXPECT_EQ(a.RecNo(), recno) << Code(recno);
        EXPECT_EQ(a.FieldGet(2).AsText(), "nota " + Code(recno));
      }
      a.GoTop();
      EXPECT_EQ(a.Eof(), *count == 0);
    }
    EXPECT_TRUE(a.Close());
    EXPECT_TRUE(TakeErrors().empty()) << "the reopened table raised errors";
  }
};

TEST_F(ZapFaultStepsTest, EveryStepFailedCutShortOrStoppedLeavesTableAndIndexTogether) {
  MakeFixture();
  FaultFileSystem counting;
  const Session clean = ZapUnder(counting);
  EXPECT_TRUE(clean.zapped);
  uint32_t count = 0;
  CheckReopened(true, &count);
  EXPECT_EQ(count, 0u);
  const int steps = counting.steps();
  ASSERT_GT(steps, 2);
  for (const Fault fault : {Fault::kFail, Fault::kShort, Fault::kCrash}) {
    for (int step = 1; step <= steps; ++step) {
      SCOPED_TRACE(std::string(FaultName(fault)) + " at step " + std::to_string(step) + " of " +
                   std::to_string(steps));
      MakeFixture();
      FaultFileSystem faulting(fault, step);
      const Session session = ZapUnder(faulting);
      CheckReopened(fault != Fault::kCrash, &count);
      if (HasFatalFailure()) return;
      if (fault == Fault::kCrash) continue;
      // The session went on after the failure: what it counted is what the disk holds, and a
      // ZAP that left the records is not answered as success (one whose failed step was made
      // good by another way, such as an index rebuilt in place, may be).
      EXPECT_EQ(session.count, count) << "the session and the disk disagree";
      if (count == kRecords) {
        EXPECT_TRUE(session.raised) << "the records stayed and nothing was said";
        EXPECT_FALSE(session.zapped) << "the records stayed and ZAP answered true";
      }
    }
  }
}

// The flag written by itself: a write that fails leaves the header in memory (and so what the
// table would write later) as the disk holds it.
TEST_F(ZapFaultStepsTest, AFailedFlagWriteLeavesTheHeaderInMemoryAsOnDisk) {
  MakeFixture();
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "setting" : "clearing");
    FaultFileSystem full(Fault::kFail, 1);
    std::unique_ptr<DbfTable> t;
    {
      const file_test::ScopedFileSystem installed(full);
      t = DbfTable::Open(table(), {.shared = false});
    }
    ASSERT_NE(t, nullptr);
    const uint8_t before = t->header().table_flags;
    ASSERT_EQ((before & kDbfFlagStructuralIndex) != 0, !on);
    EXPECT_FALSE(t->SetStructuralIndexFlag(on));
    EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::Write});
    EXPECT_EQ(t->header().table_flags, before) << "the header claims a flag not written";
    // Tried again at the close, now with room on the disk.
    EXPECT_TRUE(t->Close());
    t = DbfTable::Open(table(), {.shared = false});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((t->header().table_flags & kDbfFlagStructuralIndex) != 0, on);
    ASSERT_TRUE(t->Close());
  }
}

}  // namespace
}  // namespace xb::table_test
