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

  StepContext on_lines = Context();
  on_lines.destination = &Area("FacCliL");
  // Another area selected: the step works on its context's table.
  xb::Areas().Select(xb::Areas().FirstFree());
  RectificationMarks(Side::kCustomer, "FacCliL", "FacRec")(on_lines);
  ASSERT_TRUE(Area("FacCliL").Close());

  std::vector<bool> marked;
  for (const Value& v : Column(Dest("FacCliL.dbf"), "LDEABONO")) marked.push_back(v.IsTrue());
  // R/5's third, fourth and fifth lines and both of R/6's.
  EXPECT_EQ(marked, (std::vector<bool>{false, false, false, false, false, true, true, true, false,
                                       true, false, true}));
}

// With an origin whose lines have LRECTIFICA, the lines of series "R" not so marked take their
// price and discounts as the rectified ones, whether the links name rectified invoices or not.
TEST_F(RectificationMarksTest, RectifyingLinesTakeTheirOwnPricesWithOrWithoutLinks) {
  for (const bool links : {false, true}) {
    SCOPED_TRACE(links ? "with links" : "without links");
    std::vector<std::vector<Value>> link_rows;
    if (links) link_rows.push_back({Value("R      5"), Value("A      2")});
    Make(Orig("FacRec.dbf"), {{"CFACREC", 'C', 10}, {"CFACORIGEN", 'C', 10}}, link_rows);
    Make(Orig("FacCliL.dbf"), {{"CSERIE", 'C', 1}, {"NNUMFAC", 'N', 9}, {"LRECTIFICA", 'L', 1}},
         {});
    Open("FacCliL",
         {{"CSERIE", 'C', 1},
          {"NNUMFAC", 'N', 9},
          {"LRECTIFICA", 'L', 1},
          {"NPREUNIT", 'N', 10, 2},
          {"NDTO", 'N', 5, 2},
          {"NDTOLIN", 'N', 5, 2},
          {"NPRECIOREC", 'N', 10, 2},
          {"NDTOREC", 'N', 5, 2},
          {"NDTOLINREC", 'N', 5, 2},
          {"LDEABONO", 'L', 1}},
         {{"A", 2, false, 10, 1, 2},
          {"R", 5, false, 11, 3, 4},
          {"R", 5, true, 12, 5, 6},  // marked in the origin: left alone
          {"R", 5, false, 13, 7, 8},
          {"B", 5, false, 14, 9, 1}});
    StepContext on_lines = Context();
    on_lines.destination = &Area("FacCliL");
    xb::Areas().Select(xb::Areas().FirstFree());
    RectificationMarks(Side::kCustomer, "FacCliL", "FacRec")(on_lines);
    ASSERT_TRUE(Area("FacCliL").Close());
    EXPECT_EQ(Numbers(Dest("FacCliL.dbf"), "NPRECIOREC"), (std::vector<double>{0, 11, 0, 13, 0}));
    EXPECT_EQ(Numbers(Dest("FacCliL.dbf"), "NDTOREC"), (std::vector<double>{0, 3, 0, 7, 0}));
    EXPECT_EQ(Numbers(Dest("FacCliL.dbf"), "NDTOLINREC"), (std::vector<double>{0, 4, 0, 8, 0}));
    std::vector<bool> marked;
    for (const Value& v : Column(Dest("FacCliL.dbf"), "LDEABONO")) marked.push_back(v.IsTrue());
    // With the link, R/5's lines past A/2's one line are marked.
    EXPECT_EQ(marked, (std::vector<bool>{false, false, links, links, false}));
  }
}

}  // namespace
}  // namespace migration
