// A memo file whose header names a next free block far past its end (a damaged header): a new
// memo goes where the file ends, never terabytes away, and the header is set right after it.
// Run on the in-memory file system, where a write past 64 MB fails as a full disk would.
#include <gtest/gtest.h>

#include <string>

#include "fault_file_system.h"
#include "xbase/dbf_bytes.h"
#include "xbase/dbf_table.h"
#include "xbase/file_path.h"
#include "xbase/work_area.h"
#include "xbase_testing/memory_file_system.h"

namespace xb::file_test {
namespace {

TEST(FptNextFreeTest, AMemoAfterAHeaderPointingPastTheEndGoesAtTheEnd) {
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "shared" : "exclusive");
    MemoryFileSystem files;
    ScopedFileSystem installed(files);
    const std::string path = "/mem/notas.dbf";
    ASSERT_TRUE(DbfTable::Create(path, {{"CODIGO", 'C', 4, 0}, {"NOTAS", 'M', 10, 0}}));
    AreaSet& areas = Areas();
    ASSERT_TRUE(areas.Use(path, false, {.alias = "NOTAS", .shared = false}));
    ASSERT_TRUE(areas.Current().AppendBlank());
    ASSERT_TRUE(areas.Current().FieldPut(2, Value::Memo("primera")));
    ASSERT_TRUE(areas.Current().Close());

    const std::string fpt = FptPathOf(path);
    std::string bytes = files.Get(fpt);
    const size_t good_size = bytes.size();
    WriteBe32(reinterpret_cast<uint8_t*>(bytes.data()), 0x7FFFFFF0u);  // next free block
    ASSERT_TRUE(files.Put(fpt, bytes));

    ASSERT_TRUE(areas.Use(path, false, {.alias = "NOTAS", .shared = shared}));
    WorkArea& area = areas.Current();
    area.GoTop();
    if (shared) {
      ASSERT_TRUE(area.RLock());
    }
    ASSERT_TRUE(area.FieldPut(2, Value::Memo("segunda nota")));
    ASSERT_TRUE(area.Close());

    const std::string after = files.Get(fpt);
    EXPECT_EQ(after.size(), good_size + 64);  // one block of 64 bytes more
    EXPECT_EQ(ReadBe32(reinterpret_cast<const uint8_t*>(after.data())), (good_size + 64) / 64);
    ASSERT_TRUE(areas.Use(path, false, {.alias = "NOTAS", .shared = false, .read_only = true}));
    areas.Current().GoTop();
    EXPECT_EQ(areas.Current().FieldGet(2).AsText(), "segunda nota");
    ASSERT_TRUE(areas.Current().Close());
  }
}

}  // namespace
}  // namespace xb::file_test
