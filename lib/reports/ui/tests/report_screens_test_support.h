// The fixture of the report screens' tests: the base's fixture (scratch folder, recorded boxes,
// work areas closed at the end), tables built by code and left open under an alias, a watchdog
// over every modal loop, and every window a test left ended.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/testing/base_test.h"
#include "desktop/mdi_frame.h"
#include "kit/testing/dialog_steps.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "window/testing/windows_test.h"

namespace reports_ui::testing {

using Row = std::vector<std::pair<std::string, xb::Value>>;
using Tags = std::vector<std::pair<std::string, std::string>>;

class ReportScreensTest : public base::testing::BaseTest {
 protected:
  ~ReportScreensTest() override { window::testing::DestroyTableWindows(); }

  // Creates the table in the scratch folder with the rows (fields by name) and the tags (name,
  // key; rows marked deleted stay out of none), and leaves it open under the alias on its first
  // tag, at the top.
  void OpenTable(const std::string& alias, const std::vector<xb::DbfFieldSpec>& fields,
                 const std::vector<Row>& rows, const Tags& tags) const;
  // The same for a table of the report dictionary, in its format with all its tags, open under
  // its own name.
  void OpenDictionaryTable(const std::string& name, const std::vector<Row>& rows) const;
  // The program's main window whose MDI children the screens' windows become: 800 by 600
  // pixels, shown (nullptr when it could not be made).
  static std::shared_ptr<desktop::TMdiFrame> NewMainFrame();

  kit::testing::Watchdog watchdog_{std::chrono::seconds(30)};
};

}  // namespace reports_ui::testing
