// The update dialog as a user sees it, in both looks of the programs (classic: Tamblor; 2007:
// Brelko), read from the screen under the display: five companies of accented names, the third
// being updated, both meters running. The meters show their texts whole (an accented capital
// with rows of the bar above and below it), the company list shows every company without a
// scroll bar it does not need and the current company on its own row, and the classic grid has
// one line between cells in the look's line colour. A failing look leaves a picture of the dialog
// in the failures folder beside the test program.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "controls/tmeter.h"
#include "controls/twbrowse.h"
#include "kit/message_loop.h"
#include "kit/testing/capture.h"
#include "kit/testing/watchdog.h"
#include "services/program_start.h"
#include "services/update_dialog.h"
#include "window/tdialog.h"
#include "xbase/cdx_orders.h"

namespace {

constexpr COLORREF kBar = RGB(0, 0, 255);
constexpr COLORREF kPane = RGB(192, 192, 192);
constexpr COLORREF kPendingRing = RGB(126, 139, 122);  // BMPNOACT's ring

const std::vector<std::string> kCompanies = {"QZ INFORMÁTICA PROFESIONAL", "CONSTRUCCIONES ÁLVAREZ",
                                             "DISTRIBUCIONES IBÁÑEZ E HIJOS", "ÓPTICA PEÑA",
                                             "LIBRERÍA ÚBEDA"};
const std::string kTablesText = "03 - DISTRIBUCIONES IBÁÑEZ E HIJOS";

struct MeterSeen {
  kit::testing::Pixels pixels;
  int cell = 0;                 // the text cell height of the meter's font
  kit::testing::InkRows whole;  // the text's ink drawn freely in the meter's font
};

MeterSeen SeeMeter(controls::TMeter& meter) {
  MeterSeen seen;
  seen.pixels = kit::testing::CaptureClient(meter.hWnd);
  const HFONT font = meter.oFont ? meter.oFont->hFont() : nullptr;
  HDC hDC = GetDC(meter.hWnd);
  const HGDIOBJ old = SelectObject(hDC, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(hDC, &tm);
  SelectObject(hDC, old);
  ReleaseDC(meter.hWnd, hDC);
  seen.cell = tm.tmHeight;
  seen.whole = kit::testing::TextInkRows(font, controls::MeterText(meter.cText, 40, true));
  return seen;
}

// A meter's text drawn whole: the text cell fits with a row to spare above and below, the top
// and bottom rows are bar or pane only, and as many rows hold ink as the text has when drawn
// freely (nothing of an accent or a descender cut off).
void ExpectWholeText(const MeterSeen& meter) {
  ASSERT_FALSE(meter.pixels.empty());
  EXPECT_GE(meter.pixels.height, meter.cell + 2) << "the font's cell and a row above and below";
  const kit::testing::InkRows ink = kit::testing::FindInkRows(meter.pixels, {kBar, kPane});
  EXPECT_GE(ink.top, 1) << "a row of the bar's colour above the text";
  EXPECT_LE(ink.bottom, meter.pixels.height - 1) << "and below it";
  EXPECT_EQ(ink.height(), meter.whole.height()) << "every row of the text's ink shows";
}

// The lengths of the runs of `colour` along a row (horizontal) or down a column from `from`.
std::vector<int> Runs(const kit::testing::Pixels& p, int fixed, bool along_row, COLORREF colour,
                      int from = 0) {
  std::vector<int> runs;
  int run = 0;
  const int n = along_row ? p.width : p.height;
  for (int i = from; i <= n; ++i) {
    const bool in = i < n && (along_row ? p.At(i, fixed) : p.At(fixed, i)) == colour;
    if (in) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  return runs;
}

// What the dialog shows once open, read from the screen; a picture of it is kept when a check
// fails.
void Look(services::UpdateDialog& d, bool look07, xb::WorkArea& companies) {
  const kit::testing::ShotOnFailure shot(d.dialog()->hWnd,
                                         look07 ? "update-dialog-2007" : "update-dialog-classic");
  d.SetCompanies(2, 5, "ACTUALIZANDO EMPRESAS");
  d.SetTables(40, 100, kTablesText);
  d.Pump();
  controls::TWBrowse& list = *d.browse();
  UpdateWindow(list.hWnd);

  SCOPED_TRACE("tables meter");
  ExpectWholeText(SeeMeter(*d.tables_meter()));
  SCOPED_TRACE("companies meter");
  ExpectWholeText(SeeMeter(*d.companies_meter()));

  // The three columns fit: no horizontal bar, and every company has its row.
  const LONG style = GetWindowLongA(list.hWnd, GWL_STYLE);
  EXPECT_EQ(style & WS_HSCROLL, 0) << "16 + 30 + 185 pixels fit the list";
  const kit::testing::Pixels rows = kit::testing::CaptureClient(list.hWnd);
  ASSERT_FALSE(rows.empty());
  const int h = list.nHRow();
  EXPECT_GE(list.nRowCount(), 5);
  ASSERT_GE(rows.height, 6 * h) << "the header and five rows";
  int pending = 0;  // the last company's picture, in the last row
  for (int y = 5 * h; y < 6 * h; ++y) {
    for (int x = 0; x < 16; ++x) pending += rows.At(x, y) == kPendingRing ? 1 : 0;
  }
  EXPECT_GT(pending, 10) << "the fifth company shows";
  // The state pictures keep a pixel clear of the lines: between a row's lines, next to the
  // first column's right line (x = 14), each row shows what its margin at x = 1 shows.
  int touching = 0;
  for (int row = 1; row <= 5; ++row) {
    for (int y = row * h + 1; y < (row + 1) * h; ++y) {
      touching += rows.At(14, y) != rows.At(1, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(touching, 0) << "a state picture reaches the column's line";
  if (!look07) {
    // One line between two cells, in the system's button-shadow colour: along the
    // top of a row that is not current, a one-pixel line at the right edge of
    // columns 1 and 2; down the name column, one-pixel lines between the rows;
    // nothing black around the pictures.
    const COLORREF line = GetSysColor(COLOR_BTNSHADOW);
    const int y = 2 * h + 1;
    EXPECT_EQ(Runs(rows, y, true, line), (std::vector<int>{1, 1}));
    EXPECT_EQ(rows.At(15, y), line);
    EXPECT_EQ(rows.At(45, y), line);
    // (from the first row's top line: the header's raised edge is above it)
    const std::vector<int> down = Runs(rows, rows.width - 20, false, line, h);
    EXPECT_GE(down.size(), 5u);
    for (int run : down) EXPECT_EQ(run, 1);
    int black = 0;
    for (int yy = h; yy < 6 * h; ++yy) {
      for (int x = 0; x < 16; ++x) black += rows.At(x, yy) == RGB(0, 0, 0) ? 1 : 0;
    }
    EXPECT_EQ(black, 0) << "no black grid around the pictures";
  }

  EXPECT_EQ(style & WS_VSCROLL, 0) << "every company in view: no vertical bar either";

  // The program walks the list itself and refreshes the browse: the current company takes its
  // own row, and the first company stays in view.
  companies.Skip(2);
  d.RefreshBrowse();
  UpdateWindow(list.hWnd);
  EXPECT_EQ(list.nRowPos, 3);
  const kit::testing::Pixels walked = kit::testing::CaptureClient(list.hWnd);
  ASSERT_FALSE(walked.empty());
  int first_row = 0;  // the first company's picture (done: no grey ring), in the first row
  for (int y = h + 2; y < 2 * h - 1; ++y) {
    for (int x = 2; x < 14; ++x) first_row += walked.At(x, y) != walked.At(1, y) ? 1 : 0;
  }
  EXPECT_GT(first_row, 10) << "the first company keeps its row";
  // The current company is done: its tick shows white on the selected row's colour (not keyed out
  // with the white the pictures are drawn transparent by).
  int tick = 0;
  for (int y = 3 * h + 2; y < 4 * h - 1; ++y) {
    for (int x = 2; x < 14; ++x) {
      const COLORREF c = walked.At(x, y);
      tick += GetRValue(c) >= 250 && GetGValue(c) >= 250 && GetBValue(c) >= 250 ? 1 : 0;
    }
  }
  EXPECT_GT(tick, 5) << "the selected row's tick";
}

class UpdateDialogScreenTest : public base::testing::BaseTest,
                               public ::testing::WithParamInterface<bool> {
 protected:
  void MakeCompanyList() {
    const std::string path = folder_ / "Empresa.dbf";
    MakeTable(path, {{"CODEMP", 'C', 2, 0}, {"CNOMBRE", 'C', 40, 0}});
    ASSERT_TRUE(base::LNETUSE(path, {.alias = "Empresa"}));
    xb::WorkArea& area = xb::Areas().Current();
    for (size_t i = 0; i < kCompanies.size(); ++i) {
      ASSERT_TRUE(area.AppendBlank());
      ASSERT_TRUE(area.FieldPut(1, xb::Value("0" + std::to_string(i + 1))));
      ASSERT_TRUE(area.FieldPut(2, xb::Value(kCompanies[i])));
    }
    ASSERT_TRUE(area.Unlock());
    ASSERT_TRUE(xb::OrderCreate(area, "CodEmp", "CODEMP"));
    area.GoTop();
    area_ = &area;
  }
  xb::WorkArea* area_ = nullptr;
};

TEST_P(UpdateDialogScreenTest, ShowsTheCompaniesAndTheMetersWhole) {
  const bool look07 = GetParam();
  base::ScopedHook look("LLOOK07", [look07](std::span<const xb::Value>) { return look07; });
  services::InstallLibraryLinks();
  MakeCompanyList();
  ASSERT_NE(area_, nullptr);

  bool seen = false;
  services::UpdateDialog* shown = nullptr;
  services::UpdateDialog dialog(
      {.title = "Proceso de actualización 2013",
       .product = "Wendric",
       .destination = "C:\\Wendric\\EXE",
       .origin = "C:\\Wendric2012\\EXE",
       .company_alias = "Empresa",
       .company_done = [](const std::string& code) { return code <= "03"; },
       .on_start =
           [&] {
             services::UpdateDialog& d = *shown;
             seen = true;
             Look(d, look07, *area_);
             d.Close();
           }});
  shown = &dialog;
  kit::testing::Watchdog watchdog(std::chrono::seconds(30));
  dialog.Run();
  EXPECT_TRUE(seen);
  EXPECT_FALSE(watchdog.Fired());
}

INSTANTIATE_TEST_SUITE_P(Looks, UpdateDialogScreenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Look2007" : "Classic");
                         });

}  // namespace
