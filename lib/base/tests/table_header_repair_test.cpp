// REWRITETABLEINFO and DELDBFMDX called by name, as stored expressions call them: the answer's
// layout over the data core's repair (whose cases are tested beside it, in platform/xbase).
#include "base/table_header_repair.h"

#include <gtest/gtest.h>

#include "base/testing/base_test.h"

namespace base {
namespace {

class TableHeaderRepairTest : public testing::BaseTest {
 protected:
  TableHeaderRepairTest() : table_(folder_ / "Clientes.dbf") {
    MakeTable(table_, {{"CODIGO", 'C', 4}, {"NOMBRE", 'C', 11}}, 3);
    // The bytes of the intact table are kept so that a test can change single header bytes and
    // write the rest back as it was.
    EXPECT_TRUE(xb::ReadWholeFile(table_, &original_));
  }
  std::string table_;
  std::string original_;
};

TEST_F(TableHeaderRepairTest, TheAnswerHoldsRewrittenCountLengthAndBothSizes) {
  // The count claims one record of the three: it is raised to three.
  std::string undercounted = original_;
  // Byte 4 is the lowest of the four that hold the record count, low byte first. Three fits in it,
  // so changing this one byte is enough to claim one record.
  undercounted[4] = 1;
  ASSERT_TRUE(xb::WriteWholeFile(table_, undercounted));
  const xb::Value answer = xb::Functions().Call("REWRITETABLEINFO", {xb::Value(table_)});
  ASSERT_TRUE(answer.IsArray());
  const xb::Array& a = *answer.AsArray();
  ASSERT_EQ(a.size(), 5u);
  // The header length is stored low byte first in bytes 8 and 9. The casts to unsigned keep a byte
  // above 127 from turning negative.
  const double header_length =
      static_cast<uint8_t>(original_[8]) | (static_cast<uint8_t>(original_[9]) << 8);
  // The deletion mark takes one byte, so a record has 1 + 4 + 11 = 16.
  const double record_length = 1 + 4 + 11;
  EXPECT_TRUE(a[0].AsLogical());
  // The count in the answer is the one found before the repair, 1, and the expected size is worked
  // out from it: the header plus 16 bytes. The last element is the real size of the file, which
  // still holds three records.
  EXPECT_EQ(a[1].AsNumber(), 1);
  EXPECT_EQ(a[2].AsNumber(), record_length);
  EXPECT_EQ(a[3].AsNumber(), header_length + record_length);
  EXPECT_EQ(a[4].AsNumber(), static_cast<double>(undercounted.size()));
  auto opened = xb::DbfTable::Open(table_, {.shared = false});
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->RecordCount(), 3u);
}

TEST_F(TableHeaderRepairTest, AMissingOrHeldTableAnswersNotRewrittenAndNoSize) {
  // The shared handle is what makes the second file fail, since the repair cannot have the table
  // to itself; the first simply does not exist.
  for (const std::string& file : {folder_ / "NoHay.dbf", table_}) {
    auto holder = xb::DbfTable::Open(table_, {.shared = true});
    ASSERT_TRUE(holder);
    const xb::ArrayPtr answer = REWRITETABLEINFO(file);
    ASSERT_EQ(answer->size(), 5u);
    EXPECT_FALSE((*answer)[0].AsLogical()) << file;
    EXPECT_EQ((*answer)[4].AsNumber(), -1) << file;
  }
}

TEST_F(TableHeaderRepairTest, TheProductionIndexFlagIsCleared) {
  std::string flagged = original_;
  flagged[28] = '\x01';
  ASSERT_TRUE(xb::WriteWholeFile(table_, flagged));
  EXPECT_TRUE(xb::Functions().Call("DELDBFMDX", {xb::Value(table_)}).AsLogical());
  std::string after;
  ASSERT_TRUE(xb::ReadWholeFile(table_, &after));
  EXPECT_EQ(after[28], '\0');
  // Only the flag may change from byte 28 on: the field descriptions and the rows after it must
  // stay byte for byte.
  EXPECT_EQ(after.substr(29), flagged.substr(29));
  EXPECT_FALSE(DELDBFMDX(folder_ / "NoHay.dbf"));
}

}  // namespace
}  // namespace base
