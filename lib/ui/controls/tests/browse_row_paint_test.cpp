// The two row painters on a memory DC: the colours of header, plain, current and disabled rows
// in the classic and the 2007 look, with and without a colour scheme, and bitmap cells.
#include <gtest/gtest.h>

#include "browse_test_support.h"
#include "controls/browse_bitmaps.h"
#include "controls/row_paint.h"
#include "controls/tcolors.h"
#include "window/colour_maths.h"
#include "window/testing/dib_canvas.h"

namespace {

using browse_test::BrowseTest;
using controls::RowPaintArgs;
using controls::RowPaintContext;
using window::testing::DibCanvas;

constexpr COLORREF kFocus = RGB(10, 36, 106);
constexpr COLORREF kNoFocus = 8421504;
constexpr int kWidth = 200;

class RowPaintTest : public BrowseTest {
 protected:
  RowPaintTest()
      : font_(CreateFontA(-12, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                          "Arial")) {
    context_.nClientWidth = kWidth;
    context_.nClrBackFocus = kFocus;
    context_.nClrBackFocusNoFocused = kNoFocus;
    context_.nClrBrowseText = 0;
  }
  ~RowPaintTest() override { DeleteObject(font_); }

  RowPaintArgs Row(int nRow, COLORREF text, COLORREF pane, std::vector<xb::Value> values = {}) {
    RowPaintArgs a;
    a.hDC = canvas_.hDC;
    a.nRow = nRow;
    a.aValues = values.empty() ? std::vector<xb::Value>{"", "", ""} : std::move(values);
    a.aColSizes = {40, 60, 100};
    a.nClrText = text;
    a.nClrPane = pane;
    a.hFont = font_;
    a.nHLine = 5;
    a.nLineStyle = 5;
    a.nClrLine = 0;
    return a;
  }
  int Paint(const RowPaintArgs& a, bool look07) {
    base::ScopedHook look("LLOOK07", [look07](std::span<const xb::Value>) { return look07; });
    return controls::wBrwLineEx(a, context_, &height_);
  }
  // The colour in the middle of column 2's left half of a row (no text there).
  COLORREF Middle(int nRow) const { return canvas_.At(45, height_ * nRow + height_ / 2); }

  DibCanvas canvas_{kWidth, 120, RGB(255, 0, 255)};
  HFONT font_;
  RowPaintContext context_;
  int height_ = 0;
};

TEST_F(RowPaintTest, ClassicRowsTakeTheirPaneColour) {
  const int bottom = Paint(Row(1, 0, RGB(237, 239, 234)), false);
  EXPECT_GT(height_, 10);
  EXPECT_EQ(bottom, 2 * height_);
  EXPECT_EQ(Middle(1), RGB(237, 239, 234));
  Paint(Row(2, RGB(255, 255, 255), kFocus), false);
  EXPECT_EQ(Middle(2), kFocus);
  // The grid of line style 5 frames the cells in the line colour, one line between two cells:
  // column 1's right edge (x = 39) is column 2's left line; column 2 starts on its pane.
  EXPECT_EQ(canvas_.At(39, height_ + height_ / 2), RGB(0, 0, 0));
  EXPECT_EQ(canvas_.At(40, height_ + height_ / 2), RGB(237, 239, 234));
  EXPECT_EQ(canvas_.At(99, height_ + height_ / 2), RGB(0, 0, 0));
  EXPECT_EQ(canvas_.At(98, height_ + height_ / 2), RGB(237, 239, 234));
  EXPECT_EQ(canvas_.At(100, height_ + height_ / 2), RGB(237, 239, 234));
}

// Without a line colour of the user's, the classic grid is the look's own: the system's
// button-shadow colour (a user look that sets none answers 0, which is not a colour to draw).
TEST_F(RowPaintTest, ClassicGridWithoutAGivenColourTakesTheButtonShadow) {
  RowPaintArgs a = Row(1, 0, RGB(237, 239, 234));
  a.nClrLine.reset();
  Paint(a, false);
  EXPECT_EQ(canvas_.At(39, height_ + height_ / 2), GetSysColor(COLOR_BTNSHADOW));
}

// In cell style the selection is painted over the row's own painting, in the active cell only:
// the other cells keep their pane and their text, none of it in the focus colours.
TEST_F(RowPaintTest, ClassicCellStyleSelectionPaintsOnlyTheActiveCell) {
  const std::vector<xb::Value> cells{"WWWW", "W", "WWWWWWWWWW"};
  context_.lCellStyle = true;
  Paint(Row(1, 0, RGB(237, 239, 234), cells), false);
  context_.lDrawingSel = true;
  RowPaintArgs selection = Row(1, RGB(255, 255, 255), kFocus, cells);
  selection.nColAct = 2;
  Paint(selection, false);
  int focusColours = 0, text = 0;
  for (int y = height_ + 1; y < 2 * height_ - 1; ++y) {
    for (int x : {2, 10, 20, 30, 36, 104, 120, 140, 160, 180, 196}) {
      const COLORREF c = canvas_.At(x, y);
      focusColours += (c == RGB(255, 255, 255) || c == kFocus) ? 1 : 0;
    }
    for (int x = 2; x < 37; ++x) text += canvas_.At(x, y) == RGB(0, 0, 0) ? 1 : 0;
  }
  EXPECT_EQ(focusColours, 0);
  EXPECT_GT(text, 0);                                        // column 1's own text is still there
  EXPECT_EQ(canvas_.At(80, height_ + height_ / 2), kFocus);  // the active cell, right of its text
}

TEST_F(RowPaintTest, ClassicHeaderTakesTheHeaderColour) {
  Paint(Row(0, 0, 13292503, {"#", "Cod.", "Nombre"}), false);
  EXPECT_EQ(canvas_.At(30, height_ / 2), 13292503u);
}

TEST_F(RowPaintTest, NoHeaderStartsTheFirstRowAtTheTop) {
  context_.lNoHead = true;
  EXPECT_EQ(Paint(Row(0, 0, RGB(1, 2, 3)), false), 0);  // the header has no height
  Paint(Row(1, 0, RGB(200, 0, 0)), false);
  EXPECT_EQ(canvas_.At(45, height_ / 2), RGB(200, 0, 0));
}

TEST_F(RowPaintTest, Look2007PaintsWhiteRowsAndItsOwnHeader) {
  Paint(Row(0, 0, 13292503, {"#", "Cod.", "Nombre"}), true);
  EXPECT_EQ(canvas_.At(30, height_ / 2), 14872561u);  // RGB 241,239,226 whatever was given
  Paint(Row(1, 0, RGB(237, 239, 234)), true);
  EXPECT_EQ(Middle(1), RGB(255, 255, 255));
  context_.lColorBlocks = true;
  Paint(Row(2, 0, RGB(237, 239, 234)), true);
  EXPECT_EQ(Middle(2), RGB(237, 239, 234));
}

// One grid line between two cells, in the header and in the data rows: a cell's left line is
// its left neighbour's right one.
TEST_F(RowPaintTest, Look2007DrawsOneLineBetweenTwoCells) {
  Paint(Row(0, 0, 13292503, {"#", "Cod.", "Nombre"}), true);
  const int header = height_ / 2;
  Paint(Row(1, 0, RGB(255, 255, 255)), true);
  const int data = height_ + height_ / 2;
  for (const int x : {39, 99}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(canvas_.At(x, header), 10591645u);
    EXPECT_EQ(canvas_.At(x + 1, header), 14872561u);
    EXPECT_EQ(canvas_.At(x - 1, header), 14872561u);
    EXPECT_EQ(canvas_.At(x, data), 14474460u);
    EXPECT_EQ(canvas_.At(x + 1, data), RGB(255, 255, 255));
    EXPECT_EQ(canvas_.At(x - 1, data), RGB(255, 255, 255));
  }
  EXPECT_EQ(canvas_.At(0, data), RGB(255, 255, 255));  // the first column's line is the border's
}

TEST_F(RowPaintTest, Look2007CurrentRowWithoutAColourSchemeKeepsTheFocusColour) {
  ASSERT_EQ(controls::OCOLOR(), nullptr);
  RowPaintArgs a = Row(1, RGB(255, 255, 255), kFocus);
  a.lFocused = true;
  Paint(a, true);
  EXPECT_EQ(Middle(1), kFocus);
  Paint(Row(2, RGB(255, 255, 255), kNoFocus), true);
  EXPECT_EQ(Middle(2), kNoFocus);
}

TEST_F(RowPaintTest, Look2007CurrentRowTakesTheSchemePanes) {
  const auto scheme = controls::ACTIVATECOLOR(6915072);
  RowPaintArgs focused = Row(1, RGB(255, 255, 255), kFocus);
  focused.lFocused = true;
  Paint(focused, true);
  EXPECT_EQ(Middle(1), scheme->nClrTPane2());
  Paint(Row(2, RGB(255, 255, 255), kNoFocus), true);
  EXPECT_EQ(Middle(2), scheme->nClrTPane1());
}

TEST_F(RowPaintTest, Look2007DisabledTextIsGrey) {
  const std::vector<xb::Value> cells{"", "", "WWWWWWWWWWWW"};
  Paint(Row(1, RGB(0, 0, 0), RGB(255, 255, 255), cells), true);
  const int top = height_, bottom = 2 * height_;
  EXPECT_GT(canvas_.Count(top, bottom, RGB(0, 0, 0)), 10);
  EXPECT_EQ(canvas_.Count(top, bottom, 12632256), 0);
  context_.lActive = false;
  Paint(Row(1, RGB(0, 0, 0), RGB(255, 255, 255), cells), true);
  EXPECT_GT(canvas_.Count(top, bottom, 12632256), 10);
  EXPECT_EQ(canvas_.Count(top, bottom, RGB(0, 0, 0)), 0);
}

// A fixed header keeps its columns from x = 0 whatever the horizontal scroll position; the data
// rows follow the scroll position.
TEST_F(RowPaintTest, Look2007FixedHeaderIgnoresTheScrollPosition) {
  context_.aHeaders = {"A", "B", "C"};
  RowPaintArgs header = Row(0, 0, 13292503, {"A", "B", "C"});
  header.nColPos = 2;  // scrolled one column to the right
  const int mid = [&] {
    Paint(header, true);
    return height_ / 2;
  }();
  EXPECT_NE(canvas_.At(39, mid), 10591645u);  // not fixed: column 2 starts at x 0
  EXPECT_EQ(canvas_.At(59, mid), 10591645u);
  context_.lFixHeader = true;
  Paint(header, true);
  EXPECT_EQ(canvas_.At(39, mid), 10591645u);  // the line between columns 1 and 2, as unscrolled
  EXPECT_NE(canvas_.At(40, mid), 10591645u);
  EXPECT_NE(canvas_.At(59, mid), 10591645u);
  RowPaintArgs row = Row(1, 0, RGB(255, 255, 255));
  row.nColPos = 2;
  Paint(row, true);
  EXPECT_EQ(canvas_.At(59, height_ + height_ / 2), 14474460u);  // the grid of the scrolled row
}

TEST_F(RowPaintTest, RightAlignedTextEndsAtTheRight) {
  RowPaintArgs a = Row(1, RGB(0, 0, 0), RGB(255, 255, 255), {"", "", "1234"});
  a.aJustify = {false, false, true};
  Paint(a, false);
  int leftmost = kWidth;
  for (int y = height_ + 2; y < 2 * height_ - 2; ++y) {
    for (int x = 103; x < kWidth - 2; ++x) {  // inside the cell's frame
      if (canvas_.At(x, y) == RGB(0, 0, 0) && x < leftmost) leftmost = x;
    }
  }
  EXPECT_GT(leftmost, 150);  // the last column runs to 200: the digits sit at its right
}

TEST(BrowseBitmapsTest, OneSlotPerNameAndKindByName) {
  const size_t before = controls::BitmapListSize();
  const xb::Value a = controls::LOADBMPBRW(xb::Value(" BMPSIACT "));
  const xb::Value b = controls::XLOADBITMAP(nullptr, xb::Value("BMPSIACT"));
  const xb::Value f = controls::LOADBMPBRW(xb::Value("tick.bmp"));
  const xb::Value n = controls::LOADBMPBRW(xb::Value(101));
  EXPECT_EQ((*a.AsArray())[0], (*b.AsArray())[0]);
  EXPECT_EQ((*a.AsArray())[3], xb::Value("BMPSIACT"));
  EXPECT_EQ((*a.AsArray())[4], xb::Value(controls::kBitmapResourceName));
  EXPECT_EQ((*f.AsArray())[4], xb::Value(controls::kBitmapFile));
  EXPECT_EQ((*n.AsArray())[4], xb::Value(controls::kBitmapResourceId));
  EXPECT_LE(controls::BitmapListSize(), before + 3);
  EXPECT_TRUE(controls::CREABMPSBRW());
  EXPECT_EQ(controls::GETBMPBRW(), nullptr);
}

// A 4 x 4 bitmap file: magenta corners (transparent), a green middle.
void WriteBitmapFile(const std::string& path) {
  HDC hScreen = GetDC(nullptr);
  DibCanvas art(4, 4, RGB(255, 0, 255));
  for (int y = 1; y < 3; ++y) {
    for (int x = 1; x < 3; ++x) SetPixel(art.hDC, x, y, RGB(0, 160, 0));
  }
  ReleaseDC(nullptr, hScreen);
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(info);
  info.biWidth = 4;
  info.biHeight = 4;
  info.biPlanes = 1;
  info.biBitCount = 24;
  std::vector<uint8_t> pixels(4 * 12);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const COLORREF c = art.At(x, 3 - y);
      uint8_t* p = &pixels[static_cast<size_t>(y) * 12 + x * 3];
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  }
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fwrite(&file, sizeof(file), 1, out);
  std::fwrite(&info, sizeof(info), 1, out);
  std::fwrite(pixels.data(), 1, pixels.size(), out);
  std::fclose(out);
}

TEST_F(RowPaintTest, BitmapCellsAreCentredWithTheirCornerColourTransparent) {
  const std::string path = folder_ / "tick.bmp";
  WriteBitmapFile(path);
  const xb::Value tick = controls::LOADBMPBRW(xb::Value(path));
  Paint(Row(1, 0, RGB(237, 239, 234), {tick, "", ""}), false);
  // Column 1 spans x 0..39: the 4 x 4 bitmap starts at x 17 and half a row less 2 down.
  const int top = height_ + (height_ - 4) / 2;
  EXPECT_EQ(canvas_.At(18, top + 1), RGB(0, 160, 0));  // its middle
  EXPECT_EQ(canvas_.At(17, top), RGB(237, 239, 234));  // its corner shows the row
}

}  // namespace
