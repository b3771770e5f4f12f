// The 2007-look row painter in the dark look, read from the screen: the header's light
// gradient with its bottom line, the current row as a rounded grey gradient bar with the normal
// text colour, and plain rows with only a light vertical line at each column's left edge.
#include <gtest/gtest.h>

#include <cstdlib>

#include "browse_test_support.h"
#include "controls/twbrowse.h"
#include "kit/seam.h"
#include "kit/testing/capture.h"
#include "kit/testing/pump.h"
#include "window/links.h"

namespace {

using browse_test::BrowseTest;
using kit::testing::Pump;

// Keeps the look switch away from the user's stored settings.
struct NoStore : window::DarkLookStore {
  bool Remember(bool) override { return true; }
};

bool Near(COLORREF c, COLORREF expected, int tolerance) {
  return std::abs(GetRValue(c) - GetRValue(expected)) <= tolerance &&
         std::abs(GetGValue(c) - GetGValue(expected)) <= tolerance &&
         std::abs(GetBValue(c) - GetBValue(expected)) <= tolerance;
}

int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

class DarkLookTest : public BrowseTest {
 protected:
  DarkLookTest() { host_->SetBlackLook(true, true); }
  ~DarkLookTest() override { host_->SetBlackLook(false, true); }

  NoStore store_;
  kit::ScopedOverride<window::DarkLookStore> keepStore_{store_};
  window::testing::HostWindow host_{browse_test::kHostArgs};
};

TEST_F(DarkLookTest, Look2007PainterInTheDarkLook) {
  base::ScopedHook look("LLOOK07", [](std::span<const xb::Value>) { return true; });
  ASSERT_TRUE(window::LBLACKLOOK());
  MakeCompanies(browse_test::CompanyNames(6));
  controls::BrowseArgs a;
  a.nWidth = 300, a.nHeight = 220, a.lPixel = true;
  a.oWnd = host_.get();
  a.oFont = kit::TFont::New({.cFaceName = "Arial", .nHeight = -12});
  a.cAlias = "Empresa";
  a.aHeaders = {"#", "Cod.", "Nombre"};
  a.aColSizes = {16, 30, 185};
  a.bLine = [] {
    return controls::Cells{xb::Value(""), Area("Empresa").FieldGet(1), Area("Empresa").FieldGet(2)};
  };
  auto brw = controls::TWBrowse::New(a);
  brw->SetColor(0, RGB(255, 255, 255));
  brw->nClrBackFocus = RGB(10, 36, 106);
  brw->nClrForeFocus = RGB(255, 255, 255);
  ::SetFocus(brw->hWnd);
  brw->Refresh();
  UpdateWindow(brw->hWnd);
  Pump();
  kit::testing::ShotOnFailure shot(brw->hWnd, "browse-dark");
  const kit::testing::Pixels p = kit::testing::CaptureClient(brw->hWnd);
  ASSERT_FALSE(p.empty());
  const int h = brw->nHRow();
  const int x = p.width - 30;  // right of every text

  // The header: white at its top, fading to RGB 241,242,244, with a line of 213,213,213 under.
  EXPECT_TRUE(Near(p.At(x, 1), RGB(255, 255, 255), 4));
  EXPECT_TRUE(Near(p.At(x, h - 3), RGB(241, 242, 244), 4));
  EXPECT_GT(Brightness(p.At(x, 1)), Brightness(p.At(x, h - 3)));
  bool headerLine = false;
  for (int y = h - 3; y <= h; ++y) headerLine = headerLine || p.At(x, y) == RGB(213, 213, 213);
  EXPECT_TRUE(headerLine);

  // The current row: outlined in 193,193,193, a gradient from white down to 188,188,188, never
  // the focus colour, its text in the browse's own (black) colour.
  const int top = h, bottom = 2 * h;
  EXPECT_EQ(p.At(x, top), RGB(193, 193, 193));
  EXPECT_GT(Brightness(p.At(x, top + 2)), Brightness(p.At(x, bottom - 3)));
  EXPECT_TRUE(Near(p.At(x, top + 2), RGB(255, 255, 255), 25));
  EXPECT_TRUE(Near(p.At(x, bottom - 3), RGB(188, 188, 188), 12));
  int focusColour = 0, dark = 0;
  for (int y = top; y < bottom; ++y) {
    for (int xx = 0; xx < p.width; ++xx) {
      const COLORREF c = p.At(xx, y);
      focusColour += c == brw->nClrBackFocus ? 1 : 0;
      dark += Brightness(c) < 150 ? 1 : 0;
    }
  }
  EXPECT_EQ(focusColour, 0);
  EXPECT_GT(dark, 10) << "the code and name in black";

  // A plain row: white, with a 237,237,237 line at the left edge of each column and no grid
  // frame of the normal 2007 look.
  const int mid = 2 * h + h / 2;
  EXPECT_EQ(p.At(x, mid), RGB(255, 255, 255));
  EXPECT_EQ(p.At(16, mid), RGB(237, 237, 237));
  EXPECT_EQ(p.At(46, mid), RGB(237, 237, 237));
  int grid = 0;
  for (int y = 2 * h; y < 6 * h; ++y) {
    for (int xx = 0; xx < p.width; ++xx) grid += p.At(xx, y) == RGB(220, 220, 220) ? 1 : 0;
  }
  EXPECT_EQ(grid, 0);
}

}  // namespace
