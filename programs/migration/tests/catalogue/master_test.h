// The fixture of the catalogue's tests: the builder's installations, written once per test
// program (the destination and each origin by name), and per test a fresh destination company
// folder and installation DBF holding copies of the tables a conversion touches.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/testing/base_test.h"
#include "install_builder/description.h"
#include "migration/migration_state.h"
#include "migration/progress.h"
#include "migration/table_steps.h"
#include "xbase/cdx_orders.h"
#include "xbase/value.h"

namespace migration::testing {

class MasterTest : public base::testing::BaseTest {
 protected:
  MasterTest();
  ~MasterTest() override;

  // The root of the described installation, built on first use (by its name) and kept for the
  // test program.
  static std::string Installation(const install_builder::Description& description);
  // The named installation; `oem` stores its texts in the OEM code page, as old origins kept
  // them (the name gets "-OEM").
  static install_builder::Description Named(const std::string& name, bool oem = false);
  // Prepares the state and the folders for a conversion from the origin: its level and
  // point-of-sale flag, the origin data folder (DBF for level 7, the first company's folder for
  // level 9, the root for 4 to 6), and copies of the destination's company tables and installation
  // tables listed.
  void From(const install_builder::Description& origin,
            const std::vector<std::string>& company_tables,
            const std::vector<std::string>& installation_tables = {});

  // The company table as the destination's template delivers it (the rows an earlier step of
  // the migration leaves in it).
  void FromTemplate(const std::string& table);

  // The origin's tables copied into a folder of the test, which becomes the origin data folder
  // (for rows a test adds).
  void OwnOrigin(const std::vector<std::string>& tables);
  // Appends a record with the fields given by name.
  static void AddRow(const std::string& path,
                     const std::vector<std::pair<std::string, xb::Value>>& fields);

  // The field's values of every visible record in natural order (texts right-trimmed).
  static std::vector<std::string> Texts(const std::string& path, std::string_view field);
  static std::vector<double> Numbers(const std::string& path, std::string_view field);
  static std::vector<bool> Flags(const std::string& path, std::string_view field);
  // The field's value of the first visible record whose key field holds the key (trimmed).
  static xb::Value ValueWhere(const std::string& path, std::string_view key_field,
                              std::string_view key, std::string_view field);
  // Whether the table has the field.
  static bool HasField(const std::string& path, std::string_view field);
  // Visible records of a table.
  static int Count(const std::string& path);
  // The tags of the table's structural index.
  static std::vector<xb::OrderInfo> Tags(const std::string& path);
  // Expects exactly these tags, in this order: name (upper-cased), key and FOR texts, uniqueness.
  static void ExpectTags(const std::string& path, const std::vector<TagSpec>& expected);

  // The field's values of every visible record in natural order, each converted.
  template <typename T>
  static std::vector<T> Column(const std::string& path, std::string_view field,
                               T (*convert)(const xb::Value&));

  std::string Dest(std::string_view name) const {
    return folders_.destination + "\\" + std::string(name);
  }
  std::string Inst(std::string_view name) const {
    return folders_.templates + "\\" + std::string(name);
  }
  std::string Orig(std::string_view name) const {
    return folders_.origin + "\\" + std::string(name);
  }

  // The fixture's folders with the run's facts the state holds, as a group of steps gets them.
  StepContext Context() const { return {folders_, State()}; }

  StepFolders folders_;

 private:
  bool previous_deleted_ = false;
};

}  // namespace migration::testing
