// TWBrowseEx: nCuenta on small and large key ranges (counted only while a range fits one screen
// and lies in the first thousand records), SetFilter counting with it, BBUILDBFILTER, and the
// paint differences from TWBrowse read from the screen: rows known without a count, and empty
// rows in the pattern's colours in both looks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "browse_test_support.h"
#include "controls/twbrowseex.h"
#include "kit/testing/capture.h"
#include "kit/testing/pump.h"

namespace {

using browse_test::BrowseTest;
using controls::kUncountedRows;
using controls::TWBrowse;
using controls::TWBrowseEx;

class BrowseExTest : public BrowseTest {
 protected:
  // A table NUMBERS with a numeric KEY holding 1..count in record order and the tag "Key" on
  // it, opened exclusively (quick to fill) under the alias "Numbers".
  void MakeNumbers(int count) {
    const std::string path = folder_ / "Numbers.dbf";
    MakeTable(path, {{"KEY", 'N', 6, 0}, {"NAME", 'C', 10, 0}});
    ASSERT_TRUE(base::LNETUSE(path, {.exclusive = true, .alias = "Numbers"}));
    xb::WorkArea& area = xb::Areas().Current();
    for (int i = 1; i <= count; ++i) {
      ASSERT_TRUE(area.AppendBlank());
      ASSERT_TRUE(area.FieldPut(1, xb::Value(i)));
    }
    ASSERT_TRUE(xb::OrderCreate(area, "Key", "KEY"));
    area.GoTop();
  }

  // A browse of the table in the host window: about ten rows under the header.
  std::shared_ptr<TWBrowseEx> Hosted(const std::string& alias, const xb::Value& low = {},
                                     const xb::Value& high = {}) {
    return TWBrowseEx::New({.nWidth = 300,
                            .nHeight = 200,
                            .oWnd = host_.get(),
                            .cField = low.IsNil() ? "" : "KEY",
                            .uValue1 = low,
                            .uValue2 = high,
                            .oFont = font_,
                            .cAlias = alias,
                            .lPixel = true});
  }

  // Counts the row moves of a browse from now on.
  static std::shared_ptr<int> CountSkips(TWBrowse& brw) {
    auto skips = std::make_shared<int>(0);
    brw.bSkip = [skips, inner = brw.bSkip](int64_t n) {
      ++*skips;
      return inner(n);
    };
    return skips;
  }

  std::shared_ptr<kit::TFont> font_ = kit::TFont::New({.cFaceName = "Arial", .nHeight = -12});
  window::testing::HostWindow host_{browse_test::kHostArgs};
};

TEST_F(BrowseExTest, CountsSmallRangesAndNotLargeOnes) {
  MakeNumbers(40);
  auto probe = Hosted("Numbers");
  const int screen = probe->nRowCount();
  ASSERT_GE(screen, 5);
  ASSERT_LT(screen, 30);
  struct Case {
    const char* what;
    xb::Value low, high;
    int64_t count;
  };
  const Case cases[] = {
      {"three rows", 5, 7, 3},
      {"one row", 40, 40, 1},
      {"exactly a screenful", 11, 10 + screen, screen},
      {"one more than a screenful", 11, 11 + screen, kUncountedRows},
      {"no key in the range", 50, 60, 0},
      {"bounds between keys", xb::Value(7.5), xb::Value(9.5), 2},
      {"the whole table", {}, {}, kUncountedRows},
  };
  for (const Case& c : cases) {
    auto brw = Hosted("Numbers", c.low, c.high);
    EXPECT_EQ(brw->nLen, c.count) << c.what;
    Area("Numbers").GoTo(3);
    EXPECT_EQ(brw->nCuenta(), c.count) << c.what;
    EXPECT_EQ(brw->bLogicLen(), c.count) << c.what;
    EXPECT_EQ(Area("Numbers").RecNo(), 3u) << c.what << ": the pointer returns";
    brw->End();
  }
}

TEST_F(BrowseExTest, TablesWithoutACurrentRecordCountNone) {
  MakeNumbers(0);
  auto empty = Hosted("Numbers");
  EXPECT_EQ(empty->nCuenta(), 0);
  ASSERT_TRUE(Area("Numbers").AppendBlank());
  ASSERT_TRUE(Area("Numbers").FieldPut(1, xb::Value(1)));
  Area("Numbers").GoTop();
  EXPECT_EQ(empty->nCuenta(), 1);
  Area("Numbers").GoBottom();
  Area("Numbers").Skip(1);  // at the end: no current record
  EXPECT_EQ(empty->nCuenta(), 0);
}

TEST_F(BrowseExTest, LargeTableRangesAreCountedOnlyInTheFirstThousandRecords) {
  MakeNumbers(6000);
  struct Case {
    const char* what;
    int low, high;
    int64_t count;
    int maxSkips;  // row moves nCuenta may make
  };
  auto probe = Hosted("Numbers");
  const int screen = probe->nRowCount();
  const Case cases[] = {
      {"three rows at the start", 10, 12, 3, 3},
      {"three rows past record 1000", 5000, 5002, kUncountedRows, 0},
      {"last row is record 1000", 998, 1000, kUncountedRows, 0},
      {"many rows within the first thousand", 1, 999, kUncountedRows, screen + 1},
      {"the range reaching far", 2, 5999, kUncountedRows, 0},
  };
  for (const Case& c : cases) {
    auto brw = Hosted("Numbers", c.low, c.high);
    EXPECT_EQ(brw->nLen, c.count) << c.what;
    const auto skips = CountSkips(*brw);
    EXPECT_EQ(brw->nCuenta(), c.count) << c.what;
    EXPECT_LE(*skips, c.maxSkips) << c.what << ": moves while counting";
    brw->End();
  }
}

TEST_F(BrowseExTest, SetFilterCountsWithNCuenta) {
  MakeNumbers(1500);
  auto brw = Hosted("Numbers");
  brw->SetFilter("KEY", xb::Value(3), xb::Value(5));
  EXPECT_EQ(brw->nLen, 3);
  EXPECT_EQ(Area("Numbers").FieldGet(1).AsNumber(), 3) << "on the range's first row";
  brw->SetFilter("KEY", xb::Value(1200), xb::Value(1201));
  EXPECT_EQ(brw->nLen, kUncountedRows);
  EXPECT_EQ(Area("Numbers").FieldGet(1).AsNumber(), 1200);
  // Only the row count differs from TWBrowse's range: both walk the same rows.
  TWBrowse& plain = *brw;
  plain.GoBottom();
  EXPECT_EQ(Area("Numbers").FieldGet(1).AsNumber(), 1201);
  brw->SetFilter("KEY", xb::Value(3000), xb::Value(3001));
  EXPECT_EQ(brw->nLen, 0);
}

TEST(BuildRangeTest, BBUILDBFILTERTestsTheKeyBetweenTheBounds) {
  EXPECT_FALSE(controls::BBUILDBFILTER("", xb::Value(1), xb::Value(2), "Numbers"));
  EXPECT_FALSE(controls::BBUILDBFILTER("KEY", xb::Value(), xb::Value(2), "Numbers"));
}

TEST_F(BrowseExTest, BBUILDBFILTERReadsTheAliasArea) {
  MakeNumbers(10);
  struct Case {
    const char* what;
    xb::Value low, high;
    bool at4, at8;
  };
  const Case cases[] = {
      {"inclusive bounds", 4, 8, true, true},
      {"inside bounds", 5, 7, false, false},
      {"the upper bound is the lower one", 4, {}, true, false},
      {"a text bound never meets a number", xb::Value("4"), xb::Value("8"), false, false},
  };
  for (const Case& c : cases) {
    const auto test = controls::BBUILDBFILTER("KEY", c.low, c.high, "Numbers");
    ASSERT_TRUE(test);
    Area("Numbers").GoTo(4);
    EXPECT_EQ(test(), c.at4) << c.what;
    Area("Numbers").GoTo(8);
    EXPECT_EQ(test(), c.at8) << c.what;
  }
}

// The screen colour of row n (0: the header) of a browse at x.
COLORREF RowColour(TWBrowse& brw, int nRow, int x) {
  const kit::testing::Pixels p = kit::testing::CaptureClient(brw.hWnd);
  const int h = brw.nHRow();
  return p.At(x, h * nRow + h / 2);
}

constexpr COLORREF kPattern1 = RGB(250, 215, 215);
constexpr COLORREF kPattern2 = RGB(210, 245, 210);
constexpr COLORREF kPlainPane = RGB(255, 255, 230);

// A browse of three rows in the host window with the pattern colours set and alternate colours
// off.
template <typename Browse>
std::shared_ptr<Browse> ThreeRowBrowse(window::TWindow* owner, int left,
                                       std::shared_ptr<kit::TFont> font) {
  auto brw = Browse::New({.nCol = left,
                          .nWidth = 170,
                          .nHeight = 220,
                          .oWnd = owner,
                          .oFont = std::move(font),
                          .cAlias = "Numbers",
                          .lPixel = true});
  brw->lClassic = false;
  brw->nLineStyle = 5;
  brw->lAlterClr = false;
  brw->nClrPRow1 = kPattern1;
  brw->nClrPRow2 = kPattern2;
  brw->nXClrPane = kPlainPane;
  brw->lColorBlocks = true;  // the 2007 painter then fills rows with the given pane
  return brw;
}

TEST_F(BrowseExTest, EmptyRowsTakeThePatternColoursInBothLooks) {
  MakeNumbers(3);
  for (const bool look07 : {false, true}) {
    base::ScopedHook look("LLOOK07",
                          [look07](std::span<const xb::Value>) { return xb::Value(look07); });
    auto plain = ThreeRowBrowse<TWBrowse>(host_.get(), 0, font_);
    auto ex = ThreeRowBrowse<TWBrowseEx>(host_.get(), 180, font_);
    browse_test::ShowBrowse(*plain);
    browse_test::ShowBrowse(*ex);
    kit::testing::ShotOnFailure shot(host_->hWnd, look07 ? "browseex-2007" : "browseex-classic");
    ASSERT_GE(ex->nRowCount(), 6);
    const int x = 160;  // right of every text
    const COLORREF plainEmpty = look07 ? RGB(255, 255, 255) : kPlainPane;
    for (int row = 4; row <= 6; ++row) {
      EXPECT_EQ(RowColour(*plain, row, x), plainEmpty) << "look07 " << look07 << " row " << row;
      const COLORREF seen = RowColour(*ex, row, x);
      EXPECT_TRUE(seen == kPattern1 || seen == kPattern2)
          << "look07 " << look07 << " row " << row << ": " << std::hex << seen;
      EXPECT_NE(seen, RowColour(*ex, row + 1, x)) << "alternating, row " << row;
    }
    // The data rows keep the browse's own colours.
    EXPECT_EQ(RowColour(*ex, 2, x), RowColour(*plain, 2, x));
    plain->End();
    ex->End();
    kit::testing::Pump();
  }
}

TEST_F(BrowseExTest, RowsArePaintedWithoutCountingThem) {
  MakeNumbers(3);
  auto plain = ThreeRowBrowse<TWBrowse>(host_.get(), 0, font_);
  auto ex = ThreeRowBrowse<TWBrowseEx>(host_.get(), 180, font_);
  // A count that answers nothing: TWBrowse then paints no rows, TWBrowseEx (no range) paints the
  // table's rows all the same.
  int plainCounts = 0, exCounts = 0;
  plain->bLogicLen = [&plainCounts] { return ++plainCounts, int64_t{0}; };
  ex->bLogicLen = [&exCounts] { return ++exCounts, int64_t{0}; };
  ::SetFocus(ex->hWnd);
  browse_test::ShowBrowse(*plain);
  browse_test::ShowBrowse(*ex);
  kit::testing::ShotOnFailure shot(host_->hWnd, "browseex-uncounted");
  const int x = 160;
  EXPECT_NE(RowColour(*plain, 1, x), plain->nClrBackFocus);
  EXPECT_NE(RowColour(*plain, 1, x), plain->nClrBackFocusNoFocused);
  const COLORREF current = RowColour(*ex, 1, x);
  EXPECT_TRUE(current == ex->nClrBackFocus || current == ex->nClrBackFocusNoFocused)
      << std::hex << current;
  EXPECT_GT(plainCounts, 0);
}

}  // namespace
