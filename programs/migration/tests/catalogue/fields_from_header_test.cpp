// Fields a document's lines take from their header: each line from its own document's header,
// found once for a run of lines of one document, and a line without a header left as it was;
// each field found by its name in each table, whatever its place there.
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

  StepContext on_lines = Context();
  on_lines.destination = &Area("FacCliL");
  // Another area selected: the step works on its context's table.
  xb::Areas().Select(xb::Areas().FirstFree());
  FieldsFromHeader("FacCliT", {"CSERIE", "NNUMFAC"}, Side::kCustomer, {"LLIQUIDADA"})(on_lines);
  ASSERT_TRUE(Area("FacCliL").Close());

  const std::vector<Value> paid = Column(Dest("FacCliL.dbf"), "LLIQUIDADA");
  std::vector<bool> flags;
  for (const Value& v : paid) flags.push_back(v.IsTrue());
  EXPECT_EQ(flags, (std::vector<bool>{true, true, false, true, true, true, false}));
}

TEST_F(FieldsFromHeaderTest, EachFieldIsTheOneOfItsNameInEitherTable) {
  // The headers hold the fields in another order than the lines, and the lines hold one more.
  Open("FacCliT",
       {{"LLIQUIDADA", 'L', 1, 0},
        {"CCODAGE", 'C', 3, 0},
        {"NNUMFAC", 'N', 9, 0},
        {"CSERIE", 'C', 1, 0}},
       {{Value(true), Value("007"), Value(1), Value("A")},
        {Value(false), Value("A02"), Value(1), Value("B")}},
       {{"nFacClT1", "cSerie + Str( nNumFac, 9 )"}});
  ASSERT_TRUE(Area("FacCliT").Close());
  Open("FacCliL",
       {{"CSERIE", 'C', 1, 0},
        {"NNUMFAC", 'N', 9, 0},
        {"CREF", 'C', 6, 0},
        {"CCODAGE", 'C', 3, 0},
        {"LLIQUIDADA", 'L', 1, 0}},
       {{Value("A"), Value(1), Value("VIN001"), Value(""), Value(false)},
        {Value("B"), Value(1), Value("ACE001"), Value("ZZZ"), Value(true)},
        {Value("B"), Value(1), Value(""), Value(""), Value(true)},
        {Value("A"), Value(1), Value(""), Value(""), Value(false)}},
       {{"nFacClL1", "cSerie + Str( nNumFac, 9 )"}});
  StepContext on_lines = Context();
  on_lines.destination = &Area("FacCliL");
  xb::Areas().Select(xb::Areas().FirstFree());
  FieldsFromHeader("FacCliT", {"CSERIE", "NNUMFAC"}, Side::kCustomer,
                   {"CCODAGE", "LLIQUIDADA"})(on_lines);
  ASSERT_TRUE(Area("FacCliL").Close());
  EXPECT_EQ(Texts(Dest("FacCliL.dbf"), "CCODAGE"),
            (std::vector<std::string>{"007", "A02", "A02", "007"}));
  std::vector<bool> flags;
  for (const Value& v : Column(Dest("FacCliL.dbf"), "LLIQUIDADA")) flags.push_back(v.IsTrue());
  EXPECT_EQ(flags, (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(Texts(Dest("FacCliL.dbf"), "CREF"),
            (std::vector<std::string>{"VIN001", "ACE001", "", ""}));

  // A document numbered alone.
  Open("AlbCliT", {{"CCODAGE", 'C', 3, 0}, {"NNUMALB", 'N', 9, 0}},
       {{Value("X01"), Value(5)}, {Value("X02"), Value(6)}}, {{"nAlbClT1", "nNumAlb"}});
  ASSERT_TRUE(Area("AlbCliT").Close());
  Open("AlbCliL", {{"NNUMALB", 'N', 9, 0}, {"CCODAGE", 'C', 3, 0}},
       {{Value(5), Value("")}, {Value(6), Value("")}, {Value(6), Value("")}, {Value(7), Value("")}},
       {{"nAlbClL1", "nNumAlb"}});
  on_lines.destination = &Area("AlbCliL");
  xb::Areas().Select(xb::Areas().FirstFree());
  FieldsFromHeader("AlbCliT", {"NNUMALB"}, Side::kCustomer, {"CCODAGE"})(on_lines);
  ASSERT_TRUE(Area("AlbCliL").Close());
  EXPECT_EQ(Texts(Dest("AlbCliL.dbf"), "CCODAGE"),
            (std::vector<std::string>{"X01", "X02", "X02", ""}));
}

}  // namespace
}  // namespace migration
