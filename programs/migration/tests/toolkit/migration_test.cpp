#include "migration_test.h"

#include "migration/cut_values.h"
#include "migration/index_data.h"
#include "migration/origin_tables.h"
#include "xbase/area_guard.h"
#include "xbase/file_services.h"
#include "xbase/settings.h"
#include "xbase/text_functions.h"

namespace migration::testing {

MigrationTest::MigrationTest() {
  ResetState();
  ClearSkippedSteps();
  ForgetCutValues();
  SetProgressSink(&sink_);
  previous_deleted_ = xb::settings::SetDeleted(true);
  folders_ = {folder_ / "DBF01", folder_ / "ORIGEN", folder_ / "DBF"};
  for (const std::string* folder : {&folders_.destination, &folders_.origin, &folders_.templates}) {
    EXPECT_TRUE(xb::MakeFolder(*folder));
  }
}

MigrationTest::~MigrationTest() {
  SetProgressSink(nullptr);
  xb::settings::SetDeleted(previous_deleted_);
  ClearSkippedSteps();
  ForgetCutValues();
  ResetState();
}

void MigrationTest::Make(const std::string& path, const std::vector<xb::DbfFieldSpec>& fields,
                         const std::vector<std::vector<xb::Value>>& rows) {
  ASSERT_TRUE(xb::DbfTable::Create(path, fields)) << path;
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  ASSERT_TRUE(area.Use(path, {.alias = "MAKING", .shared = false}));
  for (const auto& row : rows) {
    ASSERT_TRUE(area.AppendBlank());
    for (size_t i = 0; i < row.size(); ++i) {
      if (!row[i].IsNil()) {
        ASSERT_TRUE(area.FieldPut(static_cast<int>(i) + 1, row[i]));
      }
    }
  }
  ASSERT_TRUE(area.Close());
}

void MigrationTest::DeleteRecord(const std::string& path, uint32_t recno) {
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  ASSERT_TRUE(area.Use(path, {.alias = "DELETING", .shared = false}));
  area.GoTo(recno);
  ASSERT_TRUE(area.Delete());
  ASSERT_TRUE(area.Close());
}

std::vector<xb::Value> MigrationTest::Column(const std::string& path, std::string_view field,
                                             Rows rows) {
  std::vector<xb::Value> values;
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  EXPECT_TRUE(area.Use(path, {.alias = "READING", .shared = true, .read_only = true})) << path;
  if (!area.Used()) return values;
  const int pos = area.FieldPos(field);
  EXPECT_NE(pos, 0) << field;
  const uint32_t count = area.RecCount();
  for (uint32_t recno = 1; recno <= count && pos != 0; ++recno) {
    area.GoTo(recno);
    if (rows == Rows::kLive && area.Deleted()) continue;
    const xb::Value value = area.FieldGet(pos);
    values.push_back(value.IsText() ? xb::Value(xb::RTrim(value.AsText())) : value);
  }
  area.Close();
  return values;
}

std::vector<std::string> MigrationTest::Texts(const std::string& path, std::string_view field,
                                              Rows rows) {
  std::vector<std::string> texts;
  for (const xb::Value& value : Column(path, field, rows)) texts.emplace_back(value.TextOr());
  return texts;
}

std::vector<double> MigrationTest::Numbers(const std::string& path, std::string_view field,
                                           Rows rows) {
  std::vector<double> numbers;
  for (const xb::Value& value : Column(path, field, rows)) numbers.push_back(value.NumberOr(-1));
  return numbers;
}

std::vector<xb::OrderInfo> MigrationTest::Tags(const std::string& path) {
  xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
  EXPECT_TRUE(area.Use(path, {.alias = "TAGS", .shared = true, .read_only = true})) << path;
  if (!area.Used()) return {};
  std::vector<xb::OrderInfo> tags = xb::OrderList(area);
  area.Close();
  return tags;
}

void MigrationTest::Open(const std::string& alias, const std::vector<xb::DbfFieldSpec>& fields,
                         const std::vector<std::vector<xb::Value>>& rows,
                         const std::vector<TagSpec>& tags) {
  Make(Dest(alias + ".dbf"), fields, rows);
  ASSERT_TRUE(OpenDestination(Dest(alias + ".dbf"), alias));
  ASSERT_TRUE(CreateTags(xb::Areas().Current(), tags));
  if (!tags.empty()) xb::OrderSetFocus(xb::Areas().Current(), 1);
  xb::Areas().Current().GoTop();
}

xb::WorkArea& MigrationTest::Area(std::string_view alias) { return *xb::AreaOf(alias); }

std::string MigrationTest::Bytes(const std::string& path) {
  std::string bytes;
  return xb::ReadWholeFile(path, &bytes) ? bytes : std::string();
}

}  // namespace migration::testing
