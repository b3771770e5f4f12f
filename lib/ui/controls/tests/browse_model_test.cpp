// The browse's data model over real tables: row counts, line and page moves at both ends, key
// ranges of every key type, arrays and the row-colour pattern, without a window.
#include <gtest/gtest.h>

#include "browse_test_support.h"
#include "controls/browse_model.h"
#include "controls/browse_range.h"
#include "xbase/date_functions.h"
#include "xbase/settings.h"

namespace {

using browse_test::BrowseTest;
using controls::BrowseModel;

class BrowseModelTest : public BrowseTest {
 protected:
  // The model over the company list, ten rows to a screen.
  void Open(int companies) {
    MakeCompanies(browse_test::CompanyNames(companies));
    model_.nRowCountFixed = 10;
    model_.SetAlias("Empresa");
    model_.ResetColor();
  }
  std::string Code() { return Field("Empresa", 1); }

  BrowseModel model_;
};

TEST_F(BrowseModelTest, RowCountIsTheKeyCountOfTheOrder) {
  Open(25);
  EXPECT_EQ(model_.nLen, 25);
  EXPECT_EQ(model_.KeyPosition(), 1);
  // A deleted record under SET DELETED leaves the order's count, and so the browse's.
  model_.GoDown();
  ASSERT_TRUE(Area("Empresa").RLock());
  ASSERT_TRUE(Area("Empresa").Delete());
  ASSERT_TRUE(Area("Empresa").Unlock());
  EXPECT_EQ(model_.bLogicLen(), 25);  // SET DELETED is off: the deleted record still shows
}

TEST_F(BrowseModelTest, LineMovesKeepTheRowOnTheScreenAndStopAtBothEnds) {
  Open(25);
  model_.GoUp();
  EXPECT_TRUE(model_.lHitTop);
  EXPECT_EQ(Code(), "01");
  for (int i = 0; i < 3; ++i) model_.GoDown();
  EXPECT_EQ(model_.nRowPos, 4);
  EXPECT_EQ(Code(), "04");
  EXPECT_FALSE(model_.lHitTop);
  EXPECT_EQ(model_.KeyPosition(), 4);
  // Past the last screen row the row stays at the bottom and the pattern rotates with it:
  // the record at the bottom keeps the colour it had one row further down.
  for (int i = 0; i < 6; ++i) model_.GoDown();
  EXPECT_EQ(model_.nRowPos, 10);
  const char bottom = model_.cColor[9];
  model_.GoDown();
  EXPECT_EQ(model_.nRowPos, 10);
  EXPECT_EQ(Code(), "11");
  EXPECT_EQ(model_.cColor[8], bottom);  // record 10 moved up one row with its colour
  EXPECT_NE(model_.cColor[9], bottom);
  model_.GoBottom();
  EXPECT_EQ(Code(), "25");
  EXPECT_EQ(model_.nRowPos, 10);
  EXPECT_TRUE(model_.lHitBottom);
  model_.GoDown();
  EXPECT_EQ(Code(), "25");
  model_.GoTop();
  EXPECT_EQ(Code(), "01");
  EXPECT_EQ(model_.nRowPos, 1);
  EXPECT_TRUE(model_.lHitTop);
}

TEST_F(BrowseModelTest, PageMovesStopAtBothEnds) {
  Open(25);
  model_.PageDown();
  EXPECT_EQ(Code(), "11");
  EXPECT_EQ(model_.nRowPos, 1);  // not at the end: the row keeps its screen position
  model_.PageDown();
  model_.PageDown();
  EXPECT_EQ(Code(), "25");
  EXPECT_TRUE(model_.lHitBottom);
  model_.PageDown();
  EXPECT_EQ(Code(), "25");
  model_.PageUp();
  EXPECT_EQ(Code(), "15");
  EXPECT_FALSE(model_.lHitTop);
  model_.PageUp();
  model_.PageUp();
  EXPECT_EQ(Code(), "01");
  EXPECT_TRUE(model_.lHitTop);
}

TEST_F(BrowseModelTest, AnEmptySourceDoesNotMove) {
  Open(0);
  EXPECT_EQ(model_.nLen, 0);
  model_.GoDown();
  model_.PageDown();
  model_.GoBottom();
  EXPECT_FALSE(model_.lHitBottom);
  EXPECT_EQ(model_.nRowPos, 1);
}

// A browse too low for a whole row keeps its current row on row 1, at both ends.
TEST_F(BrowseModelTest, NoRowInSightKeepsTheCurrentRowOnTheFirst) {
  Open(5);
  model_.nRowCountFixed = 0;
  model_.GoBottom();
  EXPECT_EQ(Code(), "05");
  EXPECT_EQ(model_.nRowPos, 1);
  model_.GoUp();
  EXPECT_EQ(Code(), "04");
  EXPECT_EQ(model_.nRowPos, 1);
  model_.GoTop();
  model_.GoDown();
  EXPECT_EQ(Code(), "02");
  EXPECT_EQ(model_.nRowPos, 1);
}

TEST_F(BrowseModelTest, UpStableFindsTheCurrentRecordOnTheScreen) {
  Open(25);
  Area("Empresa").GoTo(7);
  model_.nRowPos = 1;
  model_.UpStable();
  EXPECT_EQ(model_.nRowPos, 7);
  EXPECT_EQ(Code(), "07");
  Area("Empresa").GoTo(20);  // beyond one screen from the top: the position stays
  model_.UpStable();
  EXPECT_EQ(model_.nRowPos, 7);
  EXPECT_EQ(Code(), "20");
}

// A current record that SET DELETED hides is never kept as the current row: the row before it
// takes its place (the first shown row when it was the first).
TEST_F(BrowseModelTest, UpStableMovesOffARecordHiddenUnderSetDeleted) {
  struct DeletedOn {
    DeletedOn() : was(xb::settings::SetDeleted(true)) {}
    ~DeletedOn() { xb::settings::SetDeleted(was); }
    bool was;
  } deletedOn;
  Open(25);
  const auto erase = [&](uint32_t recno) {
    xb::WorkArea& area = Area("Empresa");
    area.GoTo(recno);
    ASSERT_TRUE(area.RLock());
    ASSERT_TRUE(area.Delete());
    ASSERT_TRUE(area.Unlock());
  };
  erase(7);
  model_.nRowPos = 1;
  model_.UpStable();
  EXPECT_EQ(Code(), "06");
  EXPECT_EQ(model_.nRowPos, 6);
  EXPECT_FALSE(Area("Empresa").Deleted());
  erase(1);
  model_.UpStable();
  EXPECT_EQ(Code(), "02");
  EXPECT_EQ(model_.nRowPos, 1);
  EXPECT_FALSE(Area("Empresa").Deleted());
}

TEST_F(BrowseModelTest, TextRangeShowsOnlyItsRows) {
  Open(25);
  model_.SetFilter("CODEMP", xb::Value("05"), xb::Value("09"));
  EXPECT_EQ(model_.nLen, 5);
  EXPECT_EQ(Code(), "05");  // set on the range's first row
  model_.GoUp();
  EXPECT_EQ(Code(), "05");
  EXPECT_TRUE(model_.lHitTop);
  model_.PageDown();
  EXPECT_EQ(Code(), "09");
  EXPECT_TRUE(model_.lHitBottom);
  model_.GoTop();
  model_.GoBottom();
  EXPECT_EQ(Code(), "09");
  EXPECT_EQ(model_.nRowPos, 5);
  model_.GoDown();
  EXPECT_EQ(Code(), "09");
  EXPECT_EQ(model_.KeyPosition(), std::nullopt);  // ranges move the thumb by rows
}

TEST_F(BrowseModelTest, ARangeWithoutRowsCountsNone) {
  Open(5);
  model_.SetFilter("CODEMP", xb::Value("07"), xb::Value("09"));
  EXPECT_EQ(model_.nLen, 0);
  model_.GoBottom();
  EXPECT_FALSE(model_.lHitBottom);
}

TEST_F(BrowseModelTest, MismatchedRangeTypesWarnAndGoOn) {
  Open(5);
  model_.SetFilter("CODEMP", xb::Value(3), xb::Value(4));
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, controls::kFilterTypesWarning);
}

// The range's last row for every key type, whether the upper bound is a key or falls between
// keys or past the last one.
struct BottomCase {
  const char* what;
  char type;
  int length;
  std::vector<xb::Value> keys;  // in table order
  xb::Value low, high;
  xb::Value top, bottom;
  int64_t count;
};

class RangeBottomTest : public BrowseTest, public ::testing::WithParamInterface<BottomCase> {};

TEST_P(RangeBottomTest, GoBottomLandsOnTheLastRowInsideTheRange) {
  const BottomCase& c = GetParam();
  MakeKeys(c.type, c.length, c.keys);
  BrowseModel model;
  model.SetAlias("Keys");
  model.SetFilter("KEY", c.low, c.high);
  EXPECT_EQ(model.nLen, c.count);
  model.GoBottom();
  EXPECT_EQ(Area("Keys").FieldGet(1), c.bottom) << c.what;
  model.GoTop();
  EXPECT_EQ(Area("Keys").FieldGet(1), c.top) << c.what;
}

xb::Value Day(int year, int month, int day) { return xb::Value(xb::MakeDate(year, month, day)); }

INSTANTIATE_TEST_SUITE_P(
    Keys, RangeBottomTest,
    ::testing::Values(
        BottomCase{"numbers, bound between keys", 'N', 4, {30, 10, 40, 20}, 15, 35, 20, 30, 2},
        BottomCase{"numbers, bound is a key", 'N', 4, {30, 10, 40, 20, 30}, 10, 30, 10, 30, 4},
        BottomCase{"numbers, bound past the last", 'N', 4, {30, 10, 20}, 15, 99, 20, 30, 2},
        BottomCase{"dates, bound between keys",
                   'D',
                   8,
                   {Day(2012, 3, 1), Day(2012, 1, 1), Day(2012, 5, 1)},
                   Day(2012, 1, 1),
                   Day(2012, 4, 1),
                   Day(2012, 1, 1),
                   Day(2012, 3, 1),
                   2},
        BottomCase{"texts, bound is a prefix",
                   'C',
                   4,
                   {"AB01", "AC01", "AB02", "AA09"},
                   "AA",
                   "AB",
                   "AA09",
                   "AB02",
                   3},
        BottomCase{"texts, bound between keys",
                   'C',
                   4,
                   {"B000", "A000", "D000"},
                   "A",
                   "C",
                   "A000",
                   "B000",
                   2}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(BrowseArrayTest, ArraysMoveWithinTheirRows) {
  BrowseModel model;
  model.nRowCountFixed = 2;
  model.SetArray(std::make_shared<xb::Array>(xb::Array{
      xb::Value::ArrayOf({"a", 1}), xb::Value::ArrayOf({"b", 2}), xb::Value::ArrayOf({"c", 3})}));
  EXPECT_EQ(model.nLen, 3);
  EXPECT_EQ(model.CurrentCells()[0], xb::Value("a"));
  model.GoDown();
  model.GoDown();
  EXPECT_EQ(model.nAt, 3);
  EXPECT_EQ(model.nRowPos, 2);
  model.GoDown();
  EXPECT_EQ(model.nAt, 3);
  EXPECT_TRUE(model.lHitBottom);
  EXPECT_EQ(model.Skip(-5), -2);
  EXPECT_EQ(model.CurrentCells()[1], xb::Value(1));
}

// Rows taken out of the array under the current one: UpStable settles on the new last row.
TEST(BrowseArrayTest, UpStableAfterTheArrayShrankShowsItsLastRow) {
  BrowseModel model;
  model.nRowCountFixed = 10;
  auto rows = std::make_shared<xb::Array>(
      xb::Array{xb::Value("a"), xb::Value("b"), xb::Value("c"), xb::Value("d"), xb::Value("e")});
  model.SetArray(rows);
  model.GoBottom();
  ASSERT_EQ(model.nAt, 5);
  rows->resize(3);
  model.UpStable();
  EXPECT_EQ(model.nAt, 3);
  EXPECT_EQ(model.nRowPos, 3);
  ASSERT_EQ(model.CurrentCells().size(), 1u);
  EXPECT_EQ(model.CurrentCells()[0], xb::Value("c"));
}

TEST(BrowsePatternTest, ThePatternRotatesWithTheRows) {
  BrowseModel model;
  model.nRowCountFixed = 3;
  model.ReSizePattern();
  EXPECT_EQ(model.cColor, "1212121");
  model.DC();
  EXPECT_EQ(model.cColor, "2121212");
  model.UC();
  EXPECT_EQ(model.cColor, "1212121");
  model.ResetColor();
  EXPECT_EQ(model.cColor.size(), 100u);
  EXPECT_EQ(model.cColor.substr(0, 3), "212");
  // Pattern "1" and "2" give the two pane and text colours; without alternate colours the
  // browse's own, or the button face in the classic line style.
  model.nClrPRow1 = 111;
  model.nClrPRow2 = 222;
  model.nClrTRow2 = 5;
  EXPECT_EQ(model.PaneColour(1), 222u);
  EXPECT_EQ(model.PaneColour(2), 111u);
  EXPECT_EQ(model.TextColour(1), 5u);
  model.lAlterClr = false;
  model.nXClrPane = 333;
  EXPECT_EQ(model.PaneColour(1), 333u);
  model.nLineStyle = 3;
  EXPECT_EQ(model.PaneColour(1), GetSysColor(COLOR_BTNFACE));
}

}  // namespace
