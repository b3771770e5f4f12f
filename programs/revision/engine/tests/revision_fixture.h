// The fixture of the revision tests on small tables: an installation root in the scratch folder
// with its DBF folder (templates) and the company folder DBF01, and the meters of a run.
#pragma once

#include <string>
#include <vector>

#include "base/testing/base_test.h"
#include "revision/progress.h"
#include "small_tables.h"
#include "xbase/date_functions.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace revision::testing {

class RevisionTest : public base::testing::BaseTest {
 protected:
  RevisionTest() {
    EXPECT_TRUE(xb::MakeFolders(Dbf("")));
    EXPECT_TRUE(xb::MakeFolders(Company("")));
  }

  std::string Root() const { return folder_.path(); }
  std::string Dbf(const std::string& name) const { return folder_.path() + "\\DBF\\" + name; }
  std::string Company(const std::string& name) const { return folder_.path() + "\\DBF01\\" + name; }

  // Texts of the boxes shown so far.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes_.shown()) texts.push_back(box.text);
    return texts;
  }

  Meters meters_;
};

inline xb::Value Day(int year, int month, int day) { return xb::MakeDate(year, month, day); }

// The supplier-order header as the rebuild reads it, and its template with one field more.
inline const std::vector<xb::DbfFieldSpec> kOrderHeader = {
    {"NNUMPED", 'N', 7}, {"CCODPRO", 'C', 6}, {"LCALCULA", 'L', 1},
    {"DFECPED", 'D', 8}, {"DFECENT", 'D', 8}, {"NIVAPORTES", 'N', 6, 2}};

inline std::vector<xb::DbfFieldSpec> Widened(std::vector<xb::DbfFieldSpec> fields) {
  fields.push_back({"CNUEVO", 'C', 10});
  return fields;
}

}  // namespace revision::testing
