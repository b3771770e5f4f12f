/*
 * Writes and reads back small DBF tables through the same xbase layer the tests exercise. Each
 * helper holds its table in an Opened for one call, so the file is closed again before the update
 * under test opens it. The two row readers, Column and Rows, switch off the index order first, so
 * the results do not depend on the tags a table has.
 */
#include "small_tables.h"

#include <gtest/gtest.h>

#include "xbase/cdx_orders.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace revision::testing {
namespace {

// Opens the table exclusively in a new area for a scope; closes it after.
class Opened {
 public:
  // Use makes the new area the current one. Its address is kept and the former area selected
  // again, so the caller's selection is unchanged while the table is reached through area_.
  explicit Opened(const std::string& path) {
    const int previous = xb::Areas().CurrentArea();
    EXPECT_TRUE(xb::Areas().Use(path, true, {.shared = false})) << path;
    area_ = &xb::Areas().Current();
    xb::Areas().Select(previous);
  }
  ~Opened() { area_->Close(); }
  xb::WorkArea& operator*() { return *area_; }
  xb::WorkArea* operator->() { return area_; }

 private:
  xb::WorkArea* area_;
};

}  // namespace

// An ASSERT leaves this function only: the failure is recorded, but the calling test runs on.
void WriteTable(const std::string& path, const std::vector<xb::DbfFieldSpec>& fields,
                const std::vector<Row>& rows, const std::vector<Tag>& tags) {
  // The path must end in a four-character extension, which is cut: "PedProT.dbf" also gives
  // "PedProT.cdx". An index left from an earlier table would not fit the new rows.
  for (std::string_view extension : {".dbf", ".cdx", ".fpt"}) {
    const std::string file = path.substr(0, path.size() - 4) + std::string(extension);
    if (xb::FileExists(file)) {
      ASSERT_TRUE(xb::EraseFile(file)) << file;
    }
  }
  ASSERT_TRUE(xb::DbfTable::Create(path, fields)) << path;
  Opened table(path);
  for (const Row& row : rows) {
    ASSERT_TRUE(table->AppendBlank());
    // Fields the row does not name stay blank, which is how tests give empty dates and codes.
    for (const auto& [name, value] : row) {
      const int pos = table->FieldPos(name);
      ASSERT_GT(pos, 0) << name;
      ASSERT_TRUE(table->FieldPut(pos, value)) << name;
    }
  }
  for (const Tag& tag : tags) ASSERT_TRUE(xb::OrderCreate(*table, tag.name, tag.key)) << tag.name;
  table->Flush();
}

void DeleteRecord(const std::string& path, uint32_t recno) {
  Opened table(path);
  table->GoTo(recno);
  ASSERT_TRUE(table->Delete());
  table->Flush();
}

std::vector<xb::Value> Column(const std::string& path, const std::string& field) {
  std::vector<xb::Value> values;
  Opened table(path);
  xb::OrderSetFocus(*table, 0);
  const int pos = table->FieldPos(field);
  EXPECT_GT(pos, 0) << field;
  for (table->GoTop(); !table->Eof(); table->Skip()) {
    if (!table->Deleted()) values.push_back(table->FieldGet(pos));
  }
  return values;
}

int Rows(const std::string& path) {
  int rows = 0;
  Opened table(path);
  xb::OrderSetFocus(*table, 0);
  for (table->GoTop(); !table->Eof(); table->Skip()) rows += table->Deleted() ? 0 : 1;
  return rows;
}

// Counts marked records too, so a test can tell a row that is gone from one merely marked deleted.
uint32_t AllRecords(const std::string& path) {
  Opened table(path);
  return table->RecCount();
}

std::vector<std::pair<std::string, bool>> Tags(const std::string& path) {
  std::vector<std::pair<std::string, bool>> tags;
  Opened table(path);
  for (const xb::OrderInfo& info : xb::OrderList(*table)) {
    tags.emplace_back(info.name, info.descending);
  }
  return tags;
}

}  // namespace revision::testing
