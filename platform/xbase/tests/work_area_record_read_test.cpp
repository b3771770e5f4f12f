// The current record's bytes are read at their first use, not at the move: what a field read,
// DELETED(), a change or a key evaluation sees must still be the current record as it is now.
#include <filesystem>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "xbase/cdx_orders.h"
#include "xbase/expression.h"

namespace xb::table_test {
namespace {

class RecordReadTest : public TableTest {
 protected:
  // GENTE: CODIGO C4 "c<i>" counting down, NOMBRE C10 "n<i>", with `count` records.
  std::string MakeTable(int count) {
    const std::string path = Path("GENTE.DBF");
    EXPECT_TRUE(DbfTable::Create(path, {{"CODIGO", 'C', 4, 0}, {"NOMBRE", 'C', 10, 0}}));
    EXPECT_TRUE(Areas().Use(path, true, {.alias = "MAKE", .shared = false}));
    WorkArea& a = Areas().Current();
    for (int i = 1; i <= count; ++i) {
      EXPECT_TRUE(a.AppendBlank());
      EXPECT_TRUE(a.FieldPut(1, Value("c" + std::to_string(100 - i))));
      EXPECT_TRUE(a.FieldPut(2, Value("n" + std::to_string(i))));
    }
    EXPECT_TRUE(a.Close());
    return path;
  }
  WorkArea& Open(const std::string& path, const UseOptions& options) {
    EXPECT_TRUE(Areas().Use(path, true, options));
    return Areas().Current();
  }
  static std::string Name(WorkArea& a) {
    std::string s = a.FieldGet(2).AsText();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

// Another handle changes or deletes the record after this one moved to it (and after it read
// it): every read after the move, and the re-read of a refresh or a lock, sees the change.
TEST_F(RecordReadTest, ReadsAfterAMoveSeeAnotherHandlesChanges) {
  const std::string path = MakeTable(5);
  WorkArea& a = Open(path, {.alias = "A", .shared = true});
  WorkArea& b = Open(path, {.alias = "B", .shared = true});
  struct Case {
    const char* what;
    bool read_before;  // a read the field before b's change
    bool refresh;      // then SKIP 0 (read again)
    const char* expected;
  };
  const Case cases[] = {{"moved, not read", false, false, "nuevo1"},
                        {"read, then refreshed", true, true, "nuevo2"},
                        {"read, not refreshed", true, false, "n3"}};
  uint32_t recno = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    a.GoTo(recno);
    if (c.read_before) {
      EXPECT_EQ(Name(a), "n" + std::to_string(recno));
    }
    b.GoTo(recno);
    ASSERT_TRUE(b.RLock());
    ASSERT_TRUE(b.FieldPut(2, Value("nuevo" + std::to_string(recno))));
    ASSERT_TRUE(b.Commit());
    ASSERT_TRUE(b.Unlock());
    if (c.refresh) a.Skip(0);
    EXPECT_EQ(Name(a), c.expected);
    ++recno;
  }

  // Deleted by the other handle after the move: DELETED() and SET DELETED see it.
  a.GoTo(4);
  b.GoTo(4);
  ASSERT_TRUE(b.RLock());
  ASSERT_TRUE(b.Delete());
  ASSERT_TRUE(b.Unlock());
  EXPECT_TRUE(a.Deleted());
  settings::SetDeleted(true);
  a.GoTo(3);
  a.Skip();
  EXPECT_EQ(a.RecNo(), 5u);

  // A change made after a move starts from the record as it is on disk.
  a.GoTo(5);
  b.GoTo(5);
  ASSERT_TRUE(b.RLock());
  ASSERT_TRUE(b.FieldPut(1, Value("zz")));
  ASSERT_TRUE(b.Commit());
  ASSERT_TRUE(b.Unlock());
  ASSERT_TRUE(a.RLock());
  ASSERT_TRUE(a.FieldPut(2, Value("otro")));
  ASSERT_TRUE(a.Commit());
  b.Skip(0);
  EXPECT_EQ(b.FieldGet(1).AsText(), "zz  ");
  EXPECT_EQ(Name(b), "otro");
  EXPECT_TRUE(TakeErrors().empty());
}

// A record whose read fails at its first use (the file cut short behind the table's back) gives
// blank values, never the bytes of the record read before it, and no change can be made to it.
// A field's stored bytes, read in place: the record moved to (not yet read), then a put.
TEST_F(RecordReadTest, FieldBytesAreTheCurrentRecordsStoredBytes) {
  const std::string path = MakeTable(3);
  WorkArea& a = Open(path, {.alias = "A", .shared = false});
  a.GoTo(2);
  EXPECT_EQ(a.FieldBytes(1), "c98 ");
  EXPECT_EQ(a.FieldBytes(2), "n2        ");
  EXPECT_TRUE(a.FieldPut(2, Value("otro")));
  EXPECT_EQ(a.FieldBytes(2), "otro      ");
  a.GoTo(3);
  EXPECT_EQ(a.FieldBytes(2), "n3        ");
  for (int missing : {0, -1, 3}) EXPECT_TRUE(a.FieldBytes(missing).empty()) << missing;
}

TEST_F(RecordReadTest, AFailedFirstReadGivesBlanksAndRefusesChanges) {
  const std::string path = MakeTable(5);
  WorkArea& a = Open(path, {.alias = "A", .shared = true});
  a.GoTo(4);
  EXPECT_EQ(Name(a), "n4");
  a.GoTo(5);
  const auto size = std::filesystem::file_size(path);
  std::filesystem::resize_file(path, size - 16);  // the last record and the end mark
  EXPECT_EQ(Name(a), "");
  EXPECT_FALSE(a.Deleted());
  EXPECT_EQ(TakeErrors(), (std::vector<GenCode>{GenCode::Read, GenCode::Read}));
  ASSERT_TRUE(a.RLock());
  EXPECT_FALSE(a.FieldPut(2, Value("nunca")));
  EXPECT_FALSE(a.Delete());
  EXPECT_EQ(TakeErrors(), (std::vector<GenCode>{GenCode::Read, GenCode::Read}));
  EXPECT_TRUE(a.Close());
  EXPECT_EQ(std::filesystem::file_size(path), size - 16) << "nothing was written";
}

// The order module evaluates keys of records by lending itself the area's record buffer (here,
// finding the current record again after the focus changed between moves). The current record,
// not read yet when the buffer is lent, must come back unread and be read as itself afterwards.
TEST_F(RecordReadTest, KeyEvaluationsBetweenMovesLeaveTheCurrentRecordIntact) {
  const std::string path = MakeTable(30);
  WorkArea& a = Open(path, {.alias = "A", .shared = false});
  ASSERT_TRUE(OrderCreate(a, "CODIGO", "CODIGO"));
  ASSERT_TRUE(OrderCreate(a, "NOMBRE", "NOMBRE"));
  ASSERT_TRUE(OrderSetFocus(a, "CODIGO"));
  std::vector<uint32_t> order;
  for (a.GoTop(); !a.Eof(); a.Skip()) {
    order.push_back(a.RecNo());
    // Refocusing drops the cursor: the next skip evaluates this record's key to find it again.
    ASSERT_TRUE(OrderSetFocus(a, "NOMBRE"));
    ASSERT_TRUE(OrderSetFocus(a, "CODIGO"));
    if (order.size() % 2 == 0) {
      EXPECT_EQ(Name(a), "n" + std::to_string(a.RecNo()));
    }
  }
  ASSERT_EQ(order.size(), 30u);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], 30 - i);
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace xb::table_test
