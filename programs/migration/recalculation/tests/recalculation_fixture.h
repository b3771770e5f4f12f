// The fixture of the recalculation tests: a built destination whose first company holds the
// valuation documents with blank totals, and helpers to add, change and read its rows.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/company_parameters.h"
#include "base/currencies.h"
#include "base/parameter_accessors.h"
#include "base/record_arrays.h"
#include "base/testing/base_test.h"
#include "install_builder/builder.h"
#include "migration/progress.h"
#include "migration/recalculation.h"
#include "xbase/area_guard.h"
#include "xbase/settings.h"
#include "xbase/text_functions.h"

namespace migration {
namespace recalculation_testing {

using Row = std::map<std::string, xb::Value>;

// A destination whose first company holds the valuation documents (totals blank).
inline install_builder::Description ValuationDestination() {
  install_builder::Description d;
  d.name = "VALORACION";
  d.level = 0;
  d.version = "2013";
  d.release = "01";
  d.companies = {{.code = "01", .name = "Valoraciones Peñíscola, S.L."}};
  d.valuation_documents = true;
  return d;
}

// Each test builds its own destination, so changes made through Append and Change cannot reach
// another test. Tests alter the tables first or after a baseline run, call the recalculation, then
// compare what Rows reads back.
class RecalculationTest : public base::testing::BaseTest {
 protected:
  RecalculationTest() {
    // With this setting on, record walks pass over deleted rows. It outlives the test, so the
    // value it had is kept here and put back by the destructor.
    previous_deleted_ = xb::settings::SetDeleted(true);
    // The skipped steps, the clamps and the currencies are held outside the fixture. Without
    // clearing them, a test that expects no skipped steps could fail because of an earlier one.
    ClearSkippedSteps();
    ForgetRecalculationClamps();
    base::ForgetCurrencies();
    install_builder::Build(ValuationDestination(), folder_ / "DEST");
    company_ = folder_ / "DEST" + "\\DBF01\\";
  }
  ~RecalculationTest() override {
    xb::settings::SetDeleted(previous_deleted_);
    ClearSkippedSteps();
    ForgetRecalculationClamps();
  }

  // Appends rows to a company table (opened exclusively, closed after).
  void Append(const std::string& table, const std::vector<Row>& rows) {
    // Fields are written in the map's alphabetical order, not in the order a test lists them.
    // Those a row does not name stay as AppendBlank left them. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
    ASSERT_TRUE(area.Use(company_ + table, {.alias = "ADDING", .shared = false})) << table;
    for (const Row& row : rows) {
      ASSERT_TRUE(area.AppendBlank());
      for (const auto& [field, value] : row) {
        ASSERT_TRUE(area.FieldPut(area.FieldPos(field), value)) << table << "." << field;
      }
    }
    ASSERT_TRUE(area.Close());
  }

  // Sets one field of every row the test selects.
  template <typename Select>
  void Change(const std::string& table, const std::string& field, const xb::Value& value,
              Select select) {
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
    ASSERT_TRUE(area.Use(company_ + table, {.alias = "CHANGING", .shared = false})) << table;
    for (area.GoTop(); !area.Eof(); area.Skip()) {
      // The selector gets the area itself, standing on the row to judge, and must leave it on that
      // row because the write and the Skip go on from there.
      if (select(area)) {
        ASSERT_TRUE(area.FieldPut(area.FieldPos(field), value));
      }
    }
    ASSERT_TRUE(area.Close());
  }

  // Every live row of a table, field by field.
  std::vector<Row> Rows(const std::string& table) {
    std::vector<Row> rows;
    xb::WorkArea& area = xb::Areas().Area(xb::Areas().FirstFree());
    // ASSERT cannot be used in a function that returns a value, so a failed open is recorded here
    // and the next line leaves with no rows.
    EXPECT_TRUE(area.Use(company_ + table, {.alias = "READING", .shared = true, .read_only = true}))
        << table;
    if (!area.Used()) return rows;
    for (area.GoTop(); !area.Eof(); area.Skip()) {
      if (area.Deleted()) continue;
      Row row;
      // Field positions count from 1, so the last one is FCount itself.
      for (int i = 1; i <= area.FCount(); ++i) row[area.FieldName(i)] = area.FieldGet(i);
      rows.push_back(row);
    }
    area.Close();
    return rows;
  }

  // The company as the run makes it current: its record and parameters.
  void MakeCompanyCurrent() {
    xb::WorkArea& list = xb::Areas().Area(xb::Areas().FirstFree());
    ASSERT_TRUE(list.Use(folder_ / "DEST" + "\\DBF\\Empresa",
                         {.alias = "Empresa", .shared = true, .read_only = true}));
    list.GoTop();
    {
      // ACAMPOSLEE is given no area and works on the selected one, so the guard selects the
      // company list. The inner block ends the guard before the list is closed.
      const xb::AreaGuard in(list.number());
      base::ASTEMPRESA(xb::Value(base::ACAMPOSLEE()));
    }
    list.Close();
  }

  // Folder of the first company, with its closing backslash, so that a table's name can be
  // appended directly.
  std::string company_;
  bool previous_deleted_ = false;
};

// A missing field is a test failure and gives 0. A value that is not a number also gives 0, but
// silently.
inline double N(const Row& row, const std::string& field) {
  const auto found = row.find(field);
  EXPECT_NE(found, row.end()) << field;
  return found == row.end() ? 0 : found->second.NumberOr(0);
}
// Unlike N, a missing field gives an empty text without failing the test, so tables without a
// CCODCLI, for example, can be asked for it.
inline std::string T(const Row& row, const std::string& field) {
  const auto found = row.find(field);
  return found == row.end() ? "" : xb::AllTrim(found->second.TextOr());
}
// A missing field counts as false, so only an EXPECT_TRUE on the result reveals a misspelt name.
inline bool L(const Row& row, const std::string& field) {
  const auto found = row.find(field);
  return found != row.end() && found->second.IsTrue();
}

// The header of the document (series "" for number-only keys).
inline const Row& Find(const std::vector<Row>& rows, const std::string& number_field, double number,
                       const std::string& series = "") {
  // The result refers into the caller's vector, which must outlive it. A temporary from Rows
  // serves only within the same expression.
  for (const Row& row : rows) {
    if (N(row, number_field) == number && (series.empty() || T(row, "CSERIE") == series))
      return row;
  }
  // Static, so that the reference returned for a missing document stays valid. Reading numbers
  // from it then adds a failure for each field.
  static const Row none;
  ADD_FAILURE() << "no document " << series << "/" << number;
  return none;
}

// Gives copies, and an empty result is no failure: tests use it to check that a document has no
// rows.
inline std::vector<Row> RowsOf(const std::vector<Row>& rows, const std::string& number_field,
                               double number, const std::string& series = "") {
  std::vector<Row> found;
  for (const Row& row : rows) {
    if (N(row, number_field) == number && (series.empty() || T(row, "CSERIE") == series))
      found.push_back(row);
  }
  return found;
}

}  // namespace recalculation_testing
}  // namespace migration
