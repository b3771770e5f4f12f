// The dashboard chart window: the chart table (made under a unique name in the temporary folder,
// read into series by nGrupo, erased when the window closes), the window as a dialog and in
// file-output mode, the image files in every format with the save dialog's messages, the current
// chart's printing, and the locale and draw-item helpers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/config_paths.h"
#include "base/process_state.h"
#include "base/program_hooks.h"
#include "base/testing/base_test.h"
#include "chart_test_printers.h"
#include "desktop/main_layout.h"
#include "desktop/mdi_child.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_frame.h"
#include "kit/common_dialogs.h"
#include "kit/gdi_object.h"
#include "kit/testing/pump.h"
#include "kit/testing/script.h"
#include "kit/testing/scripted_dialogs.h"
#include "kit/testing/watchdog.h"
#include "menus/tbar.h"
#include "menus/tsplitterex.h"
#include "printing/selection.h"
#include "tools/chart_edit_dialogs.h"
#include "tools/chart_image_file.h"
#include "tools/chart_series_colours.h"
#include "tools/chart_table.h"
#include "tools/chart_window.h"
#include "window/testing/host_window.h"
#include "xbase/area_guard.h"
#include "xbase/file_services.h"

namespace tools {
namespace {

// One row for the chart table; the fields go to nGrupo, nOrden and nValor.
struct ChartRow {
  int group;
  int order;
  double value;
};

// Each test gets scripted file dialogs in place of the system's, while the message boxes and the
// scratch folder come from the base fixture. The dialogs are declared before the override that
// refers to them, so they outlive it.
class ChartWindowTest : public base::testing::BaseTest {
 protected:
  ChartWindowTest() : dialogs_override_(dialogs_) {
    base::CPATHSTART(folder_.Folder());
    // The stored folder, so that the classic dialog (the seam) is the one asked.
    base::SETCONFIGPATH("graficos.saveto.bmp", folder_.Folder());
  }
  // Closing the window comes first because it runs the ending block and erases the table. The two
  // calls after it cover tests that never opened a window or stopped early on a failed assertion.
  ~ChartWindowTest() override {
    CloseChartWindow();
    OVBXNIL();
    DropChartTable();
    base::CPATHSTART("");
  }

  // A chart table made by CCREADBVAL and filled with the rows.
  static void FillChartTable(const std::vector<ChartRow>& rows) {
    // A failed assertion leaves only this helper, not the calling test, which then goes on with a
    // missing or partly filled table.
    ASSERT_EQ(CCREADBVAL(), "GrafTmp");
    // Makes the chart table's area the current one, which the next line depends on.
    xb::AreaGuard in(xb::Areas().AreaOfAlias("GrafTmp"));
    xb::WorkArea& area = xb::Areas().Current();
    for (const ChartRow& row : rows) {
      ASSERT_TRUE(area.AppendBlank());
      area.FieldPut(area.FieldPos("nGrupo"), xb::Value(row.group));
      area.FieldPut(area.FieldPos("nOrden"), xb::Value(row.order));
      area.FieldPut(area.FieldPos("nValor"), xb::Value(row.value));
    }
  }

  // Returns the first bytes of a file, fewer if it is shorter, and an empty string if it cannot be
  // read, so a missing file fails a signature comparison instead of stopping the test.
  static std::string Head(const std::string& file, size_t bytes) {
    std::string text;
    if (!xb::ReadWholeFile(file, &text)) return "";
    return text.substr(0, bytes);
  }

  kit::testing::ScriptedDialogs dialogs_;
  kit::ScopedOverride<kit::CommonDialogs> dialogs_override_;
};

TEST_F(ChartWindowTest, TheChartTableIsUniqueInTheTemporaryFolderAndErasedWhenDropped) {
  ASSERT_EQ(CCREADBVAL(), "GrafTmp");
  const std::string first = ChartTableFile();
  ASSERT_FALSE(first.empty());
  // rfind with position 0 can match only at the start, so this checks that the path begins with
  // the temporary folder.
  EXPECT_EQ(first.rfind(xb::TempFolder(), 0), 0u) << first;
  EXPECT_TRUE(xb::FileExists(first));
  const int number = xb::Areas().AreaOfAlias("GrafTmp");
  ASSERT_NE(number, 0);
  xb::WorkArea& area = xb::Areas().Area(number);
  const std::vector<xb::DbfFieldSpec> fields = area.Struct();
  ASSERT_EQ(fields.size(), 3u);
  // Numeric fields without decimals: two digits hold groups and positions up to 99, twelve digits
  // hold the values.
  const std::pair<const char*, int> expected[] = {{"NGRUPO", 2}, {"NORDEN", 2}, {"NVALOR", 12}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(fields[i].name, expected[i].first);
    EXPECT_EQ(fields[i].type, 'N');
    EXPECT_EQ(fields[i].length, expected[i].second);
    EXPECT_EQ(fields[i].decimals, 0);
  }
  // Drops the four characters of the table's extension to get its index, which shares the base
  // name and must vanish along with it.
  const std::string index = first.substr(0, first.size() - 4) + ".cdx";
  EXPECT_TRUE(xb::FileExists(index));
  // A second chart table replaces the first, which is erased, under another name.
  ASSERT_EQ(CCREADBVAL(), "GrafTmp");
  const std::string second = ChartTableFile();
  EXPECT_NE(second, first);
  EXPECT_FALSE(xb::FileExists(first));
  EXPECT_FALSE(xb::FileExists(index));
  DropChartTable();
  EXPECT_FALSE(xb::FileExists(second));
  EXPECT_EQ(xb::Areas().AreaOfAlias("GrafTmp"), 0);
  // An empty name is how the module says there is no chart table.
  EXPECT_EQ(ChartTableFile(), "");
}

TEST_F(ChartWindowTest, RowsAreReadInKeyOrderIntoOneSeriesPerGroup) {
  // Appended out of order: the index puts them in group, then position order.
  FillChartTable({{2, 1, 7}, {1, 2, 20}, {1, 1, 10}});
  window::testing::HostWindow host;
  auto graph = TGraph::New({.oWnd = host.get(), .nWidth = 300, .nHeight = 200});
  // Two groups but a single name: the first series takes it and the second falls back to a blank.
  ASSERT_TRUE(LoadChartTable(*graph, "GrafTmp",
                             {.aLabels = {"Ene", "Feb"},
                              .aSeriesNames = {"Tienda"},
                              .cTitle = "Ventas",
                              .cTitleY = "Euros",
                              .cTitleX = "Meses"}));
  ASSERT_EQ(graph->data.aSeries.size(), 2u);
  // Group 1 was appended as 20 then 10, so this order can only come from the index on group and
  // position.
  EXPECT_EQ(graph->data.aData[0], (std::vector<double>{10, 20}));
  EXPECT_EQ(graph->data.aData[1], (std::vector<double>{7}));
  EXPECT_EQ(graph->data.aSeries[0].cName, "Tienda");
  EXPECT_EQ(graph->data.aSeries[1].cName, " ");
  // The first two automatic colours as whole COLORREF numbers, with red in the lowest byte:
  // 16751001 is RGB(153, 153, 255) and 6697881 is RGB(153, 51, 102).
  EXPECT_EQ(graph->data.aSeries[0].nColor, 16751001u);
  EXPECT_EQ(graph->data.aSeries[1].nColor, 6697881u);
  EXPECT_EQ(graph->data.aYVals, (std::vector<std::string>{"Ene", "Feb"}));
  EXPECT_EQ(graph->look.cTitle, "Ventas");
  EXPECT_EQ(graph->look.cTitY, "Euros");
  EXPECT_EQ(graph->look.cTitX, "Meses");
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ChartWindowTest, ManySeriesCycleTheColoursAndReadingStopsAfterThreeThousandFurtherRows) {
  // 50 groups of 80 values: 4000 rows, of which the first and 3000 more are read.
  std::vector<ChartRow> rows;
  // Each value spells out its place, group * 100 + order, so a value read back shows which row it
  // came from: 3841 is group 38, position 41.
  for (int group = 1; group <= 50; ++group) {
    for (int order = 1; order <= 80; ++order) rows.push_back({group, order, group * 100.0 + order});
  }
  FillChartTable(rows);
  window::testing::HostWindow host;
  auto graph = TGraph::New({.oWnd = host.get(), .nWidth = 300, .nHeight = 200});
  ASSERT_TRUE(LoadChartTable(*graph, "GrafTmp", {}));
  size_t values = 0;
  for (const auto& serie : graph->data.aData) values += serie.size();
  // The limit cuts a group in the middle: 37 * 80 = 2960, and the remaining 41 rows make up 3001.
  EXPECT_EQ(values, 3001u);
  // 37 whole groups (2960 rows) and the first 41 values of the 38th.
  ASSERT_EQ(graph->data.aSeries.size(), 38u);
  ASSERT_EQ(graph->data.aData.back().size(), 41u);
  EXPECT_EQ(graph->data.aData.back().front(), 3801);
  EXPECT_EQ(graph->data.aData.back().back(), 3841);
  for (size_t i = 0; i < graph->data.aSeries.size(); ++i) {
    // SeriesColour counts from 1 and the list from 0, so series 15 is compared with entry 14 of
    // the list below.
    EXPECT_EQ(graph->data.aSeries[i].nColor, SeriesColour(static_cast<int>(i) + 1)) << i;
    EXPECT_EQ(graph->data.aSeries[i].cName, " ");
  }
  EXPECT_EQ(graph->data.aSeries[14].nColor, SeriesColourList()[14]);
}

TEST_F(ChartWindowTest, AnEmptyTableSaysSoUnlessQuietAndLeavesTheChartAlone) {
  FillChartTable({});
  window::testing::HostWindow host;
  auto graph = TGraph::New({.oWnd = host.get(), .nWidth = 300, .nHeight = 200});
  // An earlier series, so that a load that clears the chart before finding no rows would be
  // noticed.
  graph->AddSerie({1, 2}, "Antes", 255);
  // The last argument set to false keeps the failure silent; the two calls after it use the
  // default and each show the box.
  EXPECT_FALSE(LoadChartTable(*graph, "GrafTmp", {}, false));
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_FALSE(LoadChartTable(*graph, "GrafTmp", {}));
  // An alias that is not open is treated like an empty table: same message, same result.
  EXPECT_FALSE(LoadChartTable(*graph, "NoAbierta", {}));
  ASSERT_EQ(boxes_.shown().size(), 2u);
  for (const auto& box : boxes_.shown()) {
    EXPECT_EQ(box.kind, kit::BoxKind::Stop);
    EXPECT_EQ(box.text, "No hay datos para representar");
    EXPECT_EQ(box.title, "ATENCION");
  }
  ASSERT_EQ(graph->data.aSeries.size(), 1u);
  EXPECT_EQ(graph->data.aSeries[0].cName, "Antes");
}

TEST_F(ChartWindowTest, WithoutSplitterTheWindowIsADialogWithItsBarAndChart) {
  FillChartTable({{1, 1, 10}, {1, 2, 30}, {2, 1, 20}});
  const std::string table = ChartTableFile();
  // Zeroed first, so the 2 expected below has to come from opening this chart.
  NSETS(0);
  int ended = 0;
  std::optional<ChartWindow> chart =
      DIBUJAGRAFICO("GrafTmp", [&ended] { ++ended; }, {.aSeriesNames = {"A", "B"}, .cTitle = "T"});
  ASSERT_TRUE(chart.has_value());
  kit::testing::Pump(20);
  ASSERT_NE(chart->window->hWnd, nullptr);
  EXPECT_EQ(chart->window->ClassName(), "TDIALOG");
  char title[64] = {};
  GetWindowTextA(chart->window->hWnd, title, sizeof title);
  // The literal is split because a hex escape takes every hex digit that follows: joined, the f of
  // the next piece would be read as part of \xE1.
  EXPECT_STREQ(title,
               " Gr\xE1"
               "ficos");
  EXPECT_TRUE(IsWindowVisible(chart->window->hWnd));
  EXPECT_EQ(chart->window->nHelpId, kChartHelpTopic);
  ASSERT_NE(chart->bar, nullptr);
  EXPECT_EQ(chart->bar->Entries().size(), 15u);
  ASSERT_NE(chart->graph, nullptr);
  // Opening the window also makes its chart the current one, which the menu commands work on.
  EXPECT_EQ(OVBX(), chart->graph);
  EXPECT_TRUE(chart->graph->lPopUp);
  EXPECT_TRUE(chart->graph->look.lBorders);
  EXPECT_EQ(chart->graph->data.aSeries.size(), 2u);
  EXPECT_EQ(chart->graph->data.aSeries[1].cName, "B");
  EXPECT_EQ(NSETS(), 2);
  // The chart fills the window below the bar.
  RECT client{}, bar{}, graph{};
  GetClientRect(chart->window->hWnd, &client);
  GetWindowRect(chart->bar->hWnd, &bar);
  GetWindowRect(chart->graph->hWnd, &graph);
  // Both rectangles are in screen coordinates, so the chart's top can be compared directly with
  // the bar's bottom.
  EXPECT_EQ(graph.top, bar.bottom);
  // A client rectangle starts at 0, so its right edge is also its width.
  EXPECT_EQ(graph.right - graph.left, client.right);
  // In dialog mode the ending block waits for the window to close.
  EXPECT_EQ(ended, 0);
  // Closing runs the ending block once, clears the current chart and erases the table.
  CloseChartWindow();
  kit::testing::Pump(20);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(OVBX(), nullptr);
  EXPECT_FALSE(xb::FileExists(table));
  EXPECT_FALSE(CurrentChartWindow().has_value());
}

// Drives the bar as a user would. The buttons are found by position, so adding or moving an entry
// on the bar means changing the indexes here.
TEST_F(ChartWindowTest, TheStyleTextsAndAttributesButtonsOpenTheirDialogsOnTheChart) {
  FillChartTable({{1, 1, 10}, {1, 2, 30}, {2, 1, 20}});
  std::optional<ChartWindow> chart = DIBUJAGRAFICO("GrafTmp");
  ASSERT_TRUE(chart.has_value());
  kit::testing::Pump(20);
  const std::vector<menus::BarEntry*> buttons = chart->bar->Entries();
  ASSERT_EQ(buttons.size(), 15u);
  // Position on the bar with the caption of the dialog it must open.
  const std::pair<size_t, const char*> dialogs[] = {
      {8, kChartStyleCaption}, {9, kChartTextsCaption}, {10, kChartAttributesCaption}};
  for (const auto& [index, title] : dialogs) {
    SCOPED_TRACE(title);
    EXPECT_TRUE(buttons[index]->IsEnabled());
    kit::testing::Watchdog watchdog(std::chrono::seconds(20));
    kit::testing::Script script;
    script.WaitForDialog(title).Press(IDCANCEL);
    // Click() does not return until the dialog closes, so the script has to be running beforehand.
    script.Start();
    buttons[index]->Click();
    EXPECT_TRUE(script.Finished());
  }
  // The style through the bar: the window's chart becomes a flat pie.
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  kit::testing::Script script;
  // The type button is the first type's id plus the type minus 1, and the 3D box starts checked,
  // so one press makes the pie flat.
  script.WaitForDialog(kChartStyleCaption)
      .Press(kChartStyleFirstType + kChartPie - 1)
      .Press(kChartStyle3D)
      .Press(IDOK);
  script.Start();
  buttons[8]->Click();
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(chart->graph->look.nType, kChartPie);
  EXPECT_FALSE(chart->graph->look.l3D);
  CloseChartWindow();
  kit::testing::Pump(20);
}

TEST_F(ChartWindowTest, BesideTheSplitterTheWindowIsAnMdiChildRightOfIt) {
  // Starts from an empty layout, so the splitter found later is the one registered here.
  desktop::ResetMainLayout();
  auto frame = desktop::TMdiFrame::New({.nTop = 0,
                                        .nLeft = 0,
                                        .nBottom = 599,
                                        .nRight = 799,
                                        .cTitle = "Principal",
                                        .lPixel = true});
  ASSERT_TRUE(frame && frame->hWnd && frame->oWndClient);
  ShowWindow(frame->hWnd, SW_SHOWNORMAL);
  stock::SplitterArgs args;
  args.nRow = 0;
  args.nCol = 216;
  args.lVertical = true;
  args.oWnd = frame->oWndClient.get();
  args.nWidth = 5;
  args.nHeight = 1500;
  // The registered splitter is what makes DIBUJAGRAFICO choose an MDI child; the tests without one
  // get a dialog.
  desktop::SETSPLIT(menus::TSplitterEx::New(args));
  ASSERT_NE(desktop::OSPLIT(), nullptr);
  kit::testing::Pump(10);
  FillChartTable({{1, 1, 4}, {2, 1, 8}});
  int ended = 0;
  std::optional<ChartWindow> chart = DIBUJAGRAFICO("GrafTmp", [&ended] { ++ended; });
  ASSERT_TRUE(chart.has_value());
  kit::testing::Pump(20);
  EXPECT_EQ(chart->window->ClassName(), "TMDICHILD");
  // The chart must belong to the frame's client area, not to the frame itself.
  EXPECT_EQ(GetParent(chart->window->hWnd), frame->oWndClient->hWnd);
  char title[64] = {};
  GetWindowTextA(chart->window->hWnd, title, sizeof title);
  EXPECT_STREQ(title,
               " Gr\xE1"
               "ficos");
  EXPECT_EQ(chart->window->nHelpId, kChartHelpTopic);
  ASSERT_NE(chart->window->oBrush, nullptr);
  EXPECT_EQ(chart->window->oBrush->hBrush(), GetStockObject(NULL_BRUSH));
  // Hand cursors on the bar's buttons.
  ASSERT_NE(chart->bar->oCursor, nullptr);
  // Predefined system cursors are shared, so loading the hand again gives the same handle and
  // comparing handles is enough.
  EXPECT_EQ(chart->bar->oCursor->hCursor(), LoadCursor(nullptr, IDC_HAND));
  RECT child{};
  GetWindowRect(chart->window->hWnd, &child);
  // Converts the two corners of the rectangle from screen to client-area coordinates, so its left
  // side can be compared with the splitter's edge.
  MapWindowPoints(nullptr, frame->oWndClient->hWnd, reinterpret_cast<POINT*>(&child), 2);
  EXPECT_GT(child.left, desktop::SplitterRightEdge());
  EXPECT_EQ(chart->graph->data.aSeries.size(), 2u);
  EXPECT_EQ(chart->bar->Entries().size(), 15u);
  CloseChartWindow();
  kit::testing::Pump(20);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(OVBX(), nullptr);
  // The layout lets go of the splitter before the frame it sits in is destroyed. The chart window,
  // a child of the same frame, was closed earlier, while its parent still existed.
  desktop::ResetMainLayout();
  DestroyWindow(frame->hWnd);
  kit::testing::Pump(10);
}

TEST_F(ChartWindowTest, StartedFromTheReportGeneratorTheActiveWindowWaitsDisabled) {
  // Answers yes in place of the program's own function for as long as the test runs; that answer
  // is what makes the active window wait.
  const base::ScopedHook from_dict("TI_LGRAFICOFROMDICT",
                                   [](std::span<const xb::Value>) { return xb::Value(true); });
  window::testing::HostWindow generator;
  ShowWindow(generator->hWnd, SW_SHOWNORMAL);
  SetForegroundWindow(generator->hWnd);
  SetActiveWindow(generator->hWnd);
  kit::testing::Pump(10);
  // The window to be disabled is whichever is active, so the test stops if this one could not be
  // activated.
  ASSERT_EQ(GetActiveWindow(), generator->hWnd);
  FillChartTable({{1, 1, 3}});
  ASSERT_TRUE(DIBUJAGRAFICO("GrafTmp").has_value());
  EXPECT_FALSE(IsWindowEnabled(generator->hWnd));
  CloseChartWindow();
  kit::testing::Pump(10);
  // Closing the chart has to give the caller back its input, or the generator would stay locked.
  EXPECT_TRUE(IsWindowEnabled(generator->hWnd));
}

TEST_F(ChartWindowTest, WithoutDataThereIsNoWindowButTheEndingBlockRuns) {
  FillChartTable({});
  int ended = 0;
  // Callers get no window but still get their ending block, so cleaning up there works on this
  // path too.
  EXPECT_FALSE(DIBUJAGRAFICO("GrafTmp", [&ended] { ++ended; }).has_value());
  EXPECT_EQ(ended, 1);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text, "No hay datos para representar");
  EXPECT_EQ(OVBX(), nullptr);
  EXPECT_FALSE(CurrentChartWindow().has_value());
}

TEST_F(ChartWindowTest, StraightToAFileTheWindowIsInvisibleAndQuiet) {
  // While this hook answers yes, DIBUJAGRAFICO builds the chart only to be written out: hidden
  // window, no bar, no messages.
  const base::ScopedHook to_file("LSETDIRECTOAFICHERO",
                                 [](std::span<const xb::Value>) { return xb::Value(true); });
  {
    FillChartTable({{1, 1, 5}, {1, 2, 6}});
    int ended = 0;
    std::optional<ChartWindow> chart = DIBUJAGRAFICO("GrafTmp", [&ended] { ++ended; });
    ASSERT_TRUE(chart.has_value());
    EXPECT_FALSE(IsWindowVisible(chart->window->hWnd));
    EXPECT_EQ(chart->bar, nullptr);
    EXPECT_EQ(chart->graph->data.aData[0], (std::vector<double>{5, 6}));
    // Unlike the dialog, the ending block has already run by the time the call returns, although
    // the window is still open.
    EXPECT_EQ(ended, 1);
    CloseChartWindow();
  }
  {
    // Without alias: an empty chart of 1000 x 1000.
    std::optional<ChartWindow> chart = DIBUJAGRAFICO("");
    ASSERT_TRUE(chart.has_value());
    // No table means no series, but the chart still gets a size of its own to be painted at.
    const kit::TRect rect = chart->graph->GetCliRect();
    EXPECT_EQ(rect.nWidth(), 1000);
    EXPECT_EQ(rect.nHeight(), 1000);
    EXPECT_TRUE(chart->graph->data.aSeries.empty());
    CloseChartWindow();
  }
  FillChartTable({});
  // The same empty table that shows a box in the normal mode fails silently here.
  EXPECT_FALSE(DIBUJAGRAFICO("GrafTmp").has_value());
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ChartWindowTest, SaveBmpToFileWritesTheFormatOfTheExtension) {
  window::testing::HostWindow host;
  auto graph = TGraph::New({.oWnd = host.get(), .nWidth = 120, .nHeight = 90});
  graph->AddSerie({3, 1}, "S", 255);
  kit::testing::Pump(10);
  const kit::OwnedBitmap hBmp = graph->Image();
  ASSERT_TRUE(hBmp);
  struct Case {
    const char* name;
    // A std::string and not a plain pointer, because the TIFF signature ends in a zero byte and
    // has to be built with its length of 4.
    std::string signature;
  };
  // The upper and mixed case names check that the extension is compared without regard to case.
  const Case cases[] = {
      {"a.bmp", "BM"},      {"b.jpg", "\xFF\xD8\xFF"},          {"c.png", "\x89PNG"},
      {"d.PNG", "\x89PNG"}, {"e.tif", std::string("II*\0", 4)}, {"f.Jpg", "\xFF\xD8\xFF"},
      {"g.gif", "BM"},  // anything else is written as a bitmap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder_ / c.name;
    ASSERT_TRUE(SAVEBMPTOFILE(hBmp, file));
    EXPECT_EQ(Head(file, c.signature.size()), c.signature);
  }
  // By name, as the desktop's favourites button calls it.
  RegisterChartImageFunctions(xb::Functions());
  const std::string named = folder_ / "h.png";
  // By name the bitmap handle travels as a number, so the function has to turn it back into a
  // handle.
  xb::Functions().Call(
      "SAVEBMPTOFILE",
      {xb::Value(static_cast<double>(reinterpret_cast<intptr_t>(hBmp.get()))), xb::Value(named)});
  EXPECT_EQ(Head(named, 4), "\x89PNG");
  // A missing bitmap and a folder that does not exist both come back as false.
  EXPECT_FALSE(SAVEBMPTOFILE(nullptr, folder_ / "i.bmp"));
  EXPECT_FALSE(SAVEBMPTOFILE(hBmp, folder_ / "no-such-folder\\j.png"));
}

TEST_F(ChartWindowTest, FicheroExAsksForAFileAndSaysWhatHappened) {
  window::testing::HostWindow host;
  auto graph = TGraph::New({.oWnd = host.get(), .nWidth = 120, .nHeight = 90});
  graph->AddSerie({3, 1}, "S", 255);
  kit::testing::Pump(10);
  // What the user answers, no file meaning Cancel, with the result and the message box expected
  // for it.
  struct Case {
    std::optional<std::string> file;
    bool written;
    kit::BoxKind kind;
    std::string text;
  };
  // A folder other than the one the fixture stored, so the remembered path checked below must come
  // from the dialog's answer.
  const std::string sub = folder_ / "sub";
  ASSERT_TRUE(xb::MakeFolder(sub));
  const Case cases[] = {
      {std::nullopt, false, kit::BoxKind::Alert, "Operación cancelada"},
      {sub + "\\grafico.gif", false, kit::BoxKind::Stop, "Formato no soportado"},
      {sub + "\\grafico.PNG", true, kit::BoxKind::Info, "Operación realizada"},
      {sub + "\\grafico.tif", true, kit::BoxKind::Info, "Operación realizada"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Boxes and requests are emptied on each pass, so the counts of one refer to this case alone.
    boxes_ = {};
    dialogs_.fileRequests.clear();
    dialogs_.file = c.file;
    EXPECT_EQ(FICHEROEX(*graph), c.written);
    ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
    const kit::FileDialogRequest& request = dialogs_.fileRequests[0];
    EXPECT_EQ(request.cTitle, "Selecciona fichero");
    EXPECT_EQ(request.cFilter, "Imágenes (*.bmp *.jpg *.png *.tif ) | *.bmp;*.jpg;*.png;*.tif");
    EXPECT_TRUE(request.lSave);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].kind, c.kind);
    EXPECT_EQ(boxes_.shown()[0].text, c.text);
    EXPECT_EQ(boxes_.shown()[0].title, "Atención");
    if (c.file) {
      // The .gif is refused here and nothing is written, whereas SAVEBMPTOFILE called directly
      // would write a bitmap under that name.
      EXPECT_EQ(xb::FileExists(*c.file), c.written);
      // The chosen folder is where the next dialog starts.
      EXPECT_EQ(base::CGETCONFIGPATH("graficos.saveto.bmp"), sub + "\\");
    }
  }
  // A write that fails is not reported as done.
  boxes_ = {};
  // The extension is accepted but the folder is missing, so the failure comes from the writing
  // itself.
  dialogs_.file = folder_ / "no-such-folder\\grafico.png";
  EXPECT_FALSE(FICHEROEX(*graph));
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
}

TEST_F(ChartWindowTest, TheMenuEntriesUseTheCurrentChart) {
  // CDATA stores the new text and returns the previous one; called without arguments it only
  // reads.
  EXPECT_EQ(CDATA("Ventas"), "");
  EXPECT_EQ(CDATA(), "Ventas");
  OVBXNIL();
  // Without a current chart both commands return false, and FICHERO does so before asking for a
  // file.
  EXPECT_FALSE(IMPRIMIR());
  EXPECT_FALSE(FICHERO());
  EXPECT_TRUE(dialogs_.fileRequests.empty());
  window::testing::HostWindow host;
  auto graph = TGraph::New({.oWnd = host.get(), .nWidth = 200, .nHeight = 100});
  graph->AddSerie({3, 1}, "S", 255);
  // Puts the chart's metafile in the scratch folder, away from any shared place.
  graph->cMetaFile = folder_ / "grafico.emf";
  kit::testing::Pump(10);
  EXPECT_EQ(OVBX(graph), graph);
  EXPECT_EQ(OVBX(), graph);
  dialogs_.file = folder_ / "actual.jpg";
  EXPECT_TRUE(FICHERO());
  EXPECT_EQ(Head(folder_ / "actual.jpg", 3), "\xFF\xD8\xFF");
  ASSERT_TRUE(ChartPrinters().Ready());
  SetDefaultPrinterA(support::kTestPrinterA4);
  printing::PRINTERINIT();
  ChartPrinters().ClearJob(support::kTestPrinterA4);
  EXPECT_TRUE(IMPRIMIR());
}

TEST(ChartWindowHelpers, DecimalSeparatorIsTheLocalesAndDrawItemsComeInOrder) {
  // The test scripts pin the locale (LANG=C.UTF-8): wine's user locale is then English (United
  // States), whose decimal separator is the point.
  EXPECT_EQ(GETDECIMALSEPARATOR(), ".");
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTBOX;
  item.CtlID = 101;
  item.itemID = 3;
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = ODS_SELECTED;
  // Made-up handles: they only have to come back as the same numbers.
  item.hwndItem = reinterpret_cast<HWND>(0x1234);
  item.hDC = reinterpret_cast<HDC>(0x5678);
  item.rcItem = {10, 20, 30, 40};  // left, top, right, bottom
  item.itemData = 77;
  const std::array<intptr_t, 12> values = GETDRAWIT2(reinterpret_cast<LPARAM>(&item));
  // The rectangle comes out as top, left, bottom, right, not in the order of RECT: {10, 20, 30,
  // 40} becomes 20, 10, 40, 30.
  const std::array<intptr_t, 12> want = {
      ODT_LISTBOX, 101, 3, ODA_DRAWENTIRE, ODS_SELECTED, 0x1234, 0x5678, 20, 10, 40, 30, 77};
  EXPECT_EQ(values, want);
}

}  // namespace
}  // namespace tools

namespace tools {
namespace {

// Checks the resources linked into the running program, so a picture missing from the build shows
// up here and not as an empty button.
TEST(ChartWindowPictures, EveryBarButtonAndTheIconHaveTheirPicture) {
  for (const ChartButton& button : ChartButtons()) {
    SCOPED_TRACE(button.cResName);
    HBITMAP picture = LoadBitmapA(GetModuleHandleA(nullptr), button.cResName);
    // Ends the test on the first missing picture, since the size cannot be read without a bitmap.
    ASSERT_NE(picture, nullptr);
    BITMAP info{};
    GetObjectA(picture, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 20);
    EXPECT_EQ(info.bmHeight, 20);
    DeleteObject(picture);
  }
  // LoadIcon returns a shared icon, so unlike the bitmaps above it is not destroyed.
  HICON icon = LoadIconA(GetModuleHandleA(nullptr), "LIBRERIA_GRAFICOS");
  EXPECT_NE(icon, nullptr);
}

}  // namespace
}  // namespace tools
