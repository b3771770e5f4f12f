// The table's debug checks: a record handed to the table in room shorter than the table's record
// (a caller's fault, which would read or write past the buffer and put a torn record in the
// file) stops a debug build at once, whichever call takes it; the same call with a whole record
// goes through.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "checks.h"
#include "dbf_table_test_support.h"

namespace xb::table_test {
namespace {

struct Call {
  const char* what;
  std::function<void(DbfTable&, std::span<uint8_t>)> run;
  const char* broken;  // what the check says
};

const Call kCalls[] = {
    {"a record read", [](DbfTable& t, std::span<uint8_t> r) { (void)t.ReadRecord(1, r); },
     "a record is read into room for a whole record"},
    {"a record written", [](DbfTable& t, std::span<uint8_t> r) { (void)t.WriteRecord(1, r); },
     "a record written is a whole record"},
    {"a record appended", [](DbfTable& t, std::span<uint8_t> r) { (void)t.AppendRecord(r); },
     "a record written is a whole record"},
    {"the last field read",
     [](DbfTable& t, std::span<uint8_t> r) { (void)t.GetValue(r, t.FieldCount() - 1); },
     "a field lies within the record"},
    {"the last field put",
     [](DbfTable& t, std::span<uint8_t> r) {
       (void)t.PutValue(r, t.FieldCount() - 1, Value(std::string("ABC")));
     },
     "a field lies within the record"},
};

using DbfTableInvariantsDeathTest = TableTest;

TEST_F(DbfTableInvariantsDeathTest, ARecordInRoomShorterThanTheTableStopsADebugBuild) {
  if (!kInvariantChecks) GTEST_SKIP() << "a release build: the checks are compiled out";
  const std::string path = Path("CORTO.DBF");
  ASSERT_TRUE(DbfTable::Create(path, {{"ID", 'N', 4, 0}, {"NAME", 'C', 10, 0}}));
  for (const Call& call : kCalls) {
    SCOPED_TRACE(call.what);
    std::unique_ptr<DbfTable> table = DbfTable::Open(path, {.shared = false});
    ASSERT_TRUE(table);
    std::vector<uint8_t> record(table->RecordLength());
    table->BlankRecord(record);
    if (table->RecordCount() == 0) {
      ASSERT_EQ(table->AppendRecord(record), 1u);
    }
    // A whole record: no stop.
    call.run(*table, record);
    EXPECT_TRUE(errors_.empty());
    const std::span<uint8_t> short_by_one(record.data(), record.size() - 1);
    EXPECT_DEATH(call.run(*table, short_by_one),
                 std::string("DbfTable invariant broken: ") + call.broken);
    ASSERT_TRUE(table->Close());
  }
}

}  // namespace
}  // namespace xb::table_test
