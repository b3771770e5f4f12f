// The check of a table's files before it is opened: each damage a copied or cut installation
// shows (a header that is not a table's, a file cut in a record or to its header, a count larger
// or smaller than the whole records, a memo file missing, not a memo file, cut short, a memo
// pointer past its end or a memo whose length runs past it, two fields of one name) is named with
// the file at fault; a sound table and files the check cannot read are left to the open.
#include "xbase/table_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "file_test_folder.h"
#include "xbase/dbf_table.h"
#include "xbase/file_handle.h"

namespace xb {
namespace {

using file_test::ReadAll;

class TableCheckTest : public ::testing::Test {
 protected:
  TableCheckTest() : dbf_(folder_ / "Clientes.dbf"), fpt_(folder_ / "Clientes.fpt") {
    // Five records, each with a memo of 100 bytes (two blocks of 64).
    EXPECT_TRUE(DbfTable::Create(dbf_, {{"CCODCLI", 'C', 6, 0}, {"MNOTAS", 'M', 10, 0}}));
    auto table = DbfTable::Open(dbf_, {.shared = false});
    EXPECT_TRUE(table);
    std::vector<uint8_t> record(table->RecordLength());
    for (int i = 1; i <= 5; ++i) {
      table->BlankRecord(record);
      EXPECT_TRUE(table->PutValue(record, 0, Value("00000" + std::to_string(i))));
      EXPECT_TRUE(
          table->PutMemo(record, 1, {.bytes = std::string(100, static_cast<char>('a' + i))}));
      EXPECT_NE(table->AppendRecord(record), 0u);
    }
    EXPECT_TRUE(table->Close());
    dbf_bytes_ = ReadAll(dbf_);
    fpt_bytes_ = ReadAll(fpt_);
    header_length_ =
        static_cast<uint8_t>(dbf_bytes_[8]) | (static_cast<uint8_t>(dbf_bytes_[9]) << 8);
    record_length_ =
        static_cast<uint8_t>(dbf_bytes_[10]) | (static_cast<uint8_t>(dbf_bytes_[11]) << 8);
  }
  size_t RecordAt(int n) const { return header_length_ + (n - 1) * record_length_; }

  file_test::ScratchFolder folder_;
  std::string dbf_, fpt_;
  std::string dbf_bytes_, fpt_bytes_;
  size_t header_length_ = 0, record_length_ = 0;
};

TEST_F(TableCheckTest, SoundTableAndUnreadableFilesAreLeftToTheOpen) {
  EXPECT_TRUE(CheckTableFiles(dbf_).sound());
  EXPECT_EQ(CheckTableFiles(dbf_).counted, 5);
  EXPECT_TRUE(CheckTableFiles(folder_ / "Missing.dbf").sound());
  // A table written without the end-of-file byte is whole too.
  ASSERT_TRUE(WriteWholeFile(dbf_, dbf_bytes_.substr(0, dbf_bytes_.size() - 1)));
  EXPECT_TRUE(CheckTableFiles(dbf_).sound());
}

TEST_F(TableCheckTest, NamesEachDamageAndTheFileAtFault) {
  struct Case {
    const char* what;
    std::function<void(std::string& dbf, std::string& fpt)> damage;
    TableFault fault;
    bool memo_at_fault;
    int64_t counted, present, record;
  };
  const auto count = [](std::string& dbf, char n) { dbf[4] = n; };
  const Case cases[] = {
      {"garbage header", [](std::string& dbf, std::string&) { dbf.replace(0, 12, "GARBAGE....."); },
       TableFault::kNotATable, false, 0, 0, 0},
      {"cut inside the header", [&](std::string& dbf, std::string&) { dbf.resize(40); },
       TableFault::kNotATable, false, 0, 0, 0},
      {"cut to its header", [&](std::string& dbf, std::string&) { dbf.resize(header_length_); },
       TableFault::kFewerRecords, false, 5, 0, 0},
      {"cut inside a record", [&](std::string& dbf, std::string&) { dbf.resize(RecordAt(4) + 3); },
       TableFault::kFewerRecords, false, 5, 3, 0},
      {"count larger than the file", [&](std::string& dbf, std::string&) { count(dbf, 9); },
       TableFault::kFewerRecords, false, 9, 5, 0},
      {"count smaller than the records", [&](std::string& dbf, std::string&) { count(dbf, 3); },
       TableFault::kMoreRecords, false, 3, 5, 0},
      {"memo file not a memo file", [](std::string&, std::string& fpt) { fpt.resize(5); },
       TableFault::kMemoNotAMemo, true, 5, 5, 0},
      {"another table in place of its memo file",
       [&](std::string&, std::string& fpt) { fpt = dbf_bytes_; }, TableFault::kMemoNotAMemo, true,
       5, 5, 0},
      {"an empty table in place of its memo file",
       [&](std::string&, std::string& fpt) {
         fpt = dbf_bytes_.substr(0, header_length_);
         fpt.replace(4, 4, std::string(4, '\0'));
       },
       TableFault::kMemoNotAMemo, true, 5, 5, 0},
      {"a text in place of its memo file",
       [](std::string&, std::string& fpt) {
         fpt.clear();
         while (fpt.size() < 2048) fpt += "Notas de los clientes del a\xF1o.\r\n";
       },
       TableFault::kMemoNotAMemo, true, 5, 5, 0},
      {"memo file cut in the last memo",
       [](std::string&, std::string& fpt) { fpt.resize(fpt.size() - 40); },
       TableFault::kMemoCutShort, true, 5, 5, 5},
      {"memo file cut before two memos",
       [](std::string&, std::string& fpt) { fpt.resize(512 + 2 * 128 + 10); },
       TableFault::kMemoCutShort, true, 5, 5, 4},
      // A memo's length word that runs past the end of the file, in any memo (a read of that
      // memo fails); the first record's is named.
      {"the length of a middle memo past the end",
       [](std::string&, std::string& fpt) { fpt.replace(512 + 128 + 4, 4, "\x00\x10\x00\x00"); },
       TableFault::kMemoCutShort, true, 5, 5, 2},
      {"the lengths of two memos past the end",
       [](std::string&, std::string& fpt) {
         fpt.replace(512 + 3 * 128 + 4, 4, "\x7F\xFF\xFF\xFF");
         fpt.replace(512 + 4, 4, "\x00\x00\x10\x00");
       },
       TableFault::kMemoCutShort, true, 5, 5, 1},
      // Two fields of one name: a read by name would take the first.
      {"two fields of one name",
       [](std::string& dbf, std::string&) { dbf.replace(32, 8, std::string("MNOTAS\0\0", 8)); },
       TableFault::kFieldTwice, false, 5, 0, 0},
      {"memo pointer past the end",
       [&](std::string& dbf, std::string&) { dbf.replace(RecordAt(2) + 7, 10, "      9999"); },
       TableFault::kMemoCutShort, true, 5, 5, 2},
      {"memo pointer not a number",
       [&](std::string& dbf, std::string&) { dbf.replace(RecordAt(3) + 7, 10, "  12ab    "); },
       TableFault::kMemoCutShort, true, 5, 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dbf = dbf_bytes_, fpt = fpt_bytes_;
    c.damage(dbf, fpt);
    ASSERT_TRUE(WriteWholeFile(dbf_, dbf));
    ASSERT_TRUE(WriteWholeFile(fpt_, fpt));
    const TableCheck check = CheckTableFiles(dbf_);
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(check.file, c.memo_at_fault ? FptPathOf(dbf_) : dbf_);
    EXPECT_EQ(check.counted, c.counted);
    EXPECT_EQ(check.present, c.present);
    EXPECT_EQ(check.record, c.record);
    if (c.record != 0 || c.fault == TableFault::kFieldTwice) {
      EXPECT_EQ(check.field, "MNOTAS");
    }
  }
  ASSERT_TRUE(WriteWholeFile(dbf_, dbf_bytes_));
  ASSERT_TRUE(EraseFile(fpt_));
  const TableCheck missing = CheckTableFiles(dbf_);
  EXPECT_EQ(missing.fault, TableFault::kMemoMissing);
  EXPECT_EQ(missing.file, FptPathOf(dbf_));
}

}  // namespace
}  // namespace xb
