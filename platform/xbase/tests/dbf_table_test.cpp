// The table engine on files: creation byte by byte, opening and its failures, field rules, memos,
// appends, pack and zap.
#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"
#include "xbase/cdx_orders.h"
#include "xbase/dbf_format.h"
#include "xbase/file_services.h"
#include "xbase/dbf_bytes.h"
#include "tables/dbf_locks.h"
#include "xbase/dbf_table.h"
#include "xbase/fpt_format.h"

namespace xb::table_test {
namespace {

// The fields take 10 + 20 + 8 + 12 + 1 + 10 = 61 bytes, so with the deletion mark a record is 62
// bytes long. The offsets in the tests below count on this: changing a field here moves them all.
const std::vector<DbfFieldSpec> kArticles = {{"CODIGO", 'C', 10, 0}, {"NOMBRE", 'C', 20, 0},
                                             {"FECHA", 'D', 8, 0},   {"IMPORTE", 'N', 12, 2},
                                             {"ACTIVO", 'L', 1, 0},  {"NOTAS", 'M', 10, 0}};

// MakeArticles checks with EXPECT because the ASSERT macros need a function that returns void; a
// failure in it is reported, but the test goes on. It can be called again in the same folder:
// Create replaces the table and its memo file.
class DbfTableTest : public TableTest {
 protected:
  // Creates ARTICULO with three records through a work area and closes it.
  std::string MakeArticles() {
    const std::string path = Path("ARTICULO.DBF");
    EXPECT_TRUE(DbfTable::Create(path, kArticles));
    EXPECT_TRUE(Areas().Use(path, true, {.shared = false}));
    WorkArea& a = Areas().Current();
    for (int i = 1; i <= 3; ++i) {
      EXPECT_TRUE(a.AppendBlank());
      EXPECT_TRUE(a.FieldPut(1, Value("A" + std::to_string(i))));
      EXPECT_TRUE(a.FieldPut(2, Value("Artículo " + std::to_string(i))));
      EXPECT_TRUE(a.FieldPut(3, Value(MakeDate(2024, 1, i))));
      // Gives 10.125, 20.25 and 30.375. The first and third have more decimals than the field's
      // two, so storing them has to round.
      EXPECT_TRUE(a.FieldPut(4, Value(i * 10.125)));
      EXPECT_TRUE(a.FieldPut(5, Value(i % 2 == 1)));
      // Only record 2 gets a memo, so records 1 and 3 keep a blank memo pointer for the tests that
      // need one.
      if (i == 2) {
        EXPECT_TRUE(a.FieldPut(6, Value::Memo("nota del segundo")));
      }
    }
    // The tests read the bytes from disk, write over the files or open them again, so the area
    // must let go of them first.
    EXPECT_TRUE(a.Close());
    return path;
  }
};

TEST_F(DbfTableTest, WrittenFileIsByteExactAndRepeatable) {
  const std::string path = MakeArticles();
  const std::string bytes = file_test::ReadAll(path);
  // 32 bytes of table header, 32 for each of the six fields and one terminator: 225. With three
  // records of 62 bytes and the end mark the file has 412.
  const size_t header = 32 + 6 * 32 + 1;
  const size_t length = 1 + 10 + 20 + 8 + 12 + 1 + 10;
  ASSERT_EQ(bytes.size(), header + 3 * length + 1);
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(p[0], 0xF5);
  // The date of the last change, 2024-03-05, with the year counted from 1900. It comes from the
  // fixture's fixed clock; with the real one the file would differ from day to day.
  EXPECT_EQ(p[1], 124);
  EXPECT_EQ(p[2], 3);
  EXPECT_EQ(p[3], 5);
  EXPECT_EQ(ReadLe32(p + 4), 3u);
  EXPECT_EQ(ReadLe16(p + 8), header);
  EXPECT_EQ(ReadLe16(p + 10), length);
  EXPECT_EQ(p[28], 0x02);
  EXPECT_EQ(p[29], 0x03);
  // Record 2 starts at 225 + 62 = 287. Its first byte is the blank deletion mark, numbers and the
  // memo's block number are right-aligned, and 2 % 2 == 1 is false, hence the F.
  EXPECT_EQ(bytes.substr(header + length, length),  // record 2
            " A2        Artículo 2          20240102       20.25F         8");
  // 10.125 is stored as 10.13, the half rounded up, and a record without a memo has ten blanks for
  // its pointer.
  EXPECT_EQ(bytes.substr(header, length),
            " A1        Artículo 1          20240101       10.13T          ");
  EXPECT_EQ(bytes.back(), '\x1A');
  // The memo: header 512 bytes, next free block 9, the memo at block 8.
  const std::string memo = file_test::ReadAll(Path("ARTICULO.FPT"));
  // Blocks are 64 bytes, so the 512-byte header fills blocks 0 to 7. The memo takes 8 bytes of
  // type and length plus 16 of text, 24 in all, which fits in block 8.
  ASSERT_EQ(memo.size(), 512u + 64);
  const auto* m = reinterpret_cast<const uint8_t*>(memo.data());
  EXPECT_EQ(ReadBe32(m), 9u);
  EXPECT_EQ(ReadBe16(m + 6), 64);
  EXPECT_EQ(ReadBe32(m + 512), kFptTypeText);
  EXPECT_EQ(ReadBe32(m + 516), 16u);
  EXPECT_EQ(memo.substr(520, 16), "nota del segundo");

  // The same data written again gives the same bytes.
  const std::string again = MakeArticles();
  // This holds only if Create starts the memo file afresh too: a memo added to the old file would
  // land in block 9 and change both the pointer and the file size.
  EXPECT_EQ(file_test::ReadAll(again), bytes);
  EXPECT_EQ(file_test::ReadAll(Path("ARTICULO.FPT")), memo);
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(DbfTableTest, RecordsAndMemosReadBack) {
  MakeArticles();
  // The name is given in lower case and without extension, and still finds ARTICULO.DBF; the alias
  // comes back in upper case.
  ASSERT_TRUE(Areas().Use(Path("articulo"), false, {.alias = "art"}));
  WorkArea& a = Areas().Current();
  EXPECT_EQ(a.alias(), "ART");
  EXPECT_EQ(a.RecCount(), 3u);
  a.GoTo(2);
  EXPECT_EQ(a.FieldGet(1).AsText(), "A2        ");
  EXPECT_EQ(a.FieldGet(3).AsDate(), MakeDate(2024, 1, 2));
  // The number carries the width and decimals of its field, so it can be shown as the table
  // declares it.
  const Value n = a.FieldGet(4);
  EXPECT_DOUBLE_EQ(n.AsNumber(), 20.25);
  EXPECT_EQ(n.NumberWidth(), 12);
  EXPECT_EQ(n.NumberDecimals(), 2);
  EXPECT_FALSE(a.FieldGet(5).AsLogical());
  EXPECT_TRUE(a.FieldGet(6).IsMemo());
  EXPECT_EQ(a.FieldGet(6).AsText(), "nota del segundo");
  // Record 1 has a blank memo pointer, which reads as empty text.
  a.GoTo(1);
  EXPECT_EQ(a.FieldGet(6).AsText(), "");
  EXPECT_EQ(a.FieldPos("importe"), 4);
  EXPECT_EQ(a.FieldName(2), "NOMBRE");
  EXPECT_EQ(a.FieldType(4), 'N');
  EXPECT_EQ(a.FieldLen(4), 12);
  EXPECT_EQ(a.FieldDec(4), 2);
  EXPECT_EQ(a.Struct().size(), 6u);
  EXPECT_EQ(a.BlankValue(1).AsText(), std::string(10, ' '));
  EXPECT_TRUE(a.BlankValue(3).AsDate().IsEmpty());
}

TEST_F(DbfTableTest, MemosGoToNewBlocksAndNeverOverwriteTheOldOne) {
  MakeArticles();
  ASSERT_TRUE(Areas().Use(Path("ARTICULO"), false, {.shared = false}));
  WorkArea& a = Areas().Current();
  a.GoTo(2);
  const std::string big(200, 'x');
  ASSERT_TRUE(a.FieldPut(6, Value::Memo(big)));
  a.GoTo(2);
  EXPECT_EQ(a.FieldGet(6).AsText(), big);
  ASSERT_TRUE(a.FieldPut(6, Value::Memo("corta")));
  // Leaving the record and coming back checks that the new block number was kept with record 2.
  a.GoTo(1);
  a.GoTo(2);
  EXPECT_EQ(a.FieldGet(6).AsText(), "corta");
  ASSERT_TRUE(a.Close());
  // 8 blocks of header, 1 for the first memo, 4 for the grown one (208 bytes), 1 for the
  // shortened one: the grown memo at block 9 is left whole (a record written before the crash
  // of a later change still points to it).
  const std::string memo = file_test::ReadAll(Path("ARTICULO.FPT"));
  const auto* bytes = reinterpret_cast<const uint8_t*>(memo.data());
  EXPECT_EQ(ReadBe32(bytes), 14u);
  EXPECT_EQ(memo.size(), 14u * 64);
  // Block 9 starts at byte 576: the length is 4 bytes in and the text 8 bytes in. Both are still
  // those of the 200-character memo, although the record now points to a later block.
  EXPECT_EQ(ReadBe32(bytes + 9 * 64 + 4), 200u);
  EXPECT_EQ(memo.substr(9 * 64 + 8, 200), big);
}

TEST_F(DbfTableTest, FieldRulesPadCutRoundAndReportOverflow) {
  MakeArticles();
  ASSERT_TRUE(Areas().Use(Path("ARTICULO"), false, {.shared = false}));
  WorkArea& a = Areas().Current();
  a.GoTo(1);
  EXPECT_TRUE(a.FieldPut(1, Value("DEMASIADO LARGO")));
  EXPECT_EQ(a.FieldGet(1).AsText(), "DEMASIADO ");
  // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
  // 1.00. The field must round the number as it is written in decimal.
  EXPECT_TRUE(a.FieldPut(4, Value(1.005)));
  EXPECT_DOUBLE_EQ(a.FieldGet(4).AsNumber(), 1.01);
  EXPECT_TRUE(TakeErrors().empty());

  // Too wide: asterisks, as the format writes them, and a data-width error.
  EXPECT_FALSE(a.FieldPut(4, Value(1e12)));
  // 1e12 with two decimals needs 16 characters and the field has 12. Unlike a value of the wrong
  // type, this failed put does change the field.
  EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::DataWidth});
  EXPECT_DOUBLE_EQ(a.FieldGet(4).AsNumber(), 0);  // "************" reads as 0
  // Wrong type: a data-type error and the field unchanged.
  EXPECT_TRUE(a.FieldPut(2, Value("igual")));
  // There is no conversion between types: a number is refused by a character field, text by a date
  // field even when it is eight valid digits, and an empty Value by a logical one.
  EXPECT_FALSE(a.FieldPut(2, Value(5)));
  EXPECT_FALSE(a.FieldPut(3, Value("20240101")));
  EXPECT_FALSE(a.FieldPut(5, Value()));
  EXPECT_EQ(TakeErrors(),
            (std::vector<GenCode>{GenCode::DataType, GenCode::DataType, GenCode::DataType}));
  EXPECT_EQ(a.FieldGet(2).AsText(), "igual" + std::string(15, ' '));
}

TEST_F(DbfTableTest, DatePutsStoreTheEightDigitsOrBlanks) {
  WorkArea& a = MakeClientes();
  ASSERT_TRUE(a.AppendBlank());
  // The order matters: all cases write the same record, so each blank date follows a real one and
  // shows that the old digits are wiped.
  const struct {
    Date date;
    const char* stored;
  } cases[] = {
      {MakeDate(2024, 2, 29), "20240229"},
      {Date(), "        "},  // over the date written before it
      {MakeDate(1, 1, 1), "00010101"},
      {MakeDate(9999, 12, 31), "99991231"},
      {MakeDate(9999, 12, 31) + 1, "        "},  // past the calendar
      {MakeDate(1999, 7, 5), "19990705"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(a.FieldPut(4, Value(c.date)));
    EXPECT_EQ(a.FieldBytes(4), c.stored) << c.stored;
    // A date after 9999-12-31 does not fit in eight digits. It is stored as blanks and reads back
    // empty, with the put still answering true and no error raised.
    EXPECT_EQ(a.FieldGet(4).AsDate(),
              c.date.DayNumber() > MakeDate(9999, 12, 31).DayNumber() ? Date() : c.date);
  }
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(DbfTableTest, OpenFailuresReportTheOsCodeAndLeaveTheAreaEmpty) {
  const std::string path = MakeArticles();
  struct Case {
    std::string path;
    bool shared;
    GenCode code;
    int os_code;
  };
  // HOLDER stays open during the loop; without it the last case would open normally instead of
  // failing with code 32.
  ASSERT_TRUE(Areas().Use(path, true, {.alias = "HOLDER", .shared = false}));
  // The codes are the system's own: 2 for a missing file in a folder that exists, 3 for a missing
  // folder, 32 for a file in use by another opener.
  const Case cases[] = {
      {Path("NOEXISTE.DBF"), true, GenCode::Open, 2},
      {Path("NOHAY/TABLA.DBF"), true, GenCode::Open, 3},
      {path, true, GenCode::Open, 32},  // held exclusively by HOLDER
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Areas().Use(c.path, true, {.shared = c.shared})) << c.path;
    ASSERT_EQ(errors_.size(), 1u) << c.path;
    EXPECT_EQ(errors_[0].gen_code, c.code) << c.path;
    EXPECT_EQ(errors_[0].os_code, c.os_code) << c.path;
    EXPECT_EQ(errors_[0].file_name, DbfPathOf(c.path)) << c.path;
    // A failed open asked for a new area; that area must not count as used.
    EXPECT_FALSE(Areas().Current().Used());
    errors_.clear();
  }
  // Without a handler's substitute the error leaves as an exception.
  SetErrorHandler({});
  // TearDown puts the earlier handler back, so clearing it here does not reach the next test.
  EXPECT_THROW(Areas().Use(Path("NOEXISTE"), true), ErrorException);
}

TEST_F(DbfTableTest, DamagedFilesAreCorruptionErrorsNamingTheFile) {
  const std::string path = MakeArticles();
  const std::string good = file_test::ReadAll(path);
  const size_t header = 32 + 6 * 32 + 1;
  struct Case {
    const char* what;
    std::string bytes;
    const char* detail;
  };
  std::string count_too_big = good;
  // Byte 4 is the low byte of the record count: the header now promises 9 records, 558 bytes,
  // where the file holds 3, 186 bytes.
  count_too_big[4] = 9;
  std::string bad_length = good;
  // Byte 10 is the low byte of the record length, so 62 becomes 7 and no longer equals the sum of
  // the field lengths.
  bad_length[10] = 7;
  std::string garbage(300, '\x47');
  // The cut at 100 bytes keeps the 32-byte table header but falls inside the field descriptions,
  // which end at 225. The garbage is 300 bytes long, so it has to be refused for its contents and
  // not for its size.
  const Case cases[] = {
      {"empty", "", "truncated header"},
      {"truncated header", good.substr(0, 100), "truncated header"},
      {"more records counted than present", count_too_big, "fewer records"},
      {"record length mismatch", bad_length, "does not match"},
      {"garbage", garbage, "not a DBF table"},
  };
  for (const Case& c : cases) {
    // No memo file stands beside ROTA.DBF, though the header of some cases calls for one. The
    // single corruption error shows that the table's own checks come before the memo file is
    // opened.
    folder_.Write("ROTA.DBF", c.bytes);
    EXPECT_FALSE(Areas().Use(Path("ROTA.DBF"), true)) << c.what;
    ASSERT_EQ(errors_.size(), 1u) << c.what;
    EXPECT_EQ(errors_[0].gen_code, GenCode::Corruption) << c.what;
    EXPECT_NE(errors_[0].description.find(c.detail), std::string::npos)
        << c.what << ": " << errors_[0].description;
    EXPECT_EQ(errors_[0].file_name, Path("ROTA.DBF"));
    errors_.clear();
  }
  // A memo pointer past the end of the memo file.
  std::string bad_pointer = good;
  // The memo field is the last 10 bytes of record 3, from byte 401. Block 9999 would start at byte
  // 639936 of a memo file of 576.
  bad_pointer.replace(header + 3 * 62 - 10, 10, "      9999");  // record 3's memo field
  folder_.Write("ARTICULO.DBF", bad_pointer);
  // The open succeeds because pointers are checked only when a memo is read; the error then names
  // the memo file, not the table.
  ASSERT_TRUE(Areas().Use(path, true));
  Areas().Current().GoTo(3);
  EXPECT_EQ(Areas().Current().FieldGet(6).AsText(), "");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].gen_code, GenCode::Corruption);
  EXPECT_EQ(errors_[0].file_name, Path("ARTICULO.FPT"));
  EXPECT_NE(errors_[0].description.find("past the end"), std::string::npos);
}

TEST_F(DbfTableTest, MemoFileFailuresAreRaisedOnceWithTheirKind) {
  const std::string path = MakeArticles();
  const std::string memo = file_test::ReadAll(Path("ARTICULO.FPT"));
  struct Case {
    const char* what;
    bool missing;
    std::string bytes;
    GenCode code;
    int os_code;
  };
  // The block size is at bytes 6 and 7 of the memo header: the cut at 5 bytes ends before it, and
  // the eight zeros cover it. A missing file is an open error with the system's code, a damaged
  // one a corruption error with code 0.
  const Case cases[] = {
      {"missing", true, "", GenCode::Open, 2},
      {"truncated header", false, memo.substr(0, 5), GenCode::Corruption, 0},
      {"block size 0", false, std::string(8, '\0') + memo.substr(8), GenCode::Corruption, 0},
  };
  for (const Case& c : cases) {
    if (c.missing) {
      ASSERT_TRUE(EraseFile(Path("ARTICULO.FPT")));
    } else {
      folder_.Write("ARTICULO.FPT", c.bytes);
    }
    // The table itself is whole, but a table with a memo field does not open without a usable memo
    // file.
    EXPECT_FALSE(Areas().Use(path, true)) << c.what;
    ASSERT_EQ(errors_.size(), 1u) << c.what;
    EXPECT_EQ(errors_[0].gen_code, c.code) << c.what;
    EXPECT_EQ(errors_[0].os_code, c.os_code) << c.what;
    EXPECT_EQ(errors_[0].file_name, Path("ARTICULO.FPT")) << c.what;
    errors_.clear();
  }
}

TEST_F(DbfTableTest, ARecreatedTableLeavesTheOldIndexBehind) {
  const std::string path = MakeArticles();
  ASSERT_TRUE(Areas().Use(path, true, {.shared = false}));
  ASSERT_TRUE(OrderCreate(Areas().Current(), "OLD", "CODIGO", {.descending = true}));
  ASSERT_TRUE(Areas().Current().Close());
  ASSERT_TRUE(FileExists(Path("ARTICULO.cdx")));

  ASSERT_TRUE(DbfTable::Create(path, kArticles));  // the migration's new structure
  // Create removes the index file of the table it replaces, since its keys and record numbers
  // belong to records that are gone.
  EXPECT_FALSE(FileExists(Path("ARTICULO.cdx")));
  ASSERT_TRUE(Areas().Use(path, true, {.shared = false}));
  WorkArea& a = Areas().Current();
  EXPECT_TRUE(OrderList(a).empty());
  // B becomes record 1 and A record 2, so the ascending order gives 2, 1. The old descending
  // order, or no order at all, would give 1, 2.
  for (const char* code : {"B", "A"}) {
    ASSERT_TRUE(a.AppendBlank());
    ASSERT_TRUE(a.FieldPut(1, Value(code)));
  }
  ASSERT_TRUE(OrderCreate(a, "NEW", "CODIGO"));
  ASSERT_EQ(OrderList(a).size(), 1u);
  std::vector<uint32_t> walked;
  // The limit of 5 ends the walk if a broken index led round in circles; the comparison then fails
  // instead of the test hanging.
  for (a.GoTop(); !a.Eof() && walked.size() < 5; a.Skip()) walked.push_back(a.RecNo());
  EXPECT_EQ(walked, (std::vector<uint32_t>{2, 1}));
  ASSERT_TRUE(a.Close());

  // An index file the header does not announce is not opened; one it announces is.
  const std::string indexed = file_test::ReadAll(path);
  ASSERT_EQ(indexed[28] & kDbfFlagStructuralIndex, kDbfFlagStructuralIndex);
  std::string unannounced = indexed;
  unannounced[28] = static_cast<char>(unannounced[28] & ~kDbfFlagStructuralIndex);
  // The index file stays on disk for both rounds and only the header flag differs. The unannounced
  // round goes first, so the second also shows that ignoring the file did not remove it.
  for (const auto& [bytes, tags] : {std::pair{unannounced, 0u}, std::pair{indexed, 1u}}) {
    folder_.Write("ARTICULO.DBF", bytes);
    ASSERT_TRUE(Areas().Use(path, true, {.shared = false}));
    EXPECT_EQ(OrderList(Areas().Current()).size(), tags);
    ASSERT_TRUE(Areas().Current().Close());
  }
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(DbfTableTest, MissingStructuralIndexStillOpens) {
  const std::string path = MakeArticles();
  {
    auto t = DbfTable::Open(path, {});
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->SetStructuralIndexFlag(true));
  }
  // The byte was 0x02 before: setting the index flag adds its bit and keeps the one already there.
  // The table was released at the end of the block above, without a call to Close.
  EXPECT_EQ(file_test::ReadAll(path)[28], '\x03');
  EXPECT_TRUE(Areas().Use(path, true));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(DbfTableTest, CreateRejectsBadStructuresAndLeavesNoFile) {
  // The bad field is the second one and a memo, so a Create that wrote files before checking all
  // the names would leave a table and a memo file behind.
  EXPECT_FALSE(DbfTable::Create(Path("MALA"), {{"BIEN", 'C', 5, 0}, {"1MAL", 'M', 10, 0}}));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].gen_code, GenCode::Create);
  EXPECT_NE(errors_[0].description.find("1MAL"), std::string::npos);
  EXPECT_FALSE(FileExists(Path("MALA.DBF")));
  EXPECT_FALSE(FileExists(Path("MALA.FPT")));
  errors_.clear();
  EXPECT_FALSE(DbfTable::Create(Path("NOHAY/MALA"), {{"BIEN", 'C', 5, 0}}));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].os_code, 3);
}

TEST_F(DbfTableTest, PackRemovesDeletedRecordsAndZapEmpties) {
  MakeArticles();
  ASSERT_TRUE(Areas().Use(Path("ARTICULO"), false, {.shared = false}));
  WorkArea& a = Areas().Current();
  a.GoTo(1);
  ASSERT_TRUE(a.Delete());
  EXPECT_TRUE(a.Deleted());
  ASSERT_TRUE(a.Pack());
  EXPECT_EQ(a.RecCount(), 2u);
  a.GoTop();
  // The old record 2 has moved up to first place, and its memo pointer still leads to its text.
  EXPECT_EQ(a.FieldGet(1).AsText(), "A2        ");
  EXPECT_EQ(a.FieldGet(6).AsText(), "nota del segundo");
  ASSERT_TRUE(a.Zap());
  EXPECT_EQ(a.RecCount(), 0u);
  // An empty table is at its end and at its beginning at once, so loops in either direction stop
  // immediately.
  EXPECT_TRUE(a.Eof());
  EXPECT_TRUE(a.Bof());
  ASSERT_TRUE(a.Close());
  // What is left is the 225-byte header and the end mark; the memo file likewise shrinks to its
  // 512-byte header.
  EXPECT_EQ(file_test::ReadAll(Path("ARTICULO.DBF")).size(), 32u + 6 * 32 + 1 + 1);
  EXPECT_EQ(file_test::ReadAll(Path("ARTICULO.FPT")).size(), 512u);

  // Shared: pack and zap need exclusive use.
  ASSERT_TRUE(Areas().Use(Path("ARTICULO"), false, {.shared = true}));
  EXPECT_FALSE(Areas().Current().Zap());
  EXPECT_EQ(TakeErrors(), std::vector<GenCode>{GenCode::Shared});
}

TEST_F(DbfTableTest, ReadOnlyTablesRefuseWrites) {
  MakeArticles();
  ASSERT_TRUE(Areas().Use(Path("ARTICULO"), false, {.shared = true, .read_only = true}));
  WorkArea& a = Areas().Current();
  // With the record locked, the refusals below can only come from the read-only open and not from
  // a missing lock.
  ASSERT_TRUE(a.RLock());
  EXPECT_FALSE(a.FieldPut(1, Value("X")));
  EXPECT_FALSE(a.AppendBlank());
  EXPECT_EQ(TakeErrors(), (std::vector<GenCode>{GenCode::ReadOnly, GenCode::ReadOnly}));
}

TEST_F(DbfTableTest, ReadsVisualFoxProBinaryFields) {
  // A 0x30 table with I, B, Y and T fields written by hand.
  std::string bytes(32 + 4 * 32 + 1 + 263, '\0');
  auto* p = reinterpret_cast<uint8_t*>(bytes.data());
  p[0] = 0x30;
  // The whole string is the header: 32 + 128 + 1 + 263 = 424 bytes. The record is added after it
  // when the file is written.
  WriteLe16(p + 8, static_cast<uint16_t>(bytes.size()));
  WriteLe16(p + 10, 1 + 4 + 8 + 8 + 8);
  WriteLe32(p + 4, 1);
  const char* names[] = {"ENTERO", "DOBLE", "MONEDA", "MOMENTO"};
  const char types[] = {'I', 'B', 'Y', 'T'};
  const uint8_t lengths[] = {4, 8, 8, 8};
  for (int i = 0; i < 4; ++i) {
    // In each 32-byte description the name is at 0, the type at 11 and the length at 16. The zeros
    // already there end the name. The field's offset in the record is left at zero, so the reader
    // must find it by adding up the lengths.
    std::memcpy(p + 32 + 32 * i, names[i], std::strlen(names[i]));
    p[32 + 32 * i + 11] = static_cast<uint8_t>(types[i]);
    p[32 + 32 * i + 16] = lengths[i];
  }
  p[32 + 4 * 32] = 0x0D;
  std::string record(29, '\0');
  auto* r = reinterpret_cast<uint8_t*>(record.data());
  r[0] = ' ';
  // After the deletion mark the fields start at 1, 5, 13 and 21, by their lengths of 4, 8, 8 and
  // 8.
  WriteLe32(r + 1, static_cast<uint32_t>(-7));
  const double d = 2.5;
  std::memcpy(r + 5, &d, 8);
  // Currency is a 64-bit integer counting ten-thousandths, so 15000 is 1.5. Only the low half is
  // written; the high half stays zero, which is right for a small positive amount.
  WriteLe32(r + 13, 15000);  // 1.5
  // The first four bytes hold the day number and the next four the time of day, left at zero for
  // midnight.
  WriteLe32(r + 21, static_cast<uint32_t>(MakeDate(2024, 3, 5).DayNumber()));
  folder_.Write("VFP.DBF", bytes + record + "\x1A");
  ASSERT_TRUE(Areas().Use(Path("VFP"), true));
  WorkArea& a = Areas().Current();
  EXPECT_EQ(a.FieldGet(1).AsNumber(), -7);
  EXPECT_EQ(a.FieldGet(2).AsNumber(), 2.5);
  EXPECT_EQ(a.FieldGet(3).AsNumber(), 1.5);
  EXPECT_EQ(a.FieldGet(4).AsDate(), MakeDate(2024, 3, 5));
  EXPECT_TRUE(TakeErrors().empty());
}

// The record window of an exclusive table: reads in sequence (forwards and backwards), out of
// sequence (as index orders and seeks read), writes and appends mixed in; every read answers what
// was last written, and after closing the file holds it all.
TEST_F(DbfTableTest, RecordWindowAnswersTheLastWriteInAnyAccessOrder) {
  const std::string path = Path("VENTANA.DBF");
  ASSERT_TRUE(DbfTable::Create(path, {{"CODIGO", 'C', 10, 0}}));
  // At 11 bytes a record this is 1,320,000 bytes, more than the 1 MB window, so the window has to
  // move while the table is filled and again while it is read.
  constexpr uint32_t kRecords = 120000;
  std::vector<std::string> model;  // record bytes by number - 1
  // A blank deletion mark, the tag and the number, padded to the record's 11 bytes. The longest, a
  // tag and six digits, still fits, so resize never cuts a number off.
  auto bytes_of = [](uint32_t n, char tag) {
    std::string s = " " + std::string(1, tag) + std::to_string(n);
    s.resize(11, ' ');
    return s;
  };
  auto as_span = [](const std::string& s) {
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  };
  {
    std::unique_ptr<DbfTable> t = DbfTable::Open(path, {.shared = false});
    ASSERT_TRUE(t);
    // More records than one window holds, read or written (1 MB).
    for (uint32_t n = 1; n <= kRecords; ++n) {
      model.push_back(bytes_of(n, 'a'));
      ASSERT_EQ(t->AppendRecord(as_span(model.back())), n);
    }
    std::vector<uint8_t> record(11);
    // A failed ASSERT in here leaves only the lambda, not the test; the HasFatalFailure check at
    // the end of each round is what stops the run.
    auto check = [&](uint32_t n) {
      ASSERT_TRUE(t->ReadRecord(n, record)) << n;
      ASSERT_EQ(std::string(record.begin(), record.end()), model[n - 1]) << n;
    };
    // The fixed seed gives the same sequence of operations each time, so a failure can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
      const uint32_t n = 1 + random() % kRecords;
      switch (random() % 5) {
        case 0:  // a run forwards
          for (uint32_t r = n; r <= std::min<uint32_t>(kRecords, n + 50); ++r) check(r);
          break;
        case 1:  // a run backwards
          // The numbers are unsigned, so r + 50 > n is used instead of n - 50, which would wrap
          // around for a small n. With n = 10 the run ends at record 1, when r reaches 0.
          for (uint32_t r = n; r >= 1 && r + 50 > n; --r) check(r);
          break;
        case 2:  // out of sequence
          check(n);
          break;
        case 3:  // a write, then a read of it, of the records after it and of the one before
          // Tags run from b to u, apart from the a of the first fill and the z of the appends, so
          // a stale copy of the record shows up in the comparison.
          model[n - 1] = bytes_of(n, static_cast<char>('b' + round % 20));
          ASSERT_TRUE(t->WriteRecord(n, as_span(model[n - 1])));
          check(n);
          for (uint32_t r = n + 1; r <= std::min<size_t>(model.size(), n + 20); ++r) check(r);
          if (n > 1) check(n - 1);
          break;
        default:  // an append after reads elsewhere
          // The model grows first, so its new size is the number the table must give to the
          // appended record.
          model.push_back(bytes_of(static_cast<uint32_t>(model.size() + 1), 'z'));
          ASSERT_EQ(t->AppendRecord(as_span(model.back())), model.size());
          check(n);
          check(static_cast<uint32_t>(model.size()));
          break;
      }
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(t->Close());
  }
  // A second DbfTable reads the file after the first has closed it, so what it finds was really
  // written out and does not come from the first one's window.
  std::unique_ptr<DbfTable> t = DbfTable::Open(path, {.shared = true, .read_only = true});
  ASSERT_TRUE(t);
  ASSERT_EQ(t->RecordCount(), model.size());
  std::vector<uint8_t> record(11);
  for (uint32_t n = 1; n <= model.size(); ++n) {
    ASSERT_TRUE(t->ReadRecord(n, record));
    ASSERT_EQ(std::string(record.begin(), record.end()), model[n - 1]) << n;
  }
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace xb::table_test
