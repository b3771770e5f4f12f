// A tag that holds records past the table's end (its keys written before the records they name,
// by a process killed between them; the table's header and file agree on the count) is found
// when the table opens: rebuilt in place when the table is open exclusively, read from a
// temporary rebuild when it is open read-only (its files untouched), and refused with a clear
// error when it is open shared and writable. No move reads a record that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cdx_records_on_disk.h"
#include "dbf_table_test_support.h"
#include "xbase/cdx_orders.h"

namespace xb::table_test {
namespace {

constexpr uint32_t kWritten = 30;  // records the tags were made for
constexpr uint32_t kKept = 28;     // records the table holds

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CdxPastEndTest : public TableTest {
 protected:
  std::string table() const { return Path("CLAVES.DBF"); }
  std::string index() const { return Path("CLAVES.CDX"); }

  // CLAVES {ID N4, NAME C10}: 30 records and the tags NAME (UPPER(NAME)) and ID, then the table
  // cut to its first 28 records, the header counting them: the tags hold records 29 and 30.
  void MakeIndexAhead() {
    ASSERT_TRUE(DbfTable::Create(table(), {{"ID", 'N', 4, 0}, {"NAME", 'C', 10, 0}}));
    ASSERT_TRUE(Areas().Use(table(), true, {.shared = false}));
    WorkArea& a = Areas().Current();
    for (uint32_t id = 1; id <= kWritten; ++id) {
      ASSERT_TRUE(a.AppendBlank());
      ASSERT_TRUE(a.FieldPut(1, Value(static_cast<double>(id))));
      // Records 29 and 30 sort first and last in NAME, so that a walk meets them at once.
      ASSERT_TRUE(a.FieldPut(2, Value(id == 29 ? std::string("aaa") : "n" + std::to_string(id))));
    }
    ASSERT_TRUE(OrderCreate(a, "NAME", "UPPER(NAME)"));
    ASSERT_TRUE(OrderCreate(a, "ID", "ID"));
    ASSERT_TRUE(a.Close());
    std::string dbf = FileBytes(table());
    const size_t header = static_cast<uint8_t>(dbf[8]) | static_cast<uint8_t>(dbf[9]) << 8;
    const size_t length = static_cast<uint8_t>(dbf[10]) | static_cast<uint8_t>(dbf[11]) << 8;
    dbf.resize(header + kKept * length);
    dbf.push_back('\x1A');
    dbf[4] = static_cast<char>(kKept);
    std::ofstream(table(), std::ios::binary | std::ios::trunc) << dbf;
    std::vector<uint32_t> past = RecordsPastTheEnd(index(), kKept);
    std::sort(past.begin(), past.end());
    ASSERT_EQ(past, (std::vector<uint32_t>{29, 29, 30, 30}));
    ASSERT_TRUE(TakeErrors().empty());
  }

  // The records of the order in its sequence.
  static std::vector<uint32_t> Walk(WorkArea& a) {
    std::vector<uint32_t> seen;
    for (a.GoTop(); !a.Eof() && seen.size() <= 2 * kWritten; a.Skip()) seen.push_back(a.RecNo());
    return seen;
  }
};

TEST_F(CdxPastEndTest, TheOpenFindsTheTagsAndMendsThemAsItsModeAllows) {
  struct Case {
    const char* name;
    UseOptions options;
    const char* note;  // what OrderDamaged says was done ("": nothing, the tag refused)
  };
  const Case cases[] = {
      {"exclusive", {.shared = false}, "rebuilt"},
      {"read-only", {.shared = false, .read_only = true}, "read from a temporary rebuild"},
  };
  std::vector<uint32_t> kept(kKept);
  for (uint32_t i = 0; i < kKept; ++i) kept[i] = i + 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeIndexAhead();
    const std::string dbf_before = FileBytes(table());
    const std::string cdx_before = FileBytes(index());
    ASSERT_TRUE(Areas().Use(table(), true, c.options));
    WorkArea& a = Areas().Current();
    const std::vector<OrderInfo> damaged = OrderDamaged(a);
    ASSERT_EQ(damaged.size(), 2u);
    for (const OrderInfo& tag : damaged) {
      EXPECT_NE(tag.fault.find("record 29 is past the end of the table (28 records)"),
                std::string::npos)
          << tag.name << ": " << tag.fault;
      EXPECT_NE(tag.fault.find(c.note), std::string::npos) << tag.name << ": " << tag.fault;
    }
    for (const char* tag : {"NAME", "ID"}) {
      ASSERT_TRUE(OrderSetFocus(a, tag)) << tag;
      std::vector<uint32_t> walked = Walk(a);
      std::sort(walked.begin(), walked.end());
      EXPECT_EQ(walked, kept) << tag;
    }
    ASSERT_TRUE(OrderSetFocus(a, "NAME"));
    EXPECT_FALSE(a.Seek(Value("AAA"))) << "the key of record 29 went with the rebuild";
    if (!c.options.read_only) {
      // A new record takes number 29: the tag holds it once, under its own key.
      ASSERT_TRUE(a.AppendBlank());
      ASSERT_TRUE(a.FieldPut(2, Value("zzz")));
      ASSERT_TRUE(a.Flush());
      EXPECT_EQ(Walk(a).size(), kKept + 1);
      EXPECT_FALSE(a.Seek(Value("AAA")));
      EXPECT_TRUE(a.Seek(Value("ZZZ")));
      EXPECT_EQ(a.RecNo(), 29u);
    }
    ASSERT_TRUE(a.Close());
    EXPECT_TRUE(TakeErrors().empty());
    if (c.options.read_only) {
      EXPECT_EQ(FileBytes(table()), dbf_before);
      EXPECT_EQ(FileBytes(index()), cdx_before);
    } else {
      EXPECT_TRUE(RecordsPastTheEnd(index(), kKept + 1).empty());
      ASSERT_TRUE(Areas().Use(table(), true, c.options));
      EXPECT_TRUE(OrderDamaged(Areas().Current()).empty());
      ASSERT_TRUE(Areas().Current().Close());
    }
  }
}

// Open shared and writable the tag cannot be mended: a move that meets a record past the end
// refuses the tag with a corruption error naming it, instead of reading a record that is not
// there; the table still reads in natural order.
TEST_F(CdxPastEndTest, SharedAndWritableTheTagIsRefusedWithAClearError) {
  MakeIndexAhead();
  ASSERT_TRUE(Areas().Use(table(), true, {.shared = true}));
  WorkArea& a = Areas().Current();
  ASSERT_TRUE(OrderSetFocus(a, "NAME"));
  a.GoTop();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].gen_code, GenCode::Corruption);
  EXPECT_NE(errors_[0].description.find("tag NAME"), std::string::npos) << errors_[0].description;
  EXPECT_NE(errors_[0].description.find("past the end"), std::string::npos)
      << errors_[0].description;
  errors_.clear();
  EXPECT_EQ(OrderNumber(a), 0);
  EXPECT_EQ(Walk(a).size(), kKept);
  ASSERT_TRUE(a.Close());
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace xb::table_test
