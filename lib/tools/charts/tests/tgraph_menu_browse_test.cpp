// TGraph's context menu in both languages and what its items do; the values browse and the
// dialog that holds it.
#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "kit/seam.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/pump.h"
#include "kit/testing/watchdog.h"
#include "menus/tmenu.h"
#include "tools/tgraph.h"
#include "tools/twbrowse_graph.h"
#include "window/tcontrol.h"
#include "window/testing/host_window.h"

namespace tools {
namespace {

// Builds small two-series charts and drives them as a user would, through menu entries, a right
// click, numeric type codes and cells of the values browse, then reads the outcome from the
// chart's look and data. Menu tests find submenus by position and entries by prompt, so both the
// order of the entries and the chart's language matter. Series and cells are numbered from 1 in
// the calls, while the vectors behind them start at 0. Where a command or a dialog is involved,
// the result exists only after messages have been pumped or the modal call has returned.
std::vector<std::string> MenuPrompts(const menus::TMenu& menu) {
  std::vector<std::string> prompts;
  for (const auto& item : menu.aItems) prompts.push_back(item->cPrompt);
  return prompts;
}

// The match is exact, ampersand included, and the first hit wins. Callers dereference the result
// at once, so a prompt must be spelt as in the language the menu was built with.
std::shared_ptr<menus::TMenuItem> MenuItemOf(const menus::TMenu& menu, const std::string& prompt) {
  for (const auto& item : menu.aItems) {
    if (item->cPrompt == prompt) return item;
  }
  return nullptr;
}

// Popup is switched on for the right-click test. The language is left alone, and tests that don't
// set it expect Spanish prompts.
std::shared_ptr<TGraph> GraphWithTwoSeries(window::TWindow* oWnd) {
  auto graph = TGraph::New({.oWnd = oWnd, .nWidth = 300, .nHeight = 200, .lPopUp = true});
  graph->SetYVals({"Ene", "Feb"});
  graph->AddSerie({1, 2}, "Norte", RGB(200, 0, 0));
  graph->AddSerie({3, 4}, "Sur", RGB(0, 0, 200));
  return graph;
}

TEST(TGraphMenu, SpanishAndEnglishTexts) {
  window::testing::HostWindow host;
  auto graph = GraphWithTwoSeries(host.get());
  struct Case {
    int language;
    std::vector<std::string> top, types, view, background;
  };
  const Case cases[] = {
      {2,
       {"Tipo de gráfico", "&Ver", "Mostrar/Ocultar series", "Editar valores", "&Copiar",
        "Imagen de &fondo"},
       {"&Barras", "&Líneas", "&Puntos", "T&arta"},
       {"&Títulos", "&Leyendas", "Valores en &Y", "Etiquetas en &X", "&Líneas en X", "Lí&neas en Y",
        "&3D", "&Bordes", "&Valores"},
       {"&Seleccionar", "&Remover"}},
      {1,
       {"Chart type", "&View", "Show/Hide series", "Edit values", "&Copy", "Background &picture"},
       {"&Bars", "&Lines", "&Points", "P&ie"},
       {"&Titles", "&Legends", "Values on &Y", "Labels on &X", "&Lines on X", "L&ines on Y", "&3D",
        "&Borders", "&Values"},
       {"&Select", "&Remove"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    graph->nLanguage = c.language;
    // The menu is built anew in each pass because the prompts follow the language set just before.
    auto menu = graph->BuildPopMenu();
    // An assertion rather than an expectation: the lines below index entries 0, 1, 2 and 5, which
    // exist only if the top level matched.
    ASSERT_EQ(MenuPrompts(*menu), c.top);
    EXPECT_EQ(MenuPrompts(*menu->aItems[0]->oSubMenu), c.types);
    EXPECT_EQ(MenuPrompts(*menu->aItems[1]->oSubMenu), c.view);
    // Series names are the chart's data, so the same two are expected in both languages.
    EXPECT_EQ(MenuPrompts(*menu->aItems[2]->oSubMenu), (std::vector<std::string>{"Norte", "Sur"}));
    EXPECT_EQ(MenuPrompts(*menu->aItems[5]->oSubMenu), c.background);
    menu->End();
  }
  // Without series view and background choice those entries are left out.
  graph->lSelView = false;
  graph->lSelBack = false;
  auto menu = graph->BuildPopMenu();
  // The language is still 1 from the last case, hence English prompts. With two entries gone,
  // "Edit values" moves up from index 3 to 2.
  EXPECT_EQ(MenuPrompts(*menu),
            (std::vector<std::string>{"Chart type", "&View", "Edit values", "&Copy"}));
  menu->End();
}

TEST(TGraphMenu, ItemsChangeTheChartAndShowTheirState) {
  window::testing::HostWindow host;
  auto graph = GraphWithTwoSeries(host.get());
  auto menu = graph->BuildPopMenu();
  const auto& types = *menu->aItems[0]->oSubMenu;
  const auto& view = *menu->aItems[1]->oSubMenu;
  EXPECT_TRUE(MenuItemOf(types, "&Barras")->lChecked);
  EXPECT_TRUE(MenuItemOf(view, "&3D")->lChecked);
  EXPECT_FALSE(MenuItemOf(view, "&Valores")->lChecked);

  // Runs the action directly, with no window message, so its effect can be checked on the next
  // line.
  auto run = [](const std::shared_ptr<menus::TMenuItem>& item) { item->bAction(*item); };
  run(MenuItemOf(types, "T&arta"));
  EXPECT_EQ(graph->look.nType, kChartPie);
  run(MenuItemOf(view, "&3D"));
  EXPECT_FALSE(graph->look.l3D);
  run(MenuItemOf(view, "&Valores"));
  EXPECT_TRUE(graph->look.lViewVal);
  // The series entry works as a switch: "Sur" starts visible and one run hides it. It is the
  // second series, so index 1 in the vector.
  run(MenuItemOf(*menu->aItems[2]->oSubMenu, "Sur"));
  EXPECT_FALSE(graph->data.aSeries[1].lShow);
  // Set after the menu was built, so the entry has to act on the chart's present look.
  graph->look.cBitmap = "fondo.bmp";
  run(MenuItemOf(*menu->aItems[5]->oSubMenu, "&Remover"));
  EXPECT_EQ(graph->look.cBitmap, "");
  menu->End();

  // A menu that outlives its chart does nothing.
  auto late = graph->BuildPopMenu();
  graph->End();
  graph.reset();
  // No expectation follows; the check is that the action returns although the chart has been ended
  // and the test's reference dropped.
  run(MenuItemOf(*late->aItems[1]->oSubMenu, "&3D"));
  late->End();
}

// Chooses in the shown menu as TrackPopupMenu would: the entry at a position of a submenu,
// posted to the owner as WM_COMMAND.
class ChartMenuTracker final : public menus::MenuTracker {
 public:
  // Both positions count from 0, and the entry chosen must be a plain item: GetMenuItemID has no
  // id to give for one that opens a submenu.
  int nSubMenu = 0, nPosition = 0;
  int calls = 0;
  void Track(HMENU hMenu, UINT, int, int, HWND hOwner) override {
    ++calls;
    SendMessageA(hOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
    const UINT id = GetMenuItemID(GetSubMenu(hMenu, nSubMenu), nPosition);
    // Posted, not sent, so the command reaches the owner only after Track has returned; the test
    // must pump messages before it looks at the chart.
    PostMessageA(hOwner, WM_COMMAND, id, 0);
  }
};

TEST(TGraphMenu, RightClickShowsTheMenuWhenThePopUpIsOn) {
  window::testing::HostWindow host;
  auto graph = GraphWithTwoSeries(host.get());
  ChartMenuTracker tracker;
  tracker.nSubMenu = 1;   // "&Ver"
  tracker.nPosition = 6;  // "&3D"
  kit::ScopedOverride<menus::MenuTracker> scripted(tracker);
  SendMessageA(graph->hWnd, WM_RBUTTONDOWN, 0, MAKELPARAM(40, 30));
  kit::testing::Pump(50);
  EXPECT_EQ(tracker.calls, 1);
  // The chart starts in 3D, so false shows that the command arrived and switched it once.
  EXPECT_FALSE(graph->look.l3D);
  graph->lPopUp = false;
  SendMessageA(graph->hWnd, WM_RBUTTONDOWN, 0, MAKELPARAM(40, 30));
  kit::testing::Pump(50);
  EXPECT_EQ(tracker.calls, 1);
  EXPECT_FALSE(graph->look.l3D);
}

TEST(TGraphMenu, TypeMenuCodesSetTypeAndThreeD) {
  window::testing::HostWindow host;
  auto graph = GraphWithTwoSeries(host.get());
  struct Case {
    int code;
    bool known;
    int type;
    bool threeD;  // after the code, starting from bars 3D
  };
  const Case cases[] = {{1, true, kChartPie, false},    {2, true, kChartPie, true},
                        {3, true, kChartBars, false},   {4, true, kChartBars, true},
                        {6, true, kChartLines, true},   {8, true, kChartArea, true},
                        {9, true, kChartSteps, true},   {10, true, kChartThickLines, true},
                        {11, true, kChartRadial, true}, {5, false, kChartBars, true},
                        {7, false, kChartBars, true},   {12, false, kChartBars, true}};
  for (const Case& c : cases) {
    // Type and 3D are reset for each code, so no case inherits from the one before. Code 3 then
    // changes only the 3D flag, and the unknown codes 5, 7 and 12 must leave both values as set
    // here.
    graph->look.nType = kChartBars;
    graph->look.l3D = true;
    EXPECT_EQ(TIPOGRAFICO(c.code, *graph), c.known) << c.code;
    EXPECT_EQ(graph->look.nType, c.type) << c.code;
    EXPECT_EQ(graph->look.l3D, c.threeD) << c.code;
  }
  EXPECT_EQ(SGCTIT0("Ventas"), "");
  // The title is kept between calls: one with an argument stores it, one without reads it back.
  EXPECT_EQ(SGCTIT0(), "Ventas");
}

TEST(TWBrowseGraph, RowsAndCellEdits) {
  window::testing::HostWindow host;
  auto graph = GraphWithTwoSeries(host.get());
  auto browse = TWBrowseGraph::New(graph, host.get(), 0, 0, 300, 120);
  ASSERT_NE(browse->hWnd, nullptr);
  EXPECT_TRUE(browse->IsKindOf("TWBROWSE"));
  EXPECT_EQ(browse->aHeaders, (std::vector<std::string>{"Serie", "Ene", "Feb"}));
  // One row per series; the periods are columns.
  EXPECT_EQ(browse->bLogicLen(), 2);
  struct Case {
    int row, column;
    std::string text;
    bool stored;
  };
  // Column 1 is the name and column n holds period n - 1, so row 2, column 3 with " 12,5 " becomes
  // Value(2, 2) = 12.5. Blanks are trimmed and a comma is taken as decimal sign. Text that is no
  // number, a row past the last series and column 0 are refused. The cases share one browse, so
  // their effects add up.
  const Case cases[] = {
      {1, 1, "  Norte y centro  ", true},
      {2, 3, " 12,5 ", true},
      {2, 2, "1e3", true},
      {1, 2, "doce", false},
      {1, 2, "", false},
      {3, 1, "x", false},
      {1, 0, "x", false},
      {1, 4, "7", true},  // a new period grows the series
  };
  for (const Case& c : cases) {
    EXPECT_EQ(browse->PutCell(c.row, c.column, c.text), c.stored)
        << c.row << "," << c.column << " " << c.text;
  }
  EXPECT_EQ(graph->data.aSeries[0].cName, "Norte y centro");
  EXPECT_EQ(graph->data.Value(2, 2), 12.5);
  EXPECT_EQ(graph->data.Value(2, 1), 1000);
  // The refused "doce" and empty text were aimed at this value, which must still be the original
  // 1.
  EXPECT_EQ(graph->data.Value(1, 1), 1);
  EXPECT_EQ(graph->data.Value(1, 3), 7);
  EXPECT_EQ(browse->aHeaders.size(), 4u) << "the rows were read again";
}

TEST(TWBrowseGraph, EditValuesShowsTheSeriesInADialog) {
  window::testing::HostWindow host;
  auto graph = GraphWithTwoSeries(host.get());
  // The dialog asks the product's look; the classic one here.
  base::ScopedHook look("LLOOK07", [](std::span<const xb::Value>) { return xb::Value(false); });
  // EditValues is modal, so a dialog that failed to close would otherwise hold up the whole run.
  kit::testing::Watchdog watchdog(std::chrono::seconds(10));
  // Static because the timer callback is a lambda without captures, as a plain Windows callback
  // must be. Both are reset below since they outlive a single run of the test.
  static int rows = -1;
  static std::string caption;
  rows = -1;
  caption.clear();
  // Once the dialog is up: read its browse and close it.
  SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = kit::testing::ActiveDialog();
    // The timer repeats, so a tick that comes before the dialog is up just waits for the next one,
    // 100 ms later.
    if (!dialog) return;
    // The timer has no window, so it is stopped by the id handed to the callback; stopping it
    // first prevents a second tick from reading the dialog again.
    KillTimer(nullptr, id);
    caption = kit::testing::WindowText(dialog);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      // The kind is checked before the static cast below, which does no check of its own.
      if (auto browse = window::ObjectOfKind(child, "TWBROWSEGRAPH")) {
        rows = static_cast<int>(std::static_pointer_cast<TWBrowseGraph>(browse)->bLogicLen());
      }
    }
    // Posted so that this callback finishes before the dialog starts to close.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  // Blocks until the timer callback has closed the dialog, so both statics are filled in by the
  // next line.
  graph->EditValues();
  EXPECT_EQ(caption, "Editar valores");
  // The count starts at -1, so 2 also proves that the browse was found among the dialog's
  // children.
  EXPECT_EQ(rows, 2);
}

}  // namespace
}  // namespace tools
