// The record cache of exclusive tables: the blocks themselves (bound, partial blocks, updates),
// and a table read out of sequence (through an order) that must never answer a stale record:
// after a write through another order, an append, a failed write, PACK and ZAP; and a table open
// shared, which another handle may write at any time, keeps no copies.
#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "fault_file_system.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_record_cache.h"
#include "xbase/dbf_table.h"
#include "xbase/file_system.h"

namespace xb::table_test {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(DbfRecordCache, KeepsBlocksWithinItsBoundAndTakesWrites) {
  // Records of 1,000 bytes: 4 a block; room for 3 blocks.
  DbfRecordCache cache(1000, 3 * 4 * 1000);
  ASSERT_EQ(cache.records_per_block(), 4u);
  EXPECT_EQ(cache.BlockFirst(1), 1u);
  EXPECT_EQ(cache.BlockFirst(4), 1u);
  EXPECT_EQ(cache.BlockFirst(5), 5u);
  auto keep = [&](uint32_t first, uint32_t count) {  // records of their number's bytes
    uint8_t* room = cache.Fill(first, count);
    ASSERT_NE(room, nullptr);
    for (uint32_t r = 0; r < count; ++r) std::fill_n(room + r * 1000, 1000, uint8_t(first + r));
  };
  std::vector<uint8_t> record(1000);
  EXPECT_FALSE(cache.Get(1, record.data()));
  EXPECT_EQ(cache.Fill(2, 1), nullptr);  // not the first record of a block
  EXPECT_EQ(cache.Fill(1, 5), nullptr);  // more than a block
  keep(1, 4);
  ASSERT_TRUE(cache.Get(3, record.data()));
  EXPECT_EQ(record[0], 3);
  EXPECT_EQ(record[999], 3);

  // A partial block (the table's last) holds only the records it was given.
  keep(9, 2);
  EXPECT_TRUE(cache.Get(10, record.data()));
  EXPECT_FALSE(cache.Get(11, record.data()));
  cache.Update(11, std::vector<uint8_t>(1000, 77).data());  // not held: nothing to change
  EXPECT_FALSE(cache.Get(11, record.data()));

  // A write reaches the copy; a dropped block is gone.
  cache.Update(2, std::vector<uint8_t>(1000, 42).data());
  ASSERT_TRUE(cache.Get(2, record.data()));
  EXPECT_EQ(record[500], 42);
  cache.Drop(2);
  EXPECT_FALSE(cache.Get(1, record.data()));

  // The bound: a fourth block pushes out the one used longest ago.
  keep(1, 4);
  keep(5, 4);
  ASSERT_EQ(cache.blocks(), 3u);
  EXPECT_TRUE(cache.Get(9, record.data()));  // 9 used: 1 is now the oldest
  keep(13, 4);
  EXPECT_EQ(cache.blocks(), 3u);
  EXPECT_FALSE(cache.Get(1, record.data()));
  EXPECT_TRUE(cache.Get(5, record.data()));
  EXPECT_TRUE(cache.Get(13, record.data()));
  EXPECT_EQ(cache.max_blocks(), 3u);
}

// A table of 3,000 records under two tags whose orders run against each other and against the
// natural order, so that a walk through either reads out of sequence (through the cache).
class RecordCacheTest : public TableTest {
 protected:
  static constexpr uint32_t kCount = 3000;

  static std::string CodeOf(uint32_t n) { return "C" + std::to_string(100000 + n * 7919 % kCount); }
  static std::string NameOf(uint32_t n) {
    return "N" + std::to_string(100000 + n * 104729 % kCount);
  }

  WorkArea& MakeTable() {
    path_ = Path("CACHE.DBF");
    EXPECT_TRUE(DbfTable::Create(path_, {{"CODIGO", 'C', 10, 0}, {"NOMBRE", 'C', 20, 0}}));
    EXPECT_TRUE(Areas().Use(path_, true, {.alias = "CACHE", .shared = false}));
    WorkArea& a = Areas().Current();
    for (uint32_t n = 1; n <= kCount; ++n) {
      EXPECT_TRUE(a.AppendBlank());
      EXPECT_TRUE(a.FieldPut(1, Value(CodeOf(n))));
      EXPECT_TRUE(a.FieldPut(2, Value(NameOf(n))));
    }
    EXPECT_TRUE(OrderCreate(a, "CODIGO", "CODIGO"));
    EXPECT_TRUE(OrderCreate(a, "NOMBRE", "NOMBRE"));
    return a;
  }

  // Every record's (number, NOMBRE) as a walk through `order` reads them.
  static std::vector<std::pair<uint32_t, std::string>> Walk(WorkArea& a, const char* order) {
    EXPECT_TRUE(OrderSetFocus(a, std::string_view(order)));
    std::vector<std::pair<uint32_t, std::string>> seen;
    for (a.GoTop(); !a.Eof() && seen.size() <= 2 * kCount; a.Skip()) {
      seen.emplace_back(a.RecNo(), a.FieldGet(2).AsText());
    }
    std::sort(seen.begin(), seen.end());
    return seen;
  }

  std::string path_;
};

TEST_F(RecordCacheTest, AWriteThroughOneOrderIsReadThroughAnother) {
  WorkArea& a = MakeTable();
  std::vector<std::pair<uint32_t, std::string>> model = Walk(a, "NOMBRE");  // blocks cached
  ASSERT_EQ(model.size(), kCount);
  // Changes reached through the other order: a name in place, and one that moves in NOMBRE.
  ASSERT_TRUE(OrderSetFocus(a, std::string_view("CODIGO")));
  for (const uint32_t n : {17u, 1500u, 2999u}) {
    ASSERT_TRUE(a.Seek(Value(CodeOf(n))));
    ASSERT_EQ(a.RecNo(), n);
    const std::string name = n == 1500 ? "A" + std::to_string(n) : NameOf(n) + "x";
    ASSERT_TRUE(a.FieldPut(2, Value(name)));
    model[n - 1].second = (name + std::string(20, ' ')).substr(0, 20);
  }
  EXPECT_EQ(Walk(a, "NOMBRE"), model);
  ASSERT_TRUE(OrderSetFocus(a, std::string_view("NOMBRE")));
  a.GoTop();
  EXPECT_EQ(a.RecNo(), 1500u);  // "A1500" now sorts first
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(RecordCacheTest, AppendPackAndZapAreSeenThroughTheOrder) {
  WorkArea& a = MakeTable();
  std::vector<std::pair<uint32_t, std::string>> model = Walk(a, "NOMBRE");
  // An append after the last block was read.
  ASSERT_TRUE(a.AppendBlank());
  ASSERT_TRUE(a.FieldPut(1, Value("ZZZ")));
  ASSERT_TRUE(a.FieldPut(2, Value("A nuevo")));
  model.emplace_back(kCount + 1, "A nuevo             ");
  EXPECT_EQ(Walk(a, "NOMBRE"), model);

  // PACK renumbers: every record after a deleted one moves down.
  a.GoTo(2);
  ASSERT_TRUE(a.Delete());
  ASSERT_TRUE(a.Pack());
  model.erase(model.begin() + 1);
  for (size_t i = 1; i < model.size(); ++i) model[i].first = static_cast<uint32_t>(i + 1);
  EXPECT_EQ(Walk(a, "NOMBRE"), model);
  EXPECT_EQ(Walk(a, "CODIGO"), model);

  // ZAP, then records again: none of the old ones is answered.
  ASSERT_TRUE(a.Zap());
  EXPECT_TRUE(Walk(a, "NOMBRE").empty());
  for (uint32_t n = 1; n <= 40; ++n) {
    ASSERT_TRUE(a.AppendBlank());
    ASSERT_TRUE(a.FieldPut(1, Value(CodeOf(n))));
    ASSERT_TRUE(a.FieldPut(2, Value("Z" + std::to_string(n))));
  }
  const std::vector<std::pair<uint32_t, std::string>> after = Walk(a, "CODIGO");
  ASSERT_EQ(after.size(), 40u);
  for (const auto& [recno, name] : after) {
    EXPECT_EQ(name, ("Z" + std::to_string(recno) + std::string(20, ' ')).substr(0, 20));
  }
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(RecordCacheTest, AFailedWriteStaysPendingAndLeavesItsNeighbours) {
  MakeTable();
  Areas().CloseAll();
  file_test::FaultFileSystem fails(file_test::FaultFileSystem::Fault::kFail, 1);
  FileSystem* previous = InstallFileSystem(&fails);
  std::unique_ptr<DbfTable> t = DbfTable::Open(path_, {.shared = false});
  ASSERT_TRUE(t);
  std::vector<uint8_t> record(t->RecordLength());
  ASSERT_TRUE(t->ReadRecord(2000, record));  // out of sequence: its block is cached
  const std::vector<uint8_t> old = record;
  std::vector<uint8_t> changed = old;
  std::fill(changed.begin() + 1, changed.end(), uint8_t('Q'));
  // The change waits in the window (a record changed outside it reaches the file after the keys
  // its work area gives it): the full disk is raised at the flush, and the change stays pending.
  ASSERT_TRUE(t->WriteRecord(2000, changed));
  EXPECT_FALSE(t->Flush());
  EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::Write});
  ASSERT_TRUE(t->ReadRecord(2000, record));
  EXPECT_EQ(Text(record), Text(changed));
  ASSERT_TRUE(t->ReadRecord(2001, record));  // its block neighbour is read again, unharmed
  EXPECT_NE(Text(record), Text(changed));
  ASSERT_TRUE(t->WriteRecord(2000, changed));  // the next write goes through
  ASSERT_TRUE(t->ReadRecord(2000, record));
  EXPECT_EQ(Text(record), Text(changed));
  EXPECT_TRUE(t->Close());
  InstallFileSystem(previous);
  t = DbfTable::Open(path_, {.shared = true, .read_only = true});
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->ReadRecord(2000, record));
  EXPECT_EQ(Text(record), Text(changed));
}

TEST_F(RecordCacheTest, ASharedTableSeesAnotherHandlesWrite) {
  MakeTable();
  Areas().CloseAll();
  for (const bool read_only : {false, true}) {
    SCOPED_TRACE(read_only ? "read-only" : "read-write");
    std::unique_ptr<DbfTable> reader =
        DbfTable::Open(path_, {.shared = true, .read_only = read_only});
    std::unique_ptr<DbfTable> writer = DbfTable::Open(path_, {.shared = true});
    ASSERT_TRUE(reader && writer);
    std::vector<uint8_t> record(reader->RecordLength());
    for (const uint32_t n : {2500u, 10u, 2501u, 2500u}) ASSERT_TRUE(reader->ReadRecord(n, record));
    const std::vector<uint8_t> mark =
        Bytes(" " + std::string(read_only ? "R" : "W") + std::string(record.size() - 2, '-'));
    ASSERT_TRUE(writer->WriteRecord(2500, mark));
    ASSERT_TRUE(writer->WriteRecord(2501, mark));
    ASSERT_TRUE(reader->ReadRecord(2500, record));
    EXPECT_EQ(Text(record), Text(mark));
    ASSERT_TRUE(reader->ReadRecord(2501, record));
    EXPECT_EQ(Text(record), Text(mark));
    // An append by the other handle is read too.
    ASSERT_EQ(writer->AppendRecord(mark), kCount + (read_only ? 2 : 1));
    ASSERT_TRUE(reader->ReadRecord(writer->RecordCount(), record));
    EXPECT_EQ(Text(record), Text(mark));
  }
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace xb::table_test
