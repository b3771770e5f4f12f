// The fixture of the toolkit's tests: the base's fixture, the migration state reset, a sink that
// counts the tables meter, the three folders of a table step, and small table helpers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/testing/base_test.h"
#include "migration/migration_state.h"
#include "migration/progress.h"
#include "migration/table_steps.h"
#include "xbase/cdx_orders.h"
#include "xbase/value.h"

namespace migration::testing {

class CountingSink final : public ProgressSink {
 public:
  void StepTables() override { ++tables; }
  int tables = 0;
};

class MigrationTest : public base::testing::BaseTest {
 protected:
  MigrationTest();
  ~MigrationTest() override;

  // Creates the table with the rows (values in field order; NIL leaves a field blank).
  static void Make(const std::string& path, const std::vector<xb::DbfFieldSpec>& fields,
                   const std::vector<std::vector<xb::Value>>& rows);
  // Marks the record deleted.
  static void DeleteRecord(const std::string& path, uint32_t recno);
  // Which records Column reads: all, or those not deleted.
  enum class Rows { kAll, kLive };
  // The field's values of every record (or every live one) in natural order (texts right-trimmed).
  static std::vector<xb::Value> Column(const std::string& path, std::string_view field,
                                       Rows rows = Rows::kAll);
  static std::vector<std::string> Texts(const std::string& path, std::string_view field,
                                        Rows rows = Rows::kAll);
  static std::vector<double> Numbers(const std::string& path, std::string_view field,
                                     Rows rows = Rows::kAll);
  // The tags of the table's structural index.
  static std::vector<xb::OrderInfo> Tags(const std::string& path);
  // Makes the table in the company folder and opens it exclusively under the alias (the table's
  // name) with the tags, order 1 selected, at its first record.
  void Open(const std::string& alias, const std::vector<xb::DbfFieldSpec>& fields,
            const std::vector<std::vector<xb::Value>>& rows, const std::vector<TagSpec>& tags = {});
  // The work area of an open alias.
  static xb::WorkArea& Area(std::string_view alias);
  // The file's bytes ("" when missing).
  static std::string Bytes(const std::string& path);

  std::string Dest(std::string_view name) const {
    return folders_.destination + "\\" + std::string(name);
  }
  std::string Orig(std::string_view name) const {
    return folders_.origin + "\\" + std::string(name);
  }
  std::string Tmpl(std::string_view name) const {
    return folders_.templates + "\\" + std::string(name);
  }

  // The fixture's folders with the run's facts the state holds, as a group of steps gets them.
  StepContext Context() const { return {folders_, State()}; }

  StepFolders folders_;
  CountingSink sink_;

 private:
  bool previous_deleted_ = false;
};

}  // namespace migration::testing
