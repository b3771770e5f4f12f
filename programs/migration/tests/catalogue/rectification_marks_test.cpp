// The lines of a rectifying invoice past as many lines as its rectified invoice has are marked
// LDEABONO, on lines of several documents mixed in the table's natural order.
#include <gtest/gtest.h>

#include "invoice_rules.h"
#include "migration_test.h"

namespace migration {
namespace {

using xb::Value;

class RectificationMarksTest : public testing::MigrationTest {};

TEST_F(RectificationMarksTest, LinesPastTheRectifiedInvoicesCountAreMarked) {
  // R/5 rectifies A/2 (two lines), R/6 rectifies A/9 (no line); B/5 is linked to nothing.
  Make(Orig("FacRec.dbf"), {{"CFACREC", 'C', 10}, {"CFACORIGEN", 'C', 10}},
       {{Value("R      5"), Value("A      2")}, {Value("R      6"), Value("A      9")}});
  Make(Orig("FacCliL.dbf"), {{"CSERIE", 'C', 1}, {"NNUMFAC", 'N', 9}}, {});
  // The runs of one document's lines are broken by other documents' lines.
  const std::vector<std::pair<std::string, int>> lines = {{"A", 2}, {"R", 5}, {"A", 2}, {"R", 5},
                                                          {"B", 5}, {"R", 5}, {"R", 5}, {"R", 6},
                                                          {"B", 5}, {"R", 5}, {"A", 5}, {"R", 6}};
  std::vector<std::vector<Value>> rows;
  for (const auto& [series, number] : lines) rows.push_back({Value(series), Value(number)});
  Open("FacCliL", {{"CSERIE", 'C', 1}, {"NNUMFAC", 'N', 9}, {"LDEABONO", 'L', 1}}, rows);

  RectificationMarks(Side::kCustomer, "FacCliL", "FacRec")(folders_);
  ASSERT_TRUE(Area("FacCliL").Close());

  std::vector<bool> marked;
  for (const Value& v : Column(Dest("FacCliL.dbf"), "LDEABONO"))
    marked.push_back(v.IsLogical() && v.AsLogical());
  // R/5's third, fourth and fifth lines and both of R/6's.
  EXPECT_EQ(marked, (std::vector<bool>{false, false, false, false, false, true, true, true, false,
                                       true, false, true}));
}

}  // namespace
}  // namespace migration
