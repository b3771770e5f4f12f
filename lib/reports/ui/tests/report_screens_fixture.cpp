/*
 * Prepares what the report screens are tested against: a visible main window and tables filled
 * from rows written in the test. A dictionary table takes its fields and tags from the
 * dictionary's format and then goes the same way as a free table: created, opened exclusively,
 * filled, indexed and left open. The checks inside are fatal only for the helper itself, so after
 * a failure the calling test still goes on.
 */
#include "report_screens_test_support.h"

#include <windows.h>

#include "base/table_access.h"
#include "kit/testing/pump.h"
#include "reports/dictionary_tables.h"
#include "xbase/cdx_orders.h"

namespace reports_ui::testing {

// Messages are pumped after showing, so the frame has handled its first ones before a test opens
// children in it. A missing object and a missing window both give nullptr.
std::shared_ptr<desktop::TMdiFrame> ReportScreensTest::NewMainFrame() {
  auto frame = desktop::TMdiFrame::New({.nTop = 0,
                                        .nLeft = 0,
                                        .nBottom = 599,
                                        .nRight = 799,
                                        .cTitle = "Principal",
                                        .lPixel = true});
  if (!frame || frame->hWnd == nullptr) return nullptr;
  ShowWindow(frame->hWnd, SW_SHOWNORMAL);
  kit::testing::Pump();
  return frame;
}

// Rows go in before the tags are created, so each index is built over complete records. The new
// table is the current area once opened, which is where the reference comes from.
void ReportScreensTest::OpenTable(const std::string& alias,
                                  const std::vector<xb::DbfFieldSpec>& fields,
                                  const std::vector<Row>& rows, const Tags& tags) const {
  const std::string path = folder_ / (alias + ".dbf");
  ASSERT_TRUE(xb::DbfTable::Create(path, fields)) << path;
  ASSERT_TRUE(base::LNETUSE(path, {.exclusive = true, .alias = alias})) << path;
  xb::WorkArea& area = xb::Areas().Current();
  for (const Row& row : rows) {
    ASSERT_TRUE(area.AppendBlank());
    for (const auto& [name, value] : row) {
      const int pos = area.FieldPos(name);
      // Position 0 means that the table has no such field, which catches a misspelt name in a
      // test's rows.
      ASSERT_NE(pos, 0) << name;
      ASSERT_TRUE(area.FieldPut(pos, value)) << name;
    }
  }
  for (const auto& [name, key] : tags) ASSERT_TRUE(xb::OrderCreate(area, name, key)) << name;
  // Selects the first tag, so GoTop lands on the first record in key order; without tags it is the
  // first record stored.
  if (!tags.empty()) xb::OrderSetFocus(area, 1);
  area.GoTop();
}

// A name the dictionary does not know fails here, before a file is made.
void ReportScreensTest::OpenDictionaryTable(const std::string& name,
                                            const std::vector<Row>& rows) const {
  const reports::DictTable* format = reports::FindDictionaryTable(name);
  ASSERT_NE(format, nullptr) << name;
  Tags tags;
  for (const reports::DictTag& tag : format->tags) tags.emplace_back(tag.name, tag.key);
  OpenTable(name, format->fields, rows, tags);
}

}  // namespace reports_ui::testing
