// The company list as the update dialog shows it: control 110 of the programs' own resource
// dialog "DLGINS", the "#" column showing the picture "BMPSIACT" for the companies up to the one
// being updated and "BMPNOACT" for the rest, read from the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "browse_test_support.h"
#include "controls/browse_bitmaps.h"
#include "controls/tmeter.h"
#include "controls/twbrowse.h"
#include "kit/testing/capture.h"
#include "kit/testing/watchdog.h"
#include "stock/dialog_classes.h"
#include "window/tdialog.h"

namespace {

using browse_test::BrowseTest;

// The colours a resource bitmap shows: every pixel but those of its corner colour (transparent
// when drawn masked).
std::set<COLORREF> ShownColours(const char* cName) {
  std::set<COLORREF> colours;
  const kit::testing::Pixels picture = kit::testing::ResourceBitmap(cName);
  if (picture.empty()) return colours;
  for (COLORREF c : picture.colours) {
    if (c != picture.At(0, 0)) colours.insert(c);
  }
  return colours;
}

// The colours of `a` that `b` never shows.
std::set<COLORREF> Only(const std::set<COLORREF>& a, const std::set<COLORREF>& b) {
  std::set<COLORREF> only;
  for (COLORREF c : a) {
    if (!b.contains(c)) only.insert(c);
  }
  return only;
}

// How many pixels of the band of rows [top, bottom) and columns [left, right) have one of the
// colours.
int CountIn(const kit::testing::Pixels& p, int top, int bottom, int left, int right,
            const std::set<COLORREF>& colours) {
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) n += colours.contains(p.At(x, y)) ? 1 : 0;
  }
  return n;
}

TEST_F(BrowseTest, UpdateDialogCompanyListMarksTheCompaniesDoneSoFar) {
  if (!FindResourceA(nullptr, "DLGINS", MAKEINTRESOURCEA(5)))
    GTEST_SKIP() << "no program resources";
  const std::set<COLORREF> done = ShownColours("BMPSIACT");
  const std::set<COLORREF> pending = ShownColours("BMPNOACT");
  ASSERT_FALSE(done.empty());
  ASSERT_FALSE(pending.empty());
  const std::set<COLORREF> onlyDone = Only(done, pending);
  const std::set<COLORREF> onlyPending = Only(pending, done);
  ASSERT_FALSE(onlyDone.empty());
  ASSERT_FALSE(onlyPending.empty());

  MakeCompanies({"QZ Informática Profesional", "Segunda", "Tercera", "Cuarta", "Quinta"});
  stock::ClearDialogClassHooks();
  controls::AddControlClassHooks();
  controls::AddBrowseClassHook();
  ASSERT_TRUE(stock::RegisterDialogClasses());

  auto dialog = window::TDialog::New(
      {.cResName = std::string("DLGINS"), .nClrText = 0, .nClrPane = RGB(255, 255, 255)});
  const std::string current = "03";  // the company being updated
  const xb::Value siAct = controls::XLOADBITMAP(nullptr, xb::Value("BMPSIACT"));
  const xb::Value noAct = controls::XLOADBITMAP(nullptr, xb::Value("BMPNOACT"));
  controls::BrowseArgs a;
  a.aHeaders = {"#", "Cod.", "Nombre"};
  a.aColSizes = {16, 30, 185};
  a.cAlias = "Empresa";
  a.bLine = [&]() -> controls::Cells {
    const std::string code = Field("Empresa", 1);
    return {code <= current ? siAct : noAct, xb::Value(code), Area("Empresa").FieldGet(2)};
  };
  auto brw = controls::TWBrowse::ReDefine(110, dialog.get(), a);
  brw->SetColor(0, GetSysColor(COLOR_WINDOW));
  brw->nClrBackFocus = GetSysColor(COLOR_HIGHLIGHT);
  brw->nClrForeFocus = GetSysColor(COLOR_HIGHLIGHTTEXT);

  kit::testing::Pixels shown;
  int rowHeight = 0, rows = 0;
  dialog->bStart = [&] {
    brw->Refresh();
    UpdateWindow(brw->hWnd);
    shown = kit::testing::CaptureClient(brw->hWnd);
    rowHeight = brw->nHRow();
    rows = static_cast<int>(brw->nLen);
    dialog->End(1);
  };
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  dialog->Activate({.lCentered = true});
  stock::ClearDialogClassHooks();

  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(rows, 5);
  ASSERT_GE(rowHeight, 16) << "a row holds the 16-pixel picture";
  ASSERT_GE(shown.height, 6 * rowHeight);
  for (int row = 1; row <= 5; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const int top = row * rowHeight, bottom = top + rowHeight;
    const int doneHere = CountIn(shown, top, bottom, 0, 16, onlyDone);
    const int pendingHere = CountIn(shown, top, bottom, 0, 16, onlyPending);
    if (row <= 3) {
      EXPECT_GT(doneHere, 40) << "BMPSIACT: up to the current company";
      EXPECT_EQ(pendingHere, 0);
    } else {
      EXPECT_GT(pendingHere, 20) << "BMPNOACT: after it";
      EXPECT_EQ(doneHere, 0);
    }
  }
  // The pictures stay in the "#" column: the code column shows neither.
  EXPECT_EQ(CountIn(shown, rowHeight, 6 * rowHeight, 18, 46, onlyDone), 0);
  EXPECT_EQ(CountIn(shown, rowHeight, 6 * rowHeight, 18, 46, onlyPending), 0);
  EXPECT_FALSE(watchdog.Fired());
}

}  // namespace
