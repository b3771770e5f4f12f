// Copying a record between work areas: the planned copy (bytes where they read back as they are)
// gives the same records, memo files, answers and errors as the copy of every field as a value,
// on fields of every pair of kinds and on bytes no format would write.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dbf_table_test_support.h"

namespace xb::table_test {
namespace {

// The origin's fields; each row below gives their bytes (memos: their text).
const std::vector<DbfFieldSpec> kOriginFields = {
    {"CSAME", 'C', 10, 0}, {"CWIDE", 'C', 4, 0},  {"CNARR", 'C', 8, 0},   {"NSAME", 'N', 8, 2},
    {"NWIDE", 'N', 5, 1},  {"NNARR", 'N', 10, 2}, {"NTOF", 'N', 6, 2},    {"NBIG", 'N', 20, 2},
    {"DSAME", 'D', 8, 0},  {"LSAME", 'L', 1, 0},  {"NTOC", 'N', 6, 2},    {"CTON", 'C', 6, 0},
    {"DTOC", 'D', 8, 0},   {"CTOD", 'C', 8, 0},   {"LTON", 'L', 1, 0},    {"MSAME", 'M', 10, 0},
    {"CTOM", 'C', 10, 0},  {"MTOC", 'M', 10, 0},  {"ONLYFROM", 'C', 3, 0}};

// The copy's fields: other order, widths and types, and a field the origin lacks.
const std::vector<DbfFieldSpec> kCopyFields = {
    {"NSAME", 'N', 8, 2}, {"CSAME", 'C', 10, 0}, {"ONLYTO", 'N', 4, 0}, {"CWIDE", 'C', 8, 0},
    {"CNARR", 'C', 3, 0}, {"NWIDE", 'N', 10, 3}, {"NTOF", 'F', 6, 2},   {"NBIG", 'N', 20, 2},
    {"LSAME", 'L', 1, 0}, {"DSAME", 'D', 8, 0},  {"NTOC", 'C', 6, 0},   {"CTON", 'N', 6, 2},
    {"DTOC", 'C', 8, 0},  {"CTOD", 'D', 8, 0},   {"LTON", 'N', 3, 0},   {"MSAME", 'M', 10, 0},
    {"CTOM", 'M', 10, 0}, {"MTOC", 'C', 12, 0},  {"NNARR", 'N', 4, 0}};

struct OriginRow {
  std::vector<std::string> cells;  // one per origin field, in its order
  bool deleted = false;
};

const std::string kNuls(20, '\0');

const std::vector<OriginRow> kRows = {
    // What a format writes.
    {{"abcdefghij", "wxyz", "ABCDEFGH", "    1.50", "  2.5", "     12.00", "  3.25",
      "   123456789012.34", "20240229", "T", "  7.25", "  8.50", "20230115", "20230115", "T",
      "memo uno", "texto", "nota", "xyz"}},
    // What no format writes: leading zeros, left-aligned, signed zero, too many digits for a
    // double, days that do not exist, odd logicals, text that is not a number.
    {{"\xe1\xe9\xed\xf3\xfa\xf1 \x80 ", std::string("a\0b", 3),
      "\xd1"
      "1234567",
      "   01.50", "1.5  ", "  -0.00   ", " +3.25", "12345678901234567.89", "20230229", "y",
      "12.5x ", "abc   ", "2024 1 1", "20241301", "n", "", "", "", "abc"}},
    // Blanks everywhere, on a deleted record.
    {{"", "", "", "", "", "", "", "", "", " ", "", "", "", "", " ", "", "", "", ""}, true},
    // NUL bytes everywhere.
    {{kNuls, kNuls, kNuls, kNuls, kNuls, kNuls, kNuls, kNuls, kNuls, kNuls, kNuls, kNuls, kNuls,
      kNuls, kNuls, "", "", "", kNuls}},
    // Negative numbers, a zero day, a question mark, asterisks of an overflowed number.
    {{"-", "1", "12", "   -0.05", " -9.9", "   -123.45", "******", "                -0.50",
      "00000000", "?", " -0.50", "-12.34", "        ", "        ", "F", "m", "0123456789", "x", ""},
     true},
    // A number too wide for the copy's field: the copy stops there with the width error.
    {{"x", "y", "z", "    0.00", "  0.0", "  12345.00", "  0.00", "                0.00",
      "19991231", "t", "  0.00", "  0.00", "19991231", "19991231", "f", "", "", "", ""}},
};

bool IsMemo(const DbfFieldSpec& f) { return f.type == 'M'; }

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WorkAreaCopyTest : public TableTest {
 protected:
  // The origin table holding the rows, their bytes written as they are.
  std::string MakeOrigin() {
    const std::string path = Path("ORIGEN.DBF");
    EXPECT_TRUE(DbfTable::Create(path, kOriginFields));
    EXPECT_TRUE(Areas().Use(path, true, {.alias = "MAKE", .shared = false}));
    WorkArea& a = Areas().Current();
    for (const OriginRow& row : kRows) {
      EXPECT_TRUE(a.AppendBlank());
      for (size_t i = 0; i < kOriginFields.size(); ++i) {
        if (IsMemo(kOriginFields[i]) && !row.cells[i].empty()) {
          EXPECT_TRUE(a.FieldPut(static_cast<int>(i) + 1, Value::Memo(row.cells[i])));
        }
      }
      EXPECT_TRUE(a.Flush());
      std::vector<uint8_t> bytes(a.table()->RecordLength());
      EXPECT_TRUE(a.table()->ReadRecord(a.RecNo(), bytes));
      bytes[0] = row.deleted ? '*' : ' ';
      for (size_t i = 0; i < kOriginFields.size(); ++i) {
        if (IsMemo(kOriginFields[i])) continue;
        const DbfField& f = a.table()->Field(i);
        std::string cell = row.cells[i];
        cell.resize(f.length, ' ');
        std::copy(cell.begin(), cell.end(), bytes.begin() + f.offset);
      }
      EXPECT_TRUE(a.table()->WriteRecord(a.RecNo(), bytes));
    }
    EXPECT_TRUE(a.Close());
    return path;
  }

  // Each origin record copied by both ways into two tables of the copy's fields (from the
  // origin's current area); the answers and errors of both must agree at every record.
  void CopyEveryRecord(WorkArea& origin, WorkArea& planned, WorkArea& by_value, bool by_name,
                       std::vector<bool>* answers) {
    for (origin.GoTop(); !origin.Eof(); origin.Skip()) {
      SCOPED_TRACE("record " + std::to_string(origin.RecNo()));
      ASSERT_TRUE(planned.AppendBlank());
      const bool planned_answer = planned.CopyRecordFrom(origin, by_name);
      const std::vector<GenCode> planned_errors = TakeErrors();
      ASSERT_TRUE(by_value.AppendBlank());
      const bool by_value_answer = by_value.CopyRecordFieldByField(origin, by_name);
      EXPECT_EQ(planned_answer, by_value_answer);
      EXPECT_EQ(planned_errors, TakeErrors());
      answers->push_back(planned_answer);
    }
    EXPECT_TRUE(planned.Flush());
    EXPECT_TRUE(by_value.Flush());
  }

  // Every record's bytes.
  static std::vector<std::vector<uint8_t>> Records(WorkArea& a) {
    std::vector<std::vector<uint8_t>> records;
    for (uint32_t r = 1; r <= a.RecCount(); ++r) {
      std::vector<uint8_t> bytes(a.table()->RecordLength());
      EXPECT_TRUE(a.table()->ReadRecord(r, bytes));
      records.push_back(bytes);
    }
    return records;
  }
};

TEST_F(WorkAreaCopyTest, PlannedCopyGivesWhatTheCopyOfEveryValueGives) {
  const std::string origin_path = MakeOrigin();
  for (const bool by_name : {true, false}) {
    SCOPED_TRACE(by_name ? "by name" : "by position");
    const std::string planned_path = Path(by_name ? "PLANN.DBF" : "PLANP.DBF");
    const std::string by_value_path = Path(by_name ? "VALUEN.DBF" : "VALUEP.DBF");
    ASSERT_TRUE(DbfTable::Create(planned_path, kCopyFields));
    ASSERT_TRUE(DbfTable::Create(by_value_path, kCopyFields));
    ASSERT_TRUE(Areas().Use(origin_path, true, {.alias = "ORIGEN", .shared = false}));
    WorkArea& origin = Areas().Current();
    ASSERT_TRUE(Areas().Use(planned_path, true, {.alias = "PLANNED", .shared = false}));
    WorkArea& planned = Areas().Current();
    ASSERT_TRUE(Areas().Use(by_value_path, true, {.alias = "BYVALUE", .shared = false}));
    WorkArea& by_value = Areas().Current();

    std::vector<bool> answers;
    CopyEveryRecord(origin, planned, by_value, by_name, &answers);
    // The too-wide number stops the last record's copy by name; by position it falls on a text.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, true, !by_name}));
    EXPECT_EQ(Records(planned), Records(by_value));
    for (int pos = 1; pos <= planned.FCount(); ++pos) {
      if (planned.FieldType(pos) != 'M') continue;
      for (uint32_t r = 1; r <= planned.RecCount(); ++r) {
        planned.GoTo(r);
        by_value.GoTo(r);
        EXPECT_EQ(planned.FieldGet(pos).AsText(), by_value.FieldGet(pos).AsText())
            << pos << " " << r;
      }
    }

    // A first record that shows the copy did work: texts cut and padded, a number widened, a
    // memo from a text, a day.
    planned.GoTo(1);
    if (by_name) {
      EXPECT_EQ(planned.FieldGet(4).AsText(), "wxyz    ");
      EXPECT_EQ(planned.FieldGet(5).AsText(), "ABC");
      EXPECT_DOUBLE_EQ(planned.FieldGet(6).AsNumber(), 2.5);
      EXPECT_EQ(planned.FieldGet(17).AsText(), "texto     ");
      EXPECT_EQ(planned.FieldGet(14).AsDate(), MakeDate(2023, 1, 15));
    }
    ASSERT_TRUE(origin.Close());
    ASSERT_TRUE(planned.Close());
    ASSERT_TRUE(by_value.Close());
    EXPECT_EQ(FileBytes(Path(by_name ? "PLANN.FPT" : "PLANP.FPT")),
              FileBytes(Path(by_name ? "VALUEN.FPT" : "VALUEP.FPT")));
  }
}

TEST_F(WorkAreaCopyTest, PlanFollowsTheTablesOpenInTheAreas) {
  const std::string origin_path = MakeOrigin();
  ASSERT_TRUE(DbfTable::Create(Path("OTRA.DBF"), {{"CSAME", 'N', 10, 0}, {"NSAME", 'C', 8, 0}}));
  ASSERT_TRUE(Areas().Use(Path("OTRA.DBF"), true, {.alias = "OTRA", .shared = false}));
  ASSERT_TRUE(Areas().Current().AppendBlank());
  ASSERT_TRUE(Areas().Current().FieldPut(1, Value(42)));
  ASSERT_TRUE(Areas().Current().FieldPut(2, Value("  -7.5")));
  ASSERT_TRUE(Areas().Current().Close());
  ASSERT_TRUE(DbfTable::Create(Path("COPIA.DBF"), kCopyFields));
  ASSERT_TRUE(DbfTable::Create(Path("REFER.DBF"), kCopyFields));

  ASSERT_TRUE(Areas().Use(origin_path, true, {.alias = "ORIGEN", .shared = false}));
  WorkArea& origin = Areas().Current();
  ASSERT_TRUE(Areas().Use(Path("COPIA.DBF"), true, {.alias = "COPIA", .shared = false}));
  WorkArea& planned = Areas().Current();
  ASSERT_TRUE(Areas().Use(Path("REFER.DBF"), true, {.alias = "REFER", .shared = false}));
  WorkArea& by_value = Areas().Current();
  ASSERT_TRUE(planned.AppendBlank());
  ASSERT_TRUE(planned.CopyRecordFrom(origin, true));

  // Another table in the origin's area, under the same alias: its own fields are copied.
  const int area = origin.number();
  ASSERT_TRUE(origin.Use(Path("OTRA.DBF"), {.alias = "ORIGEN", .shared = false}));
  ASSERT_EQ(Areas().Area(area).FCount(), 2);
  std::vector<bool> answers;
  CopyEveryRecord(origin, planned, by_value, true, &answers);
  EXPECT_EQ(answers, std::vector<bool>{true});
  planned.GoTo(2);
  EXPECT_DOUBLE_EQ(planned.FieldGet(1).AsNumber(), -7.5);
  EXPECT_EQ(planned.FieldGet(2).AsText(), "        42");
  EXPECT_EQ(Records(planned)[1], Records(by_value)[0]);
  EXPECT_TRUE(TakeErrors().empty());
}

// Blank numbers (fields never written) of every width and decimals the same in both tables: the
// planned copy writes the zero the copy of their value writes, in each field's format.
TEST_F(WorkAreaCopyTest, BlankNumbersCopyAsTheirValue) {
  const std::vector<DbfFieldSpec> fields = {{"NONE", 'N', 1, 0},  {"NJUST", 'N', 3, 1},
                                            {"NTWO", 'N', 4, 2},  {"NWIDE", 'N', 12, 3},
                                            {"FLOAT", 'F', 8, 2}, {"NLAST", 'N', 2, 0}};
  for (const std::string name : {"BLANCOS.DBF", "PLAN.DBF", "VALOR.DBF"}) {
    ASSERT_TRUE(DbfTable::Create(Path(name), fields));
  }
  ASSERT_TRUE(Areas().Use(Path("BLANCOS.DBF"), true, {.alias = "BLANCOS", .shared = false}));
  WorkArea& origin = Areas().Current();
  ASSERT_TRUE(origin.AppendBlank());
  ASSERT_TRUE(origin.Flush());
  ASSERT_EQ(origin.FieldBytes(4), std::string(12, ' '));
  ASSERT_TRUE(Areas().Use(Path("PLAN.DBF"), true, {.alias = "PLAN", .shared = false}));
  WorkArea& planned = Areas().Current();
  ASSERT_TRUE(Areas().Use(Path("VALOR.DBF"), true, {.alias = "VALOR", .shared = false}));
  WorkArea& by_value = Areas().Current();
  std::vector<bool> answers;
  CopyEveryRecord(origin, planned, by_value, true, &answers);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(Records(planned), Records(by_value));
  planned.GoTo(1);
  const std::vector<std::string> zeros = {"0", "0.0", "0.00", "       0.000", "    0.00", " 0"};
  for (size_t i = 0; i < zeros.size(); ++i) {
    EXPECT_EQ(planned.FieldBytes(static_cast<int>(i) + 1), zeros[i]) << fields[i].name;
  }
}

}  // namespace
}  // namespace xb::table_test
