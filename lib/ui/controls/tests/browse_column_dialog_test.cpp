// The column browses outside the plain window: bound to the controls of a dialog design
// (ReDefine) in both looks, made in design mode with a sizing frame, the footer painted again
// with the rows while the first row is selected, and the test program's pictures: the
// programs' own and the lookup button's magnifier, both reachable from one program.
#include <gtest/gtest.h>

#include "browse_test_support.h"
#include "controls/cell_paint.h"
#include "controls/tcbrowse.h"
#include "controls/tqzbrowse.h"
#include "kit/testing/pump.h"
#include "kit/testing/watchdog.h"
#include "users/user_look.h"
#include "window/tdialog.h"

namespace {

using browse_test::BrowseTest;
using controls::TCBrowse;
using controls::TQZBrowse;
using stock::TCColumn;

constexpr COLORREF kLensRim = RGB(0, 51, 153);       // the magnifier's rim
constexpr COLORREF kCompanyDone = RGB(0, 132, 105);  // the green of the "company done" picture

COLORREF ClientPixel(HWND hWnd, int x, int y) {
  HDC hDC = ::GetDC(hWnd);
  const COLORREF c = GetPixel(hDC, x, y);
  ::ReleaseDC(hWnd, hDC);
  return c;
}

std::shared_ptr<TCColumn> TextColumn(const std::string& heading, int width, const char* text) {
  auto col = TCColumn::New({.cHeading = heading, .nWidth = width});
  col->bData = [text] { return xb::Value(text); };
  return col;
}

class ColumnBrowseDialogTest : public BrowseTest {
 protected:
  ~ColumnBrowseDialogTest() override { users::LCLASSIC(false); }
  kit::testing::Watchdog watchdog_{std::chrono::seconds(20)};
};

// Both browses bind to their controls of the design "COLUMNAS"; in the classic look the pane
// is silver and ReDefine makes the header black on silver, without New's 3-D grid.
TEST_F(ColumnBrowseDialogTest, BothBrowsesBindToTheirControlsOfADialogDesignInEitherLook) {
  struct Case {
    bool classic;
    COLORREF pane, headFore, headBack;
  };
  const Case cases[] = {
      {true, 0xC0C0C0, 0, 0xC0C0C0},
      {false, 0xFFFFFF, 0, 13292503},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classic ? "classic look" : "current look");
    users::LCLASSIC(c.classic);
    auto dlg = window::TDialog::New({.cResName = std::string("COLUMNAS")});
    auto rows = std::make_shared<xb::Array>(xb::Array{xb::Value("uno")});
    controls::BrowseArgs a;
    a.cAlias = "";
    auto brw = TCBrowse::ReDefine(701, dlg.get(), a);
    auto qz = TQZBrowse::ReDefine(702, dlg.get(), a);
    for (const auto& b :
         {std::static_pointer_cast<TCBrowse>(brw), std::static_pointer_cast<TCBrowse>(qz)}) {
      b->SetArray(rows);
      b->AddColumn(TextColumn("Nombre", 80, "uno"));
      b->AddColumn(TextColumn("Notas", 80, "dos"));
    }
    EXPECT_EQ(brw->hWnd, nullptr) << "the window comes with the dialog";
    EXPECT_EQ(brw->nClrPane, c.pane);
    EXPECT_EQ(brw->nClrForeHead, c.headFore);
    EXPECT_EQ(brw->nClrBackHead, c.headBack);
    EXPECT_EQ(qz->nClrBackHead, c.headBack);
    EXPECT_NE(brw->nLineStyle, controls::kGrid3D) << "only New sets the 3-D grid";
    EXPECT_FALSE(brw->lCellBrw);
    EXPECT_TRUE(qz->lCellBrw);

    struct Seen {
      HWND item701 = nullptr, item702 = nullptr, brw = nullptr, qz = nullptr;
      std::string class701, class702;
      COLORREF header = 1;
      int rows = 0;
    } seen;
    dlg->bStart = [&] {
      seen.item701 = GetDlgItem(dlg->hWnd, 701);
      seen.item702 = GetDlgItem(dlg->hWnd, 702);
      seen.brw = brw->hWnd;
      seen.qz = qz->hWnd;
      char name[32] = {};
      GetClassNameA(seen.item701, name, sizeof name);
      seen.class701 = name;
      GetClassNameA(seen.item702, name, sizeof name);
      seen.class702 = name;
      UpdateWindow(brw->hWnd);
      kit::testing::Pump();
      RECT client{};
      GetClientRect(brw->hWnd, &client);
      const HFONT hFont = brw->oFont ? brw->oFont->hFont() : nullptr;
      const int h = controls::TCROWHEIGHT(brw->hWnd, nullptr, hFont, 0);
      seen.header = ClientPixel(brw->hWnd, client.right - 6, h / 2);
      seen.rows = static_cast<int>(brw->nLen);
      dlg->End(1);
    };
    dlg->Activate({.lCentered = true});
    EXPECT_FALSE(watchdog_.Fired());
    EXPECT_EQ(seen.class701, "TCBROWSE");
    EXPECT_EQ(seen.class702, "TQZBROWSE");
    EXPECT_EQ(seen.item701, seen.brw);
    EXPECT_EQ(seen.item702, seen.qz);
    EXPECT_NE(seen.brw, nullptr);
    EXPECT_EQ(seen.rows, 1) << "the set-up ran at the dialog's start";
    EXPECT_EQ(seen.header, c.headBack);
  }
}

class ColumnBrowseWindowTest : public BrowseTest {
 protected:
  controls::BrowseArgs Args(bool lDesign) {
    controls::BrowseArgs a = browse_test::PixelBrowseArgs(host_.get(), font_, 300, 160);
    a.lNoBorder = true;
    a.lDesign = lDesign;
    a.cAlias = "";
    return a;
  }
  std::shared_ptr<kit::TFont> font_ = kit::TFont::New({.cFaceName = "Arial", .nHeight = -12});
  window::testing::HostWindow host_{browse_test::kHostArgs};
};

// Design mode: the column browses get a sizing frame; the plain data grid only clips siblings.
TEST_F(ColumnBrowseWindowTest, DesignModeAddsASizingFrameToTheColumnBrowses) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<controls::TWBrowse>(const controls::BrowseArgs&)> make;
    bool lDesign, frame, clip;
  };
  const Case cases[] = {
      {"column browse in design", [](const auto& a) { return TCBrowse::New(a); }, true, true, true},
      {"column browse", [](const auto& a) { return TCBrowse::New(a); }, false, false, false},
      {"editing browse in design", [](const auto& a) { return TQZBrowse::New(a); }, true, true,
       true},
      {"data grid in design", [](const auto& a) { return controls::TWBrowse::New(a); }, true, false,
       true},
  };
  for (const Case& c : cases) {
    const auto brw = c.make(Args(c.lDesign));
    ASSERT_NE(brw->hWnd, nullptr) << c.what;
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(brw->hWnd, GWL_STYLE));
    EXPECT_EQ((style & WS_THICKFRAME) != 0, c.frame) << c.what;
    EXPECT_EQ((style & WS_CLIPSIBLINGS) != 0, c.clip) << c.what;
    DestroyWindow(brw->hWnd);
  }
}

// With a footer, each row painted while the first row is selected paints the footing again in
// the browse's own grid style (here black lines) and the footer colours; with another row
// selected the footer keeps the header's 3-D grid.
TEST_F(ColumnBrowseWindowTest, TheFooterIsPaintedAgainWithTheRowsWhileTheFirstRowIsSelected) {
  auto brw = TCBrowse::New(Args(false));
  auto rows =
      std::make_shared<xb::Array>(xb::Array{xb::Value("uno"), xb::Value("dos"), xb::Value("tres")});
  brw->SetArray(rows);
  auto col = brw->AddColumn(TextColumn("Nombre", 120, "x"));
  col->cFooting = "Total";
  brw->AddColumn(TextColumn("Notas", 80, "y"));
  brw->nLineStyle = 1;
  brw->nClrBFoot = RGB(0, 128, 0);
  browse_test::ShowBrowse(*brw);
  ASSERT_TRUE(brw->lFooting);
  const int h = controls::TCROWHEIGHT(brw->hWnd, nullptr, font_->hFont(), 0);
  const int footerTop = (brw->nRowCount() + 1) * h;
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  ASSERT_NE(highlight, RGB(0, 0, 0));
  struct Step {
    const char* what;
    std::function<void()> act;
    int nRowPos;
    COLORREF topEdge;
  };
  const Step steps[] = {
      {"first row selected", [] {}, 1, RGB(0, 0, 0)},
      {"second row selected",
       [&] {
         SendMessageA(brw->hWnd, WM_KEYDOWN, VK_DOWN, 0);
         brw->Refresh();
         UpdateWindow(brw->hWnd);
       },
       2, highlight},
      {"back on the first row",
       [&] {
         SendMessageA(brw->hWnd, WM_KEYDOWN, VK_UP, 0);
         brw->Refresh();
         UpdateWindow(brw->hWnd);
       },
       1, RGB(0, 0, 0)},
  };
  for (const Step& step : steps) {
    step.act();
    kit::testing::Pump();
    ASSERT_EQ(brw->nRowPos, step.nRowPos) << step.what;
    EXPECT_EQ(ClientPixel(brw->hWnd, 90, footerTop), step.topEdge) << step.what;
    EXPECT_EQ(ClientPixel(brw->hWnd, 90, footerTop + h / 2), RGB(0, 128, 0)) << step.what;
    EXPECT_EQ(ClientPixel(brw->hWnd, 200, footerTop + h / 2), RGB(0, 128, 0)) << step.what;
  }
}

// The test program links its own pictures beside the programs' (program_resources): a picture
// of either set loads, and each is the picture its set draws, not one hiding the other.
TEST(BrowseTestPictures, TheProgramsPicturesAndTheMagnifierLoadFromOneProgram) {
  struct Case {
    const char* name;
    COLORREF mark, other;
    int minimum;
  };
  const Case cases[] = {
      {"BMPSIACT", kCompanyDone, kLensRim, 40},
      {"LUPA", kLensRim, kCompanyDone, 20},
  };
  for (const Case& c : cases) {
    HBITMAP hBmp = LoadBitmapA(GetModuleHandleA(nullptr), c.name);
    ASSERT_NE(hBmp, nullptr) << c.name;
    BITMAP info{};
    GetObjectA(hBmp, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 16) << c.name;
    EXPECT_EQ(info.bmHeight, 16) << c.name;
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hDC, hBmp);
    int marks = 0, others = 0;
    for (int y = 0; y < info.bmHeight; ++y) {
      for (int x = 0; x < info.bmWidth; ++x) {
        const COLORREF px = GetPixel(hDC, x, y);
        marks += px == c.mark;
        others += px == c.other;
      }
    }
    SelectObject(hDC, old);
    DeleteDC(hDC);
    DeleteObject(hBmp);
    EXPECT_GE(marks, c.minimum) << c.name;
    EXPECT_EQ(others, 0) << c.name;
  }
}

}  // namespace
