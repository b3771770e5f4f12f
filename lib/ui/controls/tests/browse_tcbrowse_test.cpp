// TCBrowse in a real window under the display: column management, the adjustable column, the
// cell painter's pixels per grid style, line moves at the last visible row, the cell cursor with
// frozen columns and the horizontal scroll codes, border and column drags by mouse messages,
// incremental seek per key type, and in-place edits stored under a record lock.
#include <gtest/gtest.h>

#include "browse_test_support.h"
#include "controls/column_editor.h"
#include "controls/cell_paint.h"
#include "controls/tcbrowse.h"
#include "kit/seam.h"
#include "kit/testing/capture.h"
#include "kit/testing/counting_sound.h"
#include "kit/testing/pump.h"
#include "kit/testing/scripted_dialogs.h"
#include "users/user_look.h"
#include "window/testing/dib_canvas.h"
#include "xbase/date_functions.h"
#include "xbase/settings.h"

namespace {

using browse_test::BrowseTest;
using controls::TCBrowse;
using kit::testing::Pump;
using stock::TCColumn;

// Drives TCBrowse through window messages and direct calls, then checks its public state, the
// current record of its source and the pixels it painted. A test makes a browse on the fixture's
// host window, gives it a source and columns, and calls Show before it sends messages or reads
// pixels. SendMessageA returns only when the message has been handled, so results are checked at
// once. CellPainterTest goes a level lower and calls the cell painter on a memory bitmap. Sounds,
// the font dialog and the cell editor are replaced by scripted ones for the length of a scope.
std::shared_ptr<TCColumn> Column(const std::string& heading, int width,
                                 std::function<xb::Value()> data = {}) {
  auto col = TCColumn::New({.cHeading = heading, .bData = std::move(data), .nWidth = width});
  return col;
}

class TCBrowseTest : public BrowseTest {
 protected:
  // An empty alias leaves cAlias unset, for the tests that attach an array or a data object
  // afterwards. No columns are added here; each test adds its own before Show.
  std::shared_ptr<TCBrowse> Browse(int nWidth = 300, int nHeight = 200,
                                   const std::string& alias = "") {
    controls::BrowseArgs a;
    a.nWidth = nWidth;
    a.nHeight = nHeight;
    a.lPixel = true;
    a.oWnd = host_.get();
    a.oFont = font_;
    a.lNoBorder = true;
    if (!alias.empty()) a.cAlias = alias;
    return TCBrowse::New(a);
  }
  std::shared_ptr<TCColumn> FieldColumn(const std::string& alias, int pos, int width,
                                        const std::string& order = "") {
    return browse_test::FieldColumn(alias, pos, width, order);
  }
  void Show(TCBrowse& brw) { browse_test::ShowBrowse(brw); }
  // Takes the height from the painter's own function with the browse's font, so that the y
  // positions in the tests follow the font instead of fixed numbers.
  int RowHeight(TCBrowse& brw) {
    return controls::TCROWHEIGHT(brw.hWnd, nullptr, font_->hFont(), 0);
  }
  // Reads from the window itself, so the browse must have painted already. GetPixel answers
  // CLR_INVALID for a point outside the clipping region, which then fails the colour comparison.
  COLORREF Pixel(TCBrowse& brw, int x, int y) {
    HDC hDC = ::GetDC(brw.hWnd);
    const COLORREF c = GetPixel(hDC, x, y);
    ::ReleaseDC(brw.hWnd, hDC);
    return c;
  }

  // Declared before host_, so that the host window is destroyed first and the font member outlives
  // it.
  std::shared_ptr<kit::TFont> font_ = kit::TFont::New({.cFaceName = "Arial", .nHeight = -12});
  window::testing::HostWindow host_{browse_test::kHostArgs};
};

// ---- Columns ----

TEST_F(TCBrowseTest, ColumnManagementClampsAndTheOrderColumnFollows) {
  auto brw = Browse();
  brw->SetArray(std::make_shared<xb::Array>());
  for (const char* name : {"A", "B", "C"}) brw->AddColumn(Column(name, 40));
  auto headings = [&] {
    std::string s;
    for (const auto& col : brw->aColumns) s += col->cHeading;
    return s;
  };
  brw->nColOrder = 2;  // "B"
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* headings;
    int nColOrder;
  };
  // The steps build on each other. The order column starts as "B" at 2 and is pushed to 3 by the
  // insert before it; switching 3 and 5 carries it to 5. Deleting 99 is clamped to 5, which
  // removes the order column itself and leaves 0. The last step sets 4 ("C"), and the delete
  // before it gives 3.
  const Step steps[] = {
      {"insert before the first (clamped)", [&] { brw->InsColumn(-5, Column("X", 40)); }, "XABC",
       3},
      {"insert past the end (clamped)", [&] { brw->InsColumn(99, Column("Y", 40)); }, "XABCY", 3},
      {"insert without a column does nothing", [&] { brw->InsColumn(1, nullptr); }, "XABCY", 3},
      {"switch moves the order column", [&] { brw->SwitchCols(3, 5); }, "XAYCB", 5},
      {"switch out of range does nothing", [&] { brw->SwitchCols(1, 9); }, "XAYCB", 5},
      {"delete past the end takes the last", [&] { brw->DelColumn(99); }, "XAYC", 0},
      {"delete before the order column",
       [&] {
         brw->nColOrder = 4;
         brw->DelColumn(1);
       },
       "AYC", 3},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(headings(), step.headings) << step.what;
    EXPECT_EQ(brw->nColOrder, step.nColOrder) << step.what;
    // The widths are kept in a list parallel to the columns, so both must have the same length
    // after every step, the refused ones included.
    EXPECT_EQ(brw->aColSizes.size(), brw->aColumns.size()) << step.what;
  }
  // GetColumn clamps its one-based position as well: -3 becomes 1 and 50 becomes 3 in "AYC".
  EXPECT_EQ(brw->GetColumn(-3)->cHeading, "A");
  EXPECT_EQ(brw->GetColumn(50)->cHeading, "C");
  // The only column is never removed.
  brw->DelColumn(1);
  // Two deletes take "AYC" down to "C"; the third, in the next line, is refused and returns null.
  brw->DelColumn(1);
  EXPECT_EQ(brw->DelColumn(1), nullptr);
  EXPECT_EQ(headings(), "C");
  // With frozen columns a switch into them is refused.
  brw->AddColumn(Column("Z", 40));
  brw->nFreeze = 1;
  brw->SwitchCols(1, 2);
  EXPECT_EQ(headings(), "CZ");
}

TEST_F(TCBrowseTest, LoadFieldsMakesOneEditableColumnPerField) {
  MakeKeys('N', 5, {xb::Value(3), xb::Value(1)});
  auto brw = Browse(300, 200, "Keys");
  brw->LoadFields();
  ASSERT_EQ(brw->ColCount(), 2);
  EXPECT_EQ(brw->GetColumn(1)->cHeading, "KEY");
  EXPECT_EQ(brw->GetColumn(1)->cData, "Keys->KEY");
  // The alignment follows the field's type: the numeric key goes to the right, the second field to
  // the left.
  EXPECT_EQ(brw->GetColumn(1)->Align(), stock::kColumnRight);
  EXPECT_EQ(brw->GetColumn(2)->Align(), stock::kColumnLeft);
  EXPECT_TRUE(brw->GetColumn(2)->lEdit);
  // The keys were added as 3, 1. The top of the order is 1, so the value read below also shows
  // that the column reads the current record.
  Area("Keys").GoTop();
  EXPECT_EQ(brw->GetColumn(1)->Value().AsNumber(), 1);
}

// Columns of 100, 100 and 300 pixels in a browse 416 wide with the second adjustable: the
// second fills up to pixel 400, where the third begins.
TEST_F(TCBrowseTest, TheAdjustableColumnTakesTheFreeWidth) {
  struct Case {
    std::vector<int> widths;
    int adjust;
    std::vector<int> expected;
  };
  // In the second case the widths add up to 250, so column 1 grows to 400 - 100 - 50 = 250. In the
  // third, 0 names no adjustable column and the widths stay as given.
  const Case cases[] = {
      {{100, 100, 300}, 2, {100, 300, 300}},
      {{100, 100, 50}, 1, {250, 100, 50}},  // all fit: the free width
      {{100, 100, 50}, 0, {100, 100, 50}},
  };
  for (const Case& c : cases) {
    auto brw = Browse(416, 120);
    brw->SetArray(std::make_shared<xb::Array>(xb::Array{xb::Value("a")}));
    for (int w : c.widths) brw->AddColumn(Column("H", w, [] { return xb::Value("x"); }));
    brw->nAdjColumn = c.adjust;
    Show(*brw);
    EXPECT_EQ(brw->aColSizes, c.expected) << c.adjust;
    // The request is used up when the widths are worked out: nAdjColumn is back at 0 after the
    // browse is shown.
    EXPECT_EQ(brw->nAdjColumn, 0);
    // The cases share one host window, so each browse is removed before the next one is made.
    DestroyWindow(brw->hWnd);
  }
}

TEST_F(TCBrowseTest, SelFontClearsTheColumnsTextColoursAndInspectLeavesTheColumnsAlone) {
  auto brw = Browse();
  brw->SetArray(std::make_shared<xb::Array>(xb::Array{xb::Value("a")}));
  auto col = brw->AddColumn(Column("A", 80, [] { return xb::Value("x"); }));
  col->bClrFore = [] { return COLORREF{RGB(255, 0, 0)}; };
  col->bClrForeCell = [](int, int) { return COLORREF{RGB(0, 255, 0)}; };
  Show(*brw);
  kit::testing::ScriptedDialogs dialogs;
  // The override has to be in place before SelFont is called, or the real font dialog would open
  // and wait for a user.
  kit::ScopedOverride<kit::CommonDialogs> use(dialogs);
  brw->SelFont();  // cancelled: nothing changes
  EXPECT_TRUE(col->bClrFore);
  kit::FontChoice choice;
  std::snprintf(choice.logFont.lfFaceName, sizeof choice.logFont.lfFaceName, "Arial");
  choice.logFont.lfHeight = -16;
  choice.logFont.lfWeight = FW_NORMAL;
  choice.nColor = RGB(0, 0, 128);
  dialogs.font = choice;
  // With a choice scripted, SelFont takes over font and colour. Both column colour blocks must go,
  // because a block left in place would still decide the text colour in its column.
  brw->SelFont();
  EXPECT_FALSE(col->bClrFore);
  EXPECT_FALSE(col->bClrForeCell);
  EXPECT_EQ(brw->nClrText, RGB(0, 0, 128));
  ASSERT_TRUE(brw->oFont);
  EXPECT_EQ(brw->oFont->nHeight(), -16);
  kit::testing::CountingSound sound;
  kit::ScopedOverride<kit::Sound> quiet(sound);
  const auto inspect = brw->Inspect("aColumns");
  // For "aColumns" Inspect returns a function that beeps once and gives its argument back
  // unchanged. For "nTop" it returns an empty function, so the result has to be tested before it
  // is called.
  ASSERT_TRUE(inspect);
  EXPECT_EQ(inspect(xb::Value(5)), xb::Value(5));
  EXPECT_EQ(sound.beeps().size(), 1u);
  EXPECT_FALSE(brw->Inspect("nTop"));
}

// ---- The cell painter ----

class CellPainterTest : public BrowseTest {
 protected:
  // The window is never shown; it supplies the client area that the painter measures rows against.
  // A popup without a border has a client area of exactly 200 x 100, the size of the canvas.
  CellPainterTest() {
    hWnd_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                            nullptr);
    // Without antialiasing the glyph pixels have exactly the text colour, which the pixel counts
    // and searches below depend on.
    font_ = CreateFontA(-12, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                        "Arial");
  }
  ~CellPainterTest() override {
    DeleteObject(font_);
    DestroyWindow(hWnd_);
  }
  // The cell covers x 20 to 79 and has empty text, so a test that sets no value of its own sees
  // only background and grid.
  controls::CellPaintArgs Cell(int nRow, int nStyle) {
    controls::CellPaintArgs a;
    a.hWnd = hWnd_;
    a.hDC = canvas_.hDC;
    a.nRow = nRow;
    a.nCol = 20;
    a.nWidth = 60;
    a.xValue = xb::Value("");
    a.nClrFore = 0;
    a.nClrBack = RGB(0, 128, 0);
    a.hFont = font_;
    a.nLineStyle = nStyle;
    return a;
  }
  int H() { return controls::TCROWHEIGHT(hWnd_, canvas_.hDC, font_, 0); }

  HWND hWnd_;
  HFONT font_;
  // Magenta is used by no cell in these tests, so a pixel that is still magenta was not painted.
  window::testing::DibCanvas canvas_{200, 100, RGB(255, 0, 255)};
};

TEST_F(CellPainterTest, GridLinesPerStyle) {
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF green = RGB(0, 128, 0);
  const COLORREF magenta = RGB(255, 0, 255);
  struct Case {
    int style;
    COLORREF bottom, right, top, left;
  };
  // Row 1 spans [h, 2h); the grid rectangle runs from x 20 to 79 and y h to 2h - 1 (3-D), or
  // to the row's bottom 2h with the left one pixel further (styles 1 and 2).
  const Case cases[] = {
      {1, RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)},
      {2, shadow, shadow, shadow, shadow},
      {3, shadow, shadow, light, light},
  };
  for (const Case& c : cases) {
    // Each style gets a new canvas, since lines left by the style before would count as its own.
    window::testing::DibCanvas fresh(200, 100, magenta);
    controls::CellPaintArgs a = Cell(1, c.style);
    a.hDC = fresh.hDC;
    controls::TCDRAWCELL(a);
    const int h = H();
    const int middleY = h + h / 2;
    EXPECT_EQ(fresh.At(50, middleY), green) << c.style;
    // With a row height of 16, for example, row 1 starts at y 16. Style 3 has its bottom line at y
    // 31 and its left one at x 20, styles 1 and 2 at y 32 and x 19.
    const int bottom = c.style == 3 ? 2 * h - 1 : 2 * h;
    const int left = c.style == 3 ? 20 : 19;
    EXPECT_EQ(fresh.At(50, bottom), c.bottom) << c.style;
    EXPECT_EQ(fresh.At(79, middleY), c.right) << c.style;
    EXPECT_EQ(fresh.At(50, h), c.top) << c.style;
    EXPECT_EQ(fresh.At(left, middleY), c.left) << c.style;
    // The fill reaches two pixels past the cell; nothing beyond.
    EXPECT_EQ(fresh.At(81, middleY), green) << c.style;
    EXPECT_EQ(fresh.At(83, middleY), magenta) << c.style;
  }
  // Style 4: a dotted frame, alternating pixels along the top edge.
  controls::TCDRAWCELL(Cell(1, 4));
  const int h = H();
  // Neighbours differ and every second pixel is equal, which a solid line or an unpainted edge
  // would not satisfy.
  EXPECT_NE(canvas_.At(40, h), canvas_.At(41, h));
  EXPECT_NE(canvas_.At(41, h), canvas_.At(42, h));
  EXPECT_EQ(canvas_.At(40, h), canvas_.At(42, h));
}

TEST_F(CellPainterTest, HeaderOutlineTextAndRowsThatDoNotFit) {
  controls::CellPaintArgs header = Cell(0, 3);
  header.xValue = xb::Value("WWWW");
  header.nClrFore = RGB(255, 255, 0);
  controls::TCDRAWCELL(header);
  const int h = H();
  // The black outline: the bottom of the grid rectangle and its left - 1.
  EXPECT_EQ(canvas_.At(50, h - 1), RGB(0, 0, 0));
  EXPECT_EQ(canvas_.At(19, h / 2), RGB(0, 0, 0));
  EXPECT_GT(canvas_.Count(0, h, RGB(255, 255, 0)), 10);  // the text in its colour
  // Right alignment puts the text at the cell's right.
  controls::CellPaintArgs right = Cell(1, 0);
  right.xValue = xb::Value("WW");
  right.nClrFore = RGB(0, 0, 255);
  right.nAlign = 1;
  controls::TCDRAWCELL(right);
  // Starts at the canvas width, so if no text pixel is found the value stays 200 and the upper
  // bound below fails.
  int leftmost = 200;
  for (int y = h; y < 2 * h; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (canvas_.At(x, y) == RGB(0, 0, 255)) leftmost = std::min(leftmost, x);
    }
  }
  EXPECT_GT(leftmost, 50);
  EXPECT_LT(leftmost, 78);
  // A row that does not fit whole in the client area (100 high) paints nothing.
  const int rows = 100 / h;
  // Rows count from 0 with the header, so this index is the first row that would cross the lower
  // edge. With a height of 15, rows is 6 and the row would run from 90 to 105, past 100.
  controls::CellPaintArgs beyond = Cell(rows, 3);
  controls::TCDRAWCELL(beyond);
  EXPECT_EQ(canvas_.At(50, rows * h + 1), RGB(255, 0, 255));
  // Width -1 runs to the client's right edge.
  controls::CellPaintArgs last = Cell(2, 0);
  last.nWidth = -1;
  controls::TCDRAWCELL(last);
  EXPECT_EQ(canvas_.At(199, 2 * h + h / 2), RGB(0, 128, 0));
}

TEST_F(CellPainterTest, BitmapByHandleAndByStripSlot) {
  // A 4 x 4 red bitmap with a white corner (transparent).
  HDC hMem = CreateCompatibleDC(canvas_.hDC);
  HBITMAP hBmp = CreateCompatibleBitmap(canvas_.hDC, 4, 4);
  HGDIOBJ old = SelectObject(hMem, hBmp);
  RECT all{0, 0, 4, 4};
  FillRect(hMem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Leaves row 0 and column 0 white, so the top-left pixel, the one that names the transparent
  // colour, differs from the red picture.
  RECT inner{1, 1, 4, 4};
  FillRect(hMem, &inner, red);
  // GDI lets a bitmap be selected into one DC at a time, so it is taken out of this one before the
  // painter uses it.
  SelectObject(hMem, old);
  controls::CellPaintArgs a = Cell(1, 0);
  a.nBitmap = controls::kCellBitmap;
  // The handle travels as a number. A double holds whole numbers exactly up to 2^53 and a Windows
  // handle has 32 significant bits, so it comes back unchanged.
  a.xValue = xb::Value(static_cast<double>(reinterpret_cast<intptr_t>(hBmp)));
  controls::TCDRAWCELL(a);
  const int h = H();
  // At the content's top-left (cell left + 2): the corner takes the cell's background.
  EXPECT_EQ(canvas_.At(22, h), RGB(0, 128, 0));
  EXPECT_EQ(canvas_.At(24, h + 2), RGB(255, 0, 0));
  // A strip of two 32-pixel slots: slot 2 starts at x 33 (index x 32 - 31), blue with a white
  // corner; drawn centred.
  HBITMAP hStrip = CreateCompatibleBitmap(canvas_.hDC, 64, 8);
  old = SelectObject(hMem, hStrip);
  RECT strip{0, 0, 64, 8};
  FillRect(hMem, &strip, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  // Slot 2 begins at x 33, so filling from x 34 and y 1 keeps its corner white. That leaves 7 x 7
  // = 49 blue pixels, of which the test wants more than 30.
  RECT slot{34, 1, 41, 8};
  FillRect(hMem, &slot, blue);
  SelectObject(hMem, old);
  controls::CellPaintArgs s = Cell(2, 0);
  s.nBitmap = controls::kCellBitmap;
  // The value holds the slot number, then the picture's width and height, 8 x 8 here; the strip
  // itself is passed in xCache.
  s.xValue = xb::Value(xb::Value::ArrayOf({xb::Value(2), xb::Value(8), xb::Value(8)}));
  s.xCache = hStrip;
  controls::TCDRAWCELL(s);
  EXPECT_GT(canvas_.Count(2 * h, 3 * h, RGB(0, 0, 255)), 30);
  EXPECT_EQ(canvas_.Count(2 * h, 3 * h, RGB(255, 255, 255)), 0);  // the corner took the back
  DeleteObject(red);
  DeleteObject(blue);
  DeleteObject(hBmp);
  DeleteObject(hStrip);
  DeleteDC(hMem);
}

// ---- A browse on the screen ----

TEST_F(TCBrowseTest, ClassicLookAndOrderHeaderColoursOnTheScreen) {
  MakeCompanies(browse_test::CompanyNames(5));
  // The classic look is on only while the browse is made and off again before Show. The colours
  // and grid checked below must therefore come from what the browse took over when it was created.
  users::LCLASSIC(true);
  auto brw = Browse(300, 150, "Empresa");
  users::LCLASSIC(false);
  brw->AddColumn(FieldColumn("Empresa", 1, 60, "CodEmp"));
  brw->AddColumn(FieldColumn("Empresa", 2, 200));
  kit::testing::ShotOnFailure shot(brw->hWnd, "tcbrowse-classic");
  Show(*brw);
  EXPECT_EQ(brw->nLineStyle, controls::kGrid3D);
  EXPECT_EQ(brw->nColOrder, 1);  // the first column with a tag
  const int h = RowHeight(*brw);
  // Black on silver, 3-D grid, the last column to the right edge; the classic header.
  EXPECT_EQ(Pixel(*brw, 150, 2 * h + h / 2 + 3), RGB(192, 192, 192));
  // Row 2 is the first row that is not selected. It spans 2h to 3h - 1, so this is its bottom grid
  // line.
  EXPECT_EQ(Pixel(*brw, 150, 3 * h - 1), GetSysColor(COLOR_BTNSHADOW));
  // The columns ask for 60 + 200 = 260 of the 300 pixels, so silver next to the client's right
  // edge shows that the last column was extended.
  RECT client{};
  GetClientRect(brw->hWnd, &client);
  EXPECT_EQ(Pixel(*brw, client.right - 2, 2 * h + 3), RGB(192, 192, 192));
  EXPECT_EQ(Pixel(*brw, 150, h / 2 + 1), RGB(192, 192, 192));
  // The selected row in the focus colour.
  EXPECT_EQ(Pixel(*brw, 150, h + h / 2 + 3), brw->nClrBackFocus);
}

TEST_F(TCBrowseTest, TealHeaderGivesANavyOrderHeaderWithYellowText) {
  MakeCompanies(browse_test::CompanyNames(3));
  auto brw = Browse(300, 150, "Empresa");
  // A COLORREF is laid out as 0x00BBGGRR: 0x808000 is teal, 0x800000 navy and 0x00FFFF yellow. The
  // order header's colours are not set by the test, the browse picks them from this one.
  brw->nClrBackHead = 0x808000;
  brw->AddColumn(FieldColumn("Empresa", 1, 60, "CodEmp"));
  brw->AddColumn(FieldColumn("Empresa", 2, 200));
  Show(*brw);
  EXPECT_EQ(brw->nOClrBackHead, 0x800000u);
  EXPECT_EQ(brw->nOClrForeHead, 0x00FFFFu);
  const int h = RowHeight(*brw);
  // x 55 lies in column 1, the order column, which ends at 60; x 200 lies in column 2.
  EXPECT_EQ(Pixel(*brw, 55, h / 2), 0x800000u);
  EXPECT_EQ(Pixel(*brw, 200, h / 2), 0x808000u);
}

TEST_F(TCBrowseTest, ALineMoveAtTheLastVisibleRowScrollsOneLine) {
  MakeCompanies(browse_test::CompanyNames(30));
  auto brw = Browse(300, 150, "Empresa");
  brw->AddColumn(FieldColumn("Empresa", 1, 60, "CodEmp"));
  brw->AddColumn(FieldColumn("Empresa", 2, 200));
  Show(*brw);
  const int rows = brw->nRowCount();
  ASSERT_GT(rows, 3);
  // The cursor starts on row 1, so rows - 1 moves put it on the last visible row without
  // scrolling.
  for (int i = 1; i < rows; ++i) SendMessageA(brw->hWnd, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(brw->nRowPos, rows);
  SendMessageA(brw->hWnd, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(brw->nRowPos, rows);
  // No full repaint may be pending here: the move scrolls the picture by a line, and a repaint
  // would hide any scrolling error from the comparison below.
  EXPECT_FALSE(brw->lRePaint);
  // The codes have two digits: with 8 visible rows the record is "09", with 9 it is "10".
  EXPECT_EQ(Field("Empresa", 1), std::to_string(rows + 1).insert(0, rows + 1 < 10 ? "0" : ""));
  // Paints what is still pending before the capture, or the picture would show a half-finished
  // scroll.
  UpdateWindow(brw->hWnd);
  // After the scroll the first row shows the second record: the screen matches a full repaint.
  const auto scrolled = kit::testing::CaptureClient(brw->hWnd);
  brw->Refresh();
  UpdateWindow(brw->hWnd);
  const auto repainted = kit::testing::CaptureClient(brw->hWnd);
  ASSERT_EQ(scrolled.colours.size(), repainted.colours.size());
  // Equal sizes were asserted above, so one index serves both pictures. Only the first difference
  // is reported, with both pictures saved, instead of one failure per pixel.
  for (size_t i = 0; i < scrolled.colours.size(); ++i) {
    if (scrolled.colours[i] != repainted.colours[i]) {
      ADD_FAILURE() << "first difference at x " << i % scrolled.width << ", y "
                    << i / scrolled.width << " (row height " << RowHeight(*brw) << ")";
      kit::testing::SaveBmp(scrolled, kit::testing::FailureShotFolder() + "/tcbrowse-scrolled.bmp");
      kit::testing::SaveBmp(repainted,
                            kit::testing::FailureShotFolder() + "/tcbrowse-repainted.bmp");
      break;
    }
  }
}

TEST_F(TCBrowseTest, CellModeWithFrozenColumnsAndTheScrollCodes) {
  auto brw = Browse(300, 150);
  brw->lCellBrw = true;
  auto rows = std::make_shared<xb::Array>();
  for (int i = 0; i < 5; ++i) rows->push_back(xb::Value(i));
  brw->SetArray(rows);
  // Eight columns of 100 pixels in a browse 300 wide: they cannot all be in sight, so moving the
  // cell must scroll them.
  for (int i = 1; i <= 8; ++i)
    brw->AddColumn(Column("C" + std::to_string(i), 100, [] { return xb::Value("x"); }));
  brw->nFreeze = 1;
  Show(*brw);
  EXPECT_EQ(brw->nColPos, 2);  // the first shown column lies after the frozen ones
  // Right, right, right: the cell walks, and the shown columns scroll when it passes the edge.
  for (int i = 0; i < 3; ++i) SendMessageA(brw->hWnd, WM_KEYDOWN, VK_RIGHT, 0);
  // The cell starts at 1 and moves one column per key, frozen or not. Column 4 would end at pixel
  // 400, so the shown columns had to scroll.
  EXPECT_EQ(brw->nCell, 4);
  EXPECT_GT(brw->nColPos, 2);
  // Left never scrolls the shown columns into the frozen ones.
  for (int i = 0; i < 6; ++i) SendMessageA(brw->hWnd, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(brw->nCell, 1);
  EXPECT_EQ(brw->nColPos, 2);
  // lNoLite is cleared on the cell's own column and set on the one beside it, which limits the
  // highlight to a single cell.
  EXPECT_FALSE(brw->GetColumn(1)->lNoLite);
  EXPECT_TRUE(brw->GetColumn(2)->lNoLite);
  struct Code {
    int code;
    int pos;
    int nCell;
  };
  // The codes run in this order on the same browse, each from where the one before left the cell.
  // A negative nCell is no column but selects one of the looser checks in the loop.
  const Code codes[] = {
      {SB_LINERIGHT, 0, 2},
      {SB_PAGERIGHT, 0, -1},  // checked below: past the shown columns
      {SB_THUMBPOSITION, 5, 5},
      {SB_PAGELEFT, 0, -2},  // checked below: back to the first shown column
      {SB_RIGHT, 0, -3},     // the rightmost columns in sight
      {SB_LEFT, 0, 1},
      {SB_LINELEFT, 0, 1},
  };
  for (const Code& c : codes) {
    const int before = brw->nCell;
    SendMessageA(brw->hWnd, WM_HSCROLL, MAKEWPARAM(c.code, c.pos), 0);
    if (c.nCell >= 0) {
      EXPECT_EQ(brw->nCell, c.nCell) << c.code;
    } else if (c.nCell == -1) {
      EXPECT_GT(brw->nCell, before) << c.code;
    } else if (c.nCell == -2) {
      EXPECT_LT(brw->nCell, before) << c.code;
      EXPECT_EQ(brw->nCell, brw->nColPos) << c.code;
    } else {
      EXPECT_EQ(brw->nColPos, 8) << c.code;
    }
    // One column is frozen, so the first shown column may not go below nFreeze + 1 = 2, whichever
    // way the browse scrolls.
    EXPECT_GE(brw->nColPos, 2) << c.code;
  }
  // Unknown codes are not handled.
  SendMessageA(brw->hWnd, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  EXPECT_EQ(brw->nCell, 1);
}

TEST_F(TCBrowseTest, BorderAndColumnDragsByMouseMessages) {
  auto brw = Browse(300, 150);
  brw->SetArray(std::make_shared<xb::Array>(xb::Array{xb::Value(1)}));
  for (const char* name : {"A", "B", "C"})
    brw->AddColumn(Column(name, 80, [] { return xb::Value("x"); }));
  Show(*brw);
  const int y = RowHeight(*brw) / 2;
  // Sends a whole drag at header height: press, a move to the halfway point, a move to the target,
  // and the release there. The position comes from the messages, so the real mouse pointer plays
  // no part.
  auto drag = [&](int from, int to) {
    SendMessageA(brw->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, y));
    SendMessageA(brw->hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from + to) / 2, y));
    SendMessageA(brw->hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, y));
    SendMessageA(brw->hWnd, WM_LBUTTONUP, 0, MAKELPARAM(to, y));
  };
  drag(80, 110);  // column A's right border, 30 pixels right
  EXPECT_EQ(brw->aColSizes[0], 110);
  EXPECT_EQ(brw->GetColumn(1)->nWidth, 110);
  EXPECT_FALSE(brw->lLineDrag);
  // The border would end at x 3, a width of 110 - 107 = 3, which is raised to the minimum.
  drag(110, 3);  // far past its left: the narrowest width, never zero or less
  EXPECT_EQ(brw->aColSizes[0], TCBrowse::kMinColumnWidth);
  // A column dragged over another on the header exchanges the two.
  const int a = brw->aColSizes[0];
  // Column 2 now spans a to a + 80 and column 3 the next 80 pixels. The drag runs from the middle
  // of one to the middle of the other, well away from the borders that would start a resize.
  drag(a + 40, a + 80 + 40);
  EXPECT_EQ(brw->GetColumn(2)->cHeading, "C");
  EXPECT_EQ(brw->GetColumn(3)->cHeading, "B");
  EXPECT_FALSE(brw->lColDrag);
  // The capture must be given back after a drag, or the browse would go on receiving mouse input
  // meant for other windows.
  EXPECT_EQ(GetCapture(), nullptr);
}

// A data object of numbered records in key order, for the browse's data-object source.
class FakeDataObject : public controls::BrowseDataObject {
 public:
  // The keys must be in ascending order, because Seek does a binary search, and there must be at
  // least one, because Skipper and Key rely on a valid position.
  explicit FakeDataObject(std::vector<int> keys) : keys_(std::move(keys)) {}
  int64_t RecCount() override { return static_cast<int64_t>(keys_.size()); }
  void GoTop() override { at_ = 1; }
  void GoBottom() override { at_ = RecCount(); }
  // Stops at both ends and returns the distance really moved, which tells the browse that an end
  // was reached: from record 3 of 4, a skip of 5 lands on 4 and returns 1.
  int64_t Skipper(int64_t n) override {
    const int64_t target = std::clamp<int64_t>(at_ + n, 1, RecCount());
    const int64_t moved = target - at_;
    at_ = target;
    return moved;
  }
  bool SetOrder(const std::string& cOrder) override {
    order = cOrder;
    return true;
  }
  // Moves to the first key that is not smaller, but returns true only for an exact match. With
  // keys 10 to 40, a seek of 39 lands on 40 and returns false; 399 sets eof_ and leaves the
  // position alone.
  bool Seek(const xb::Value& key, bool) override {
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), static_cast<int>(key.NumberOr()));
    eof_ = it == keys_.end();
    if (!eof_) at_ = it - keys_.begin() + 1;
    return !eof_ && *it == static_cast<int>(key.NumberOr());
  }
  bool Eof() override { return eof_; }
  uint32_t RecNo() override { return static_cast<uint32_t>(at_); }
  void GoTo(uint32_t n) override { at_ = n; }
  int Key() const { return keys_[static_cast<size_t>(at_ - 1)]; }
  std::string order;

 private:
  std::vector<int> keys_;
  int64_t at_ = 1;
  bool eof_ = false;
};

TEST_F(TCBrowseTest, ADataObjectIsBrowsedAndSoughtThroughItsOwnMethods) {
  auto data = std::make_shared<FakeDataObject>(std::vector<int>{10, 20, 30, 40});
  auto brw = Browse();
  brw->SetoDBF(data);
  auto col = Column("Clave", 80, [&] { return xb::Value(data->Key()); });
  col->cOrder = "Clave";
  brw->AddColumn(col);
  Show(*brw);
  EXPECT_EQ(brw->cAlias, "DBFOBJECT");
  EXPECT_EQ(brw->nLen, 4);
  EXPECT_EQ(data->order, "Clave");  // the first column with a tag: its order
  SendMessageA(brw->hWnd, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(data->Key(), 20);
  EXPECT_EQ(brw->nRowPos, 2);
  // None of the fake's methods reports a key type, so the test sets it: "N" makes the typed digits
  // seek as a number.
  brw->cOrderType = "N";
  kit::testing::CountingSound sound;
  kit::ScopedOverride<kit::Sound> quiet(sound);
  SendMessageA(brw->hWnd, WM_CHAR, '3', 0);  // 3: the soft seek stops at the first key, 10
  EXPECT_EQ(data->Key(), 10);
  SendMessageA(brw->hWnd, WM_CHAR, '9', 0);  // 39: the soft seek stops at 40
  EXPECT_EQ(data->Key(), 40);
  SendMessageA(brw->hWnd, WM_CHAR, '9', 0);  // 399: past the end, back with a tone
  EXPECT_EQ(data->Key(), 40);
  // The digit that led past the end is dropped from the seek text too, so typing can go on from
  // "39".
  EXPECT_EQ(brw->cSeek, "39");
  EXPECT_EQ(sound.tones().size(), 1u);
}

// ---- Seek ----

class TCBrowseSeekTest : public TCBrowseTest {
 protected:
  // MakeKeys must have created the table first. Only the first column carries a tag, so it becomes
  // the order column, and cOrderType follows the type of its key.
  std::shared_ptr<TCBrowse> KeysBrowse() {
    auto brw = Browse(300, 150, "Keys");
    brw->AddColumn(FieldColumn("Keys", 1, 100, "Key"));
    brw->AddColumn(FieldColumn("Keys", 2, 100));
    Show(*brw);
    return brw;
  }
  // The cast keeps characters above 127 from being sign-extended into a wrong key code.
  void Type(TCBrowse& brw, const std::string& keys) {
    for (char c : keys) SendMessageA(brw.hWnd, WM_CHAR, static_cast<unsigned char>(c), 0);
  }
  kit::testing::CountingSound sound_;
  // Declared after sound_, so the override ends before the sound object it refers to is destroyed.
  kit::ScopedOverride<kit::Sound> useSound_{sound_};
};

TEST_F(TCBrowseSeekTest, TextOrder) {
  MakeKeys('C', 3, {xb::Value("ABA"), xb::Value("BCA"), xb::Value("BCD"), xb::Value("CAA")});
  auto brw = KeysBrowse();
  EXPECT_EQ(brw->cOrderType, "C");
  struct Step {
    std::string keys;
    std::string cSeek;
    std::string record;
    size_t tones;
  };
  // The tone counts are running totals. Backspace shortens "BCD" to "BC" and seeks again, which
  // moves the record back to BCA. "z" would make "BCZ", which no key starts with, so the letter is
  // dropped and a tone given.
  const Step steps[] = {
      {"b", "B", "BCA", 0},   {"c", "BC", "BCA", 0},
      {"d", "BCD", "BCD", 0}, {"x", "BCD", "BCD", 1},  // the key is full: a tone
      {"\b", "BC", "BCA", 1},                          // sought again: the first key from "BC"
      {"z", "BC", "BCA", 2},                           // not found: record and text stay
  };
  for (const Step& s : steps) {
    Type(*brw, s.keys);
    EXPECT_EQ(brw->cSeek, s.cSeek) << s.keys;
    EXPECT_EQ(Field("Keys", 1), s.record) << s.keys;
    EXPECT_EQ(sound_.tones().size(), s.tones) << s.keys;
  }
  // A line move clears the seek text.
  SendMessageA(brw->hWnd, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(brw->cSeek, "");
}

TEST_F(TCBrowseSeekTest, NumericOrderIgnoresLettersWithATone) {
  MakeKeys('N', 5, {xb::Value(5), xb::Value(12), xb::Value(40), xb::Value(7)});
  auto brw = KeysBrowse();
  EXPECT_EQ(brw->cOrderType, "N");
  Type(*brw, "1");
  // The order is 5, 7, 12, 40, so the first key not below 1 is 5. The miss is no error, since more
  // digits may follow, and no tone is given.
  EXPECT_EQ(Area("Keys").FieldGet(1).AsNumber(), 5);  // soft seek of 1: the first key
  Type(*brw, "2");
  EXPECT_EQ(Area("Keys").FieldGet(1).AsNumber(), 12);
  Type(*brw, "a");
  EXPECT_EQ(brw->cSeek, "12");
  EXPECT_EQ(sound_.tones().size(), 1u);
  Type(*brw, "0");  // 120: past every key: back, with a tone
  EXPECT_EQ(brw->cSeek, "12");
  EXPECT_EQ(Area("Keys").FieldGet(1).AsNumber(), 12);
  EXPECT_EQ(sound_.tones().size(), 2u);
}

TEST_F(TCBrowseSeekTest, DateOrderFillsTheBlankDateAndSeeksWhenWhole) {
  const std::string format = xb::settings::DateFormat();
  xb::settings::SetDateFormat("dd/mm/yyyy");
  struct Restore {
    std::string format;
    ~Restore() { xb::settings::SetDateFormat(format); }
  } restore{format};
  const xb::Date d1 = xb::CToD("01/02/2024"), d2 = xb::CToD("15/03/2024");
  // The later date is added first, so only an indexed browse starts on 01/02/2024, as checked
  // below.
  MakeKeys('D', 8, {xb::Value(d2), xb::Value(d1)});
  auto brw = KeysBrowse();
  EXPECT_EQ(brw->cOrderType, "D");
  const std::string blank = "  /  /    ";
  // The blank follows the date format set above: blanks for the digits with the separators in
  // place, ten characters for dd/mm/yyyy.
  EXPECT_EQ(brw->cSeek, blank);
  EXPECT_EQ(brw->cSeek.size(), 10u);
  // Digits fill the blanks from the left and step over the separators. While a blank is left there
  // is no whole date to seek, so the record stays.
  Type(*brw, "1503");
  EXPECT_EQ(brw->cSeek, "15/03/    ");
  EXPECT_EQ(xb::DToC(Area("Keys").FieldGet(1).AsDate()), "01/02/2024");  // not sought yet
  Type(*brw, "2024");
  EXPECT_EQ(brw->cSeek, "15/03/2024");
  EXPECT_EQ(xb::DToC(Area("Keys").FieldGet(1).AsDate()), "15/03/2024");
  EXPECT_TRUE(sound_.tones().empty());
  Type(*brw, "x");
  EXPECT_EQ(sound_.tones().size(), 1u);
}

TEST_F(TCBrowseSeekTest, DateSeekText) {
  struct Case {
    std::string text;
    int key;
    std::string result;
    size_t tones;
  };
  // A digit fills the first blank; key 8, backspace, clears the digit before it. Where a separator
  // lies between, it goes one place further: in "12/03/" the first blank is at 7 and place 6 is a
  // slash, so place 5 is cleared. An already blank date stays as it is without a tone.
  const Case cases[] = {
      {"  /  /    ", '1', "1 /  /    ", 0},
      {"12/0 /    ", '3', "12/03/    ", 0},
      {"12/03/2024", '5', "12/03/2024", 1},  // no blank left
      {"12/  /    ", 8, "1 /  /    ", 0},    // blank at 4: two places back
      {"12/03/    ", 8, "12/0 /    ", 0},    // blank at 7
      {"12/0 /    ", 8, "12/  /    ", 0},
      {"12/03/2024", 8, "12/03/202 ", 0},  // no blank: the last goes
      {"  /  /    ", 8, "  /  /    ", 0},
      {"  /  /    ", 'a', "  /  /    ", 1},
  };
  for (const Case& c : cases) {
    const size_t before = sound_.tones().size();
    EXPECT_EQ(controls::DATESEEK(c.text, c.key), c.result) << c.text << " " << c.key;
    EXPECT_EQ(sound_.tones().size() - before, c.tones) << c.text;
  }
}

TEST_F(TCBrowseSeekTest, ArrayBrowsesIgnoreTypedCharacters) {
  auto brw = Browse();
  brw->SetArray(std::make_shared<xb::Array>(xb::Array{xb::Value("a"), xb::Value("b")}));
  auto col = Column("A", 80, [] { return xb::Value("x"); });
  col->cOrder = "Key";
  brw->AddColumn(col);
  Show(*brw);
  // The column names a tag, but an array has no index to go with it. No order column is chosen and
  // SetOrder refuses.
  EXPECT_EQ(brw->nColOrder, 0);
  EXPECT_FALSE(brw->SetOrder(1));
  Type(*brw, "ab");
  EXPECT_EQ(brw->cSeek, "");
  EXPECT_TRUE(sound_.tones().empty());
}

// ---- Editing ----

struct AnsweringEditor : controls::ColumnEditor {
  // Keeps each request for later checks and returns the prepared answer at once; an empty answer
  // stands for a cancelled edit.
  std::optional<xb::Value> Edit(const controls::ColumnEditRequest& r) override {
    asked.push_back(r);
    return answer;
  }
  std::optional<xb::Value> answer;
  std::vector<controls::ColumnEditRequest> asked;
};

TEST_F(TCBrowseTest, InPlaceEditsStoreUnderARecordLockAndMove) {
  MakeCompanies(browse_test::CompanyNames(4));
  auto brw = Browse(300, 150, "Empresa");
  brw->lCellBrw = true;
  brw->AddColumn(FieldColumn("Empresa", 1, 60, "CodEmp"));
  auto name = brw->AddColumn(FieldColumn("Empresa", 2, 200));
  name->lEdit = true;
  // With the value 2 an accepted edit goes on to the next row, so the first step ends on record 2;
  // a cancelled or refused one stays on record 1.
  name->nEditMove = 2;
  int posted = 0;
  // Runs only after a value was stored, so the count stays at 1 through the cancelled and the
  // locked step.
  name->bPostEdit = [&](const xb::Value&) { ++posted; };
  Show(*brw);
  AnsweringEditor editor;
  kit::ScopedOverride<controls::ColumnEditor> use(editor);
  struct Step {
    const char* what;
    std::optional<xb::Value> answer;
    bool otherHoldsLock;
    std::string stored;  // at record 1
    int row;
    int posted;
  };
  const Step steps[] = {
      {"accepted", xb::Value("Nuevo"), false, "Nuevo", 2, 1},
      {"cancelled", std::nullopt, false, "Nuevo", 1, 1},
      {"locked elsewhere", xb::Value("Otro"), true, "Nuevo", 1, 1},
  };
  for (const Step& s : steps) {
    // Each step starts on record 1 in the editable cell, since an accepted edit has moved the row.
    Area("Empresa").GoTop();
    brw->nRowPos = 1;
    brw->lHitTop = brw->lHitBottom = false;
    brw->nCell = 2;
    editor.answer = s.answer;
    if (s.otherHoldsLock) {
      // Opens the same table a second time under another alias, whose record lock then shuts out
      // the browse's work area as another user's would.
      ASSERT_TRUE(base::LNETUSE(folder_ / "Empresa.dbf", {.alias = "Otra"}));
      Area("Otra").GoTo(1);
      ASSERT_TRUE(Area("Otra").RLock());
    }
    SendMessageA(brw->hWnd, WM_KEYDOWN, VK_RETURN, 0);
    // Noted before the move to record 1, which the checks on the stored value need.
    const uint32_t now = Area("Empresa").RecNo();
    Area("Empresa").GoTo(1);
    EXPECT_EQ(Field("Empresa", 2).substr(0, s.stored.size()), s.stored) << s.what;
    // The browse's own lock must be released after every outcome, or the record would stay closed
    // to others.
    EXPECT_FALSE(Area("Empresa").IsLocked(1)) << s.what;
    EXPECT_EQ(static_cast<int>(now), s.row) << s.what;
    EXPECT_EQ(posted, s.posted) << s.what;
  }
  ASSERT_FALSE(boxes_.shown().empty());
  EXPECT_EQ(boxes_.shown().back().text, "Record in use");
  EXPECT_EQ(boxes_.shown().back().title, "Please, try again");
  // The editor lies over the cell: column 2 starts 60 pixels in, one row down.
  ASSERT_FALSE(editor.asked.empty());
  RECT win{};
  GetWindowRect(brw->hWnd, &win);
  // The rectangle is in screen coordinates, top first and then left, so it is compared with the
  // window's place on the screen.
  EXPECT_EQ(editor.asked[0].aRect[1], win.left + 60);
  EXPECT_EQ(editor.asked[0].aRect[0], win.top + RowHeight(*brw) + 1);
  EXPECT_EQ(std::string(editor.asked[0].xValue.TextOr()).substr(0, 9), "Empresa 1");
}

TEST_F(TCBrowseTest, LogicalCellsEditAsYesOrNo) {
  auto brw = Browse();
  auto flags = std::make_shared<xb::Array>(xb::Array{xb::Value(false)});
  brw->SetArray(flags);
  // Reads and writes the same array element: bData gives the cell its value and bAssign stores the
  // edited one, so the change can be checked in the array itself.
  auto col = Column("Activo", 80, [&] { return (*flags)[0]; });
  col->bAssign = [&](const xb::Value& v) { (*flags)[0] = v; };
  col->lEdit = true;
  brw->AddColumn(col);
  Show(*brw);
  AnsweringEditor editor;
  editor.answer = xb::Value(true);
  kit::ScopedOverride<controls::ColumnEditor> use(editor);
  const int h = RowHeight(*brw);
  // One and a half row heights down lies in the middle of the first data row, below the header. A
  // double click there opens the editor without cell mode or the Return key.
  SendMessageA(brw->hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, h + h / 2));
  ASSERT_EQ(editor.asked.size(), 1u);
  // The logical value is offered as two texts, but the request and the answer still carry a
  // logical value, which is what bAssign stores.
  EXPECT_EQ(editor.asked[0].aChoices, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(editor.asked[0].xValue, xb::Value(false));
  EXPECT_EQ((*flags)[0], xb::Value(true));
}

}  // namespace
