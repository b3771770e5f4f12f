// The fixture of the report dictionary's tests: the base's fixture with a report folder (the
// scratch folder), the report functions registered, waits that end at once, and helpers that
// fill and read the dictionary tables generically.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/testing/base_test.h"
#include "base/testing/stepping_ticks.h"
#include "reports/dictionary_tables.h"

namespace reports::testing {

class DictionaryTest : public base::testing::BaseTest {
 protected:
  DictionaryTest();

  // The report folder, ending in "\".
  std::string Folder() const { return folder_.Folder(); }
  // Creates every table of the file list empty, in its format, without index files.
  void CreateAllTables() const;
  // Appends `rows` rows to the open table of the current area, row n holding in every field a
  // value made from n (text "R<n>", number n, logical n odd), and answers their record numbers.
  static std::vector<uint32_t> AppendRows(int rows);
  // Opens the table at `dbf` and checks its structure and its tags (names, keys, FOR
  // ".NOT. DELETED()") against the format; closes it again.
  static void ExpectTableFormat(const std::string& dbf, const DictTable& format);
  // The value that AppendRows wrote into the field of row n.
  static xb::Value RowValue(const xb::DbfFieldSpec& field, int n);

  base::testing::SteppingTicks ticks_;
};

}  // namespace reports::testing
