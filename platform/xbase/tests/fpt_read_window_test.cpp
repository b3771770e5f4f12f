// Memos of a table open exclusively, read in record order, come from a window of the memo file
// (a few reads for thousands of memos), each with its own text; a memo written after such reads
// and the ones beside it read back as written (the window goes whenever the file changes).
#include <gtest/gtest.h>

#include <string>

#include "fault_file_system.h"
#include "xbase/dbf_table.h"
#include "xbase/work_area.h"
#include "xbase_testing/memory_file_system.h"

namespace xb::file_test {
namespace {

class CountedReads : public MemoryFileSystem {
 public:
  int ReadAt(Descriptor descriptor, int64_t offset, void* data, size_t size,
             size_t* count_read) override {
    ++reads;
    return MemoryFileSystem::ReadAt(descriptor, offset, data, size, count_read);
  }
  int reads = 0;
};

std::string MemoOf(uint32_t r) {
  // Every 37th is longer than one read of a memo's start.
  return "nota " + std::to_string(r) + std::string(r % 37 == 0 ? 1500 : r % 90, '*');
}

TEST(FptReadWindowTest, MemosInRecordOrderTakeFewReadsAndChangesReadBack) {
  CountedReads files;
  ScopedFileSystem installed(files);
  const std::string path = "/mem/notas.dbf";
  ASSERT_TRUE(DbfTable::Create(path, {{"CODIGO", 'C', 4, 0}, {"NOTAS", 'M', 10, 0}}));
  AreaSet& areas = Areas();
  const uint32_t count = 2000;
  ASSERT_TRUE(areas.Use(path, false, {.alias = "NOTAS", .shared = false}));
  for (uint32_t r = 1; r <= count; ++r) {
    ASSERT_TRUE(areas.Current().AppendBlank());
    ASSERT_TRUE(areas.Current().FieldPut(2, Value::Memo(MemoOf(r))));
  }
  ASSERT_TRUE(areas.Current().Close());

  ASSERT_TRUE(areas.Use(path, false, {.alias = "NOTAS", .shared = false}));
  WorkArea& area = areas.Current();
  const int before = files.reads;
  uint32_t seen = 0;
  for (area.GoTop(); !area.Eof(); area.Skip()) {
    ++seen;
    ASSERT_EQ(area.FieldGet(2).AsText(), MemoOf(area.RecNo())) << area.RecNo();
  }
  EXPECT_EQ(seen, count);
  EXPECT_LT(files.reads - before, 100) << "one read a memo would be " << count;

  // A change after the reads, then the memos around it, in and out of order.
  area.GoTo(500);
  (void)area.FieldGet(2);
  ASSERT_TRUE(area.FieldPut(2, Value::Memo("cambiada")));
  for (const uint32_t r : {501u, 500u, 499u, 1u, count, 500u}) {
    area.GoTo(r);
    EXPECT_EQ(area.FieldGet(2).AsText(), r == 500 ? "cambiada" : MemoOf(r)) << r;
  }
  ASSERT_TRUE(area.Close());
}

}  // namespace
}  // namespace xb::file_test
