// Fields a document's lines take from their header: each line from its own document's header,
// found once for a run of lines of one document, and a line without a header left as it was.
#include <gtest/gtest.h>

#include "document_rules.h"
#include "migration_test.h"

namespace migration {
namespace {

using xb::Value;

class FieldsFromHeaderTest : public testing::MigrationTest {};

TEST_F(FieldsFromHeaderTest, EachLineTakesItsOwnHeadersFields) {
  // A/1 and B/1 are paid, A/2 is not: the same number in another series is another document.
  Open("FacCliT", {{"CSERIE", 'C', 1, 0}, {"NNUMFAC", 'N', 9, 0}, {"LLIQUIDADA", 'L', 1, 0}},
       {{Value("A"), Value(1), Value(true)},
        {Value("A"), Value(2), Value(false)},
        {Value("B"), Value(1), Value(true)}},
       {{"nFacClT1", "cSerie + Str( nNumFac, 9 )"}});
  ASSERT_TRUE(Area("FacCliT").Close());
  // Each line starts with the opposite of its header's value; A/9 has no header.
  Open("FacCliL", {{"CSERIE", 'C', 1, 0}, {"NNUMFAC", 'N', 9, 0}, {"LLIQUIDADA", 'L', 1, 0}},
       {{Value("A"), Value(1), Value(false)},
        {Value("A"), Value(1), Value(false)},
        {Value("A"), Value(2), Value(true)},
        {Value("A"), Value(9), Value(true)},
        {Value("B"), Value(1), Value(false)},
        {Value("A"), Value(1), Value(false)},
        {Value("A"), Value(2), Value(true)}},
       {{"nFacClL1", "cSerie + Str( nNumFac, 9 )"}});

  FieldsFromHeader("FacCliT", {"CSERIE", "NNUMFAC"}, Side::kCustomer, {"LLIQUIDADA"})(folders_);
  ASSERT_TRUE(Area("FacCliL").Close());

  const std::vector<Value> paid = Column(Dest("FacCliL.dbf"), "LLIQUIDADA");
  std::vector<bool> flags;
  for (const Value& v : paid) flags.push_back(v.IsTrue());
  EXPECT_EQ(flags, (std::vector<bool>{true, true, false, true, true, true, false}));
}

}  // namespace
}  // namespace migration
