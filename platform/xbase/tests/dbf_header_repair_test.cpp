// The byte-level repair of a DBF header on tables of every shape: exact, ending with the
// end-of-file byte, trailing garbage, more whole records than the count, fewer, a partial last
// record, dirty descriptors, and a table held open by someone else. No record is ever lost or
// invented. Then the production-index flag cleared.
#include "xbase/dbf_header_repair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_test_folder.h"
#include "xbase/dbf_table.h"

namespace xb {
namespace {

using file_test::ReadAll;

class DbfHeaderRepairTest : public ::testing::Test {
 protected:
  DbfHeaderRepairTest() : table_(folder_ / "Clientes.dbf") {
    // A table of two fields and three blank records.
    EXPECT_TRUE(DbfTable::Create(table_, {{"CODIGO", 'C', 4, 0}, {"NOMBRE", 'C', 11, 0}}));
    {
      auto table = DbfTable::Open(table_, {.shared = false});
      EXPECT_TRUE(table);
      std::vector<uint8_t> blank(table->RecordLength());
      table->BlankRecord(blank);
      for (int i = 0; i < 3; ++i) EXPECT_NE(table->AppendRecord(blank), 0u);
      EXPECT_TRUE(table->Close());
    }
    original_ = ReadAll(table_);
    header_length_ = static_cast<uint8_t>(original_[8]) | (static_cast<uint8_t>(original_[9]) << 8);
    record_length_ =
        static_cast<uint8_t>(original_[10]) | (static_cast<uint8_t>(original_[11]) << 8);
  }
  // The table's bytes: the header with `count`, then `records` whole records' bytes (from the
  // created table, repeated as needed), then `tail`.
  std::string Shape(uint32_t count, size_t bytes_of_records, const std::string& tail) const {
    std::string bytes = original_.substr(0, header_length_);
    bytes[4] = static_cast<char>(count);
    bytes[5] = bytes[6] = bytes[7] = 0;
    const std::string record = original_.substr(header_length_, record_length_);
    while (bytes.size() < header_length_ + bytes_of_records) bytes += record;
    bytes.resize(header_length_ + bytes_of_records);
    return bytes + tail;
  }
  uint32_t CountIn(const std::string& bytes) const {
    return static_cast<uint8_t>(bytes[4]) | (static_cast<uint8_t>(bytes[5]) << 8);
  }

  file_test::ScratchFolder folder_;
  std::string table_;
  std::string original_;
  size_t header_length_ = 0;
  size_t record_length_ = 0;
};

TEST_F(DbfHeaderRepairTest, SizesAndCountsComeIntoAgreementWithoutLosingRecords) {
  const size_t r = record_length_;
  const std::string eof(1, '\x1A');
  struct Case {
    const char* name;
    uint32_t count;
    size_t record_bytes;
    std::string tail;
    uint32_t count_after;
    size_t records_after;  // whole records' bytes kept, then one 0x1A
    bool changed;
  };
  const Case cases[] = {
      {"exact", 3, 3 * r, "", 3, 3 * r, false},
      {"ending with 0x1A", 3, 3 * r, eof, 3, 3 * r, false},
      {"trailing garbage", 3, 3 * r, "xyz", 3, 3 * r, true},
      {"garbage after 0x1A", 3, 3 * r, eof + "zz", 3, 3 * r, true},
      {"more whole records than counted", 1, 3 * r, eof, 3, 3 * r, true},
      {"more, without 0x1A", 2, 3 * r, "", 3, 3 * r, true},
      {"fewer whole records than counted", 5, 3 * r, eof, 3, 3 * r, true},
      {"a partial last record", 3, 2 * r + 5, "", 2, 2 * r, true},
      // Trailing bytes as long as records are not records: the end-of-file byte (or any byte
      // other than a deletion mark) at a record's place ends the records.
      {"a record's length of garbage after 0x1A", 3, 3 * r, eof + std::string(2 * r, 'g'), 3, 3 * r,
       true},
      {"garbage without 0x1A", 3, 3 * r, std::string(r + 2, 'g'), 3, 3 * r, true},
      {"uncounted records, then garbage", 2, 3 * r, eof + std::string(r, 'g'), 3, 3 * r, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* copy : {".bak", ".1.bak"}) {
      const std::string path = table_ + copy;
      if (FileExists(path)) {
        ASSERT_TRUE(EraseFile(path));
      }
    }
    const std::string before = Shape(c.count, c.record_bytes, c.tail);
    ASSERT_TRUE(WriteWholeFile(table_, before));
    const DbfHeaderRepair repair = RepairDbfHeader(table_);
    EXPECT_TRUE(repair.rewritten);
    EXPECT_EQ(repair.count, c.count);
    EXPECT_EQ(repair.record_length, static_cast<int64_t>(r));
    EXPECT_EQ(repair.expected_size, static_cast<int64_t>(header_length_ + c.count * r));
    EXPECT_EQ(repair.actual_size, static_cast<int64_t>(before.size()));
    EXPECT_EQ(repair.records, c.count_after);
    EXPECT_EQ(repair.copied, c.changed);

    const std::string after = ReadAll(table_);
    if (!c.changed) {
      EXPECT_EQ(after, before);
      EXPECT_FALSE(FileExists(table_ + ".bak")) << "nothing changed, nothing copied";
      continue;
    }
    EXPECT_EQ(CountIn(after), c.count_after);
    ASSERT_EQ(after.size(), header_length_ + c.records_after + 1);
    EXPECT_EQ(after.back(), '\x1A');
    EXPECT_EQ(after.substr(header_length_, c.records_after),
              before.substr(header_length_, c.records_after))
        << "the records kept are untouched";
    EXPECT_EQ(ReadAll(table_ + ".bak"), before) << "the copy aside is the file as it was";
    auto opened = DbfTable::Open(table_, {.shared = false});
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->RecordCount(), c.count_after);
  }
}

TEST_F(DbfHeaderRepairTest, DescriptorsLoseTheirWorkAreaBytes) {
  std::string dirty = original_;
  const size_t first = 32;
  dirty[first + 18] = 'x';
  dirty[first + 25] = 'y';
  dirty[first + 32 + 31] = 'z';
  ASSERT_TRUE(WriteWholeFile(table_, dirty));
  ASSERT_TRUE(WriteWholeFile(table_ + ".bak", "an older copy"));
  EXPECT_TRUE(RepairDbfHeader(table_).rewritten);
  EXPECT_EQ(ReadAll(table_), original_);
  EXPECT_EQ(ReadAll(table_ + ".1.bak"), dirty)
      << "an existing copy is kept; the new one takes a free name";
}

TEST_F(DbfHeaderRepairTest, ADescriptorWalkWithoutTerminatorStopsAtTheRecords) {
  // The 0x0D that ends the descriptors is lost: the walk ends with the header, and the records'
  // bytes (which would read as further descriptors) are not cleared.
  std::string damaged = original_;
  damaged[header_length_ - 1] = ' ';
  for (size_t i = header_length_; i < damaged.size() - 1; ++i) damaged[i] = 'R';
  ASSERT_TRUE(WriteWholeFile(table_, damaged));
  EXPECT_TRUE(RepairDbfHeader(table_).rewritten);
  EXPECT_EQ(ReadAll(table_), damaged);
}

TEST_F(DbfHeaderRepairTest, ATableInUseOrUnreadableIsLeftAlone) {
  {
    auto holder = DbfTable::Open(table_, {.shared = true});
    ASSERT_TRUE(holder);
    const DbfHeaderRepair repair = RepairDbfHeader(table_);
    EXPECT_FALSE(repair.rewritten);
    EXPECT_EQ(repair.count, 0);
    EXPECT_EQ(repair.actual_size, -1);
  }
  EXPECT_EQ(RepairDbfHeader(folder_ / "NoHay.dbf").actual_size, -1);
  ASSERT_TRUE(WriteWholeFile(table_, "short"));
  const DbfHeaderRepair repair = RepairDbfHeader(table_);
  EXPECT_FALSE(repair.rewritten);
  EXPECT_EQ(repair.actual_size, 5);
  EXPECT_EQ(ReadAll(table_), "short");
}

TEST_F(DbfHeaderRepairTest, TheProductionIndexFlagIsCleared) {
  std::string flagged = original_;
  flagged[28] = '\x01';
  ASSERT_TRUE(WriteWholeFile(table_, flagged));
  EXPECT_TRUE(ClearDbfIndexFlag(table_));
  const std::string after = ReadAll(table_);
  EXPECT_EQ(after[28], '\0');
  EXPECT_EQ(after.substr(29), flagged.substr(29));
  EXPECT_FALSE(ClearDbfIndexFlag(folder_ / "NoHay.dbf"));
  ASSERT_TRUE(WriteWholeFile(table_, "short"));
  EXPECT_FALSE(ClearDbfIndexFlag(table_)) << "no flag to clear";
  EXPECT_EQ(ReadAll(table_), "short") << "never extended";
}

}  // namespace
}  // namespace xb
