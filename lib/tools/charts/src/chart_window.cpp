/*
 * Opens, fills and closes the chart window, and holds what its parts share in ChartWindowState.
 * DIBUJAGRAFICO closes the previous chart, then opens the new one as an MDI child, as a dialog
 * that is not modal, or as a window for writing to a file; BuildChart adds the button bar and
 * loads the data. Buttons such as the chart types act on the current chart in OVBX, which is kept
 * apart from the open window. On screen, closing ends in FinishChartWindow, whether it starts from
 * the window or from CloseChartWindow.
 */
#include "tools/chart_window.h"

#include <algorithm>
#include <utility>

#include "base/program_hooks.h"
#include "desktop/main_layout.h"
#include "desktop/mdi_child.h"
#include "desktop/mdi_client.h"
#include "desktop/mdi_frame.h"
#include "kit/gdi_objects.h"
#include "menus/tbar.h"
#include "menus/tbtnbmp.h"
#include "tools/chart_edit_dialogs.h"
#include "tools/chart_image_file.h"
#include "window/lay_out_again.h"
#include "window/tdialog.h"
#include "window/twindow.h"

namespace tools {
namespace {

// The chart window's module values.
struct ChartWindowState {
  std::optional<ChartWindow> open;
  // The window closed last, kept until the next one opens (its closures may still be running).
  std::optional<ChartWindow> retired;
  std::shared_ptr<TGraph> current;
  std::function<void()> bEnd;
  // The alias the chart was read from; it decides whether closing also drops the temporary table.
  std::string alias;
  int nSets = 0;
  std::string cData;
  // Set only when DIBUJAGRAFICO disabled the window itself, so closing does not enable one that
  // was already disabled.
  HWND hDisabled = nullptr;
  bool lClosing = false;
};

ChartWindowState& ChartState() {
  static ChartWindowState state;
  return state;
}

constexpr int kChartButtonWidth = 25;
constexpr int kChartButtonHeight = 27;

// What closing the window leaves behind: the ending block, the current chart, the chart table
// it read and the disabled window of the report generator.
void FinishChartWindow() {
  ChartWindowState& state = ChartState();
  // A call made while this one is still running, for example from the ending block, returns at
  // once.
  if (state.lClosing) return;
  state.lClosing = true;
  if (state.hDisabled) EnableWindow(std::exchange(state.hDisabled, nullptr), TRUE);
  if (state.open && state.open->graph == state.current) state.current.reset();
  state.retired = std::exchange(state.open, std::nullopt);
  if (!ChartTableFile().empty() && state.alias == kChartTableAlias) DropChartTable();
  // The block is taken out of the state before it runs, so a later call cannot run it again. It
  // comes after the disabled window is enabled and the temporary table is dropped.
  if (std::function<void()> bEnd = std::exchange(state.bEnd, nullptr)) bEnd();
  state.lClosing = false;
}

// Where the chart starts: the bar's bottom edge in the window's client area.
int ChartBarHeight(const ChartWindow& chart) {
  if (!chart.bar || !chart.bar->hWnd) return 0;
  RECT rect{};
  GetWindowRect(chart.bar->hWnd, &rect);
  // The bar's rectangle comes in screen pixels: a bottom at 327 in a window whose client area
  // starts at 300 becomes 27.
  MapWindowPoints(nullptr, chart.window->hWnd, reinterpret_cast<POINT*>(&rect), 2);
  return std::max(0, static_cast<int>(rect.bottom));
}

void FitChartToWindow(const ChartWindow& chart) {
  if (!chart.window || !chart.window->hWnd || !chart.graph || !chart.graph->hWnd) return;
  RECT client{};
  GetClientRect(chart.window->hWnd, &client);
  const int top = ChartBarHeight(chart);
  chart.graph->Move(top, 0, static_cast<int>(client.right),
                    std::max(0, static_cast<int>(client.bottom) - top));
}

void ChartThreeD(bool l3D) {
  if (const std::shared_ptr<TGraph> graph = OVBX()) {
    graph->look.l3D = l3D;
    graph->Refresh();
  }
}

void ChartType(int nMenuType, std::optional<bool> l3D = {}) {
  if (const std::shared_ptr<TGraph> graph = OVBX()) {
    TIPOGRAFICO(nMenuType, *graph);
    // Set after the type, so a given l3D has the last word; without one, the look stays as
    // TIPOGRAFICO left it.
    if (l3D) ChartThreeD(*l3D);
  }
}

// The index is the position in ChartButtons, so the two lists must change together; a position
// without a case gets an action that does nothing. No action captures a chart: ChartType and the
// clipboard copy ask OVBX when the button is pressed.
std::function<void()> ChartButtonAction(size_t index) {
  switch (index) {
    case 0:
      return [] { ChartType(1); };
    case 1:
      return [] { ChartType(2); };
    case 2:
      return [] { ChartType(3); };
    case 3:
      return [] { ChartType(4); };
    case 4:
      return [] { ChartType(6); };
    case 5:
      return [] { ChartType(6, true); };
    case 6:
      return [] { ChartType(8); };
    case 7:
      return [] { ChartType(8, true); };
    case 8:
      return [] { (void)TIPOSDEGRAFICOS(); };
    case 9:
      return [] { (void)TEXTOSEX(); };
    case 10:
      return [] { (void)ATRIBUTOSEX(); };
    case 11:
      return [] { (void)IMPRIMIR(); };
    case 12:
      return [] { (void)FICHERO(); };
    case 13:
      return [] {
        if (const std::shared_ptr<TGraph> graph = OVBX()) graph->Copy2ClipBoard();
      };
    case 14:
      return [] { CloseChartWindow(); };
    default:
      return [] {};
  }
}

void AddChartButtons(ChartWindow& chart) {
  const auto& buttons = ChartButtons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    std::function<void()> action = ChartButtonAction(i);
    menus::BtnBarArgs args;
    args.cResName1 = buttons[i].cResName;
    args.cToolTip = buttons[i].cToolTip;
    args.lGroup = buttons[i].lGroup;
    args.oBar = chart.bar.get();
    args.bAction = [action](menus::TBtnBmp&) { action(); };
    menus::NEWBAR2010(args);
  }
}

// ONINITGRAPH: the bar, the chart below it (current, with its pop-up menu, borders and 3D) and
// its data. False when there are no data.
bool BuildChart(ChartWindow& chart, const std::string& cAlias, const ChartTexts& texts) {
  // A chart for a file gets no bar, so ChartBarHeight gives 0 and the chart fills the window.
  if (!chart.lToFile) {
    chart.bar = menus::TBar::New({.oWnd = chart.window.get(),
                                  .nBtnWidth = kChartButtonWidth,
                                  .nBtnHeight = kChartButtonHeight,
                                  .l3D = true,
                                  .oCursor = kit::TCursor::New("HAND")});
    AddChartButtons(chart);
  }
  RECT client{};
  GetClientRect(chart.window->hWnd, &client);
  const int top = ChartBarHeight(chart);
  chart.graph = TGraph::New({.nTop = top,
                             .nLeft = 0,
                             .oWnd = chart.window.get(),
                             .nWidth = std::max(1, static_cast<int>(client.right)),
                             .nHeight = std::max(1, static_cast<int>(client.bottom) - top),
                             .lPopUp = true});
  chart.graph->look.lBorders = true;
  chart.graph->look.l3D = true;
  OVBX(chart.graph);
  if (!LoadChartTable(*chart.graph, cAlias, texts, !chart.lToFile)) return false;
  NSETS(static_cast<int>(chart.graph->data.aSeries.size()));
  chart.window->bResized = [](int, int, int) {
    // The open chart is looked up at each resize, because the one being built here is a local of
    // the caller. Until DIBUJAGRAFICO sets state.open resizes are ignored, so OpenChartOnScreen
    // fits the chart once itself.
    if (ChartState().open) FitChartToWindow(*ChartState().open);
  };
  chart.graph->Refresh();
  return true;
}

// The window is not activated here; it gives the chart a parent and a size of 1000 by 1000 pixels.
// An empty alias gives a chart without data, while a failed load of a named one destroys the
// window.
std::optional<ChartWindow> OpenChartToFile(const std::string& cAlias, const ChartTexts& texts) {
  ChartWindow chart;
  chart.lToFile = true;
  chart.window = window::TWindow::New(
      {.nTop = 0, .nLeft = 0, .nBottom = 1000, .nRight = 1000, .lPixel = true});
  if (!chart.window || !chart.window->hWnd) return std::nullopt;
  if (cAlias.empty()) {
    chart.graph = TGraph::New({.oWnd = chart.window.get(), .nWidth = 1000, .nHeight = 1000});
    OVBX(chart.graph);
    return chart;
  }
  if (!BuildChart(chart, cAlias, texts)) {
    if (OVBX() == chart.graph) OVBXNIL();
    DestroyWindow(chart.window->hWnd);
    return std::nullopt;
  }
  return chart;
}

std::shared_ptr<window::TWindow> NewChartMdiChild(const kit::TRect& area) {
  window::WindowArgs args{.nTop = area.nTop,
                          .nLeft = area.nLeft,
                          .nBottom = area.nBottom,
                          .nRight = area.nRight,
                          .cTitle = " Gráficos",
                          .lPixel = true};
  args.oIcon = nullptr;
  args.cIcon = "LIBRERIA_GRAFICOS";
  args.oBrush = kit::TBrush::New("NULL");
  return desktop::TMdiChild::New(args);
}

// The frame's client area right of the splitter.
kit::TRect ChartMdiArea() {
  kit::TRect area{0, 0, 400, 600};
  if (desktop::TMdiFrame* frame = desktop::GETWNDFRAME();
      frame && frame->oWndClient && frame->oWndClient->hWnd) {
    RECT client{};
    GetClientRect(frame->oWndClient->hWnd, &client);
    area = {0, 0, static_cast<int>(client.bottom), static_cast<int>(client.right)};
  }
  // Keeps the area at least one pixel wide: with a right edge of 600, a splitter at 200 gives left
  // 201 and one at 700 gives 599.
  area.nLeft = std::min(area.nRight - 1, desktop::SplitterRightEdge() + 1);
  return area;
}

void RepaintDashboard() {
  if (desktop::TMdiFrame* frame = desktop::GETWNDFRAME(); frame && frame->hWnd) {
    window::LayOutAgain(frame);
    RedrawWindow(frame->hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
  }
}

// With OSPLIT on, the chart is an MDI child, otherwise a dialog. Both get the same close block,
// which finishes the shared state and lets the window close.
std::optional<ChartWindow> OpenChartOnScreen(const std::string& cAlias, const ChartTexts& texts) {
  ChartWindow chart;
  std::shared_ptr<window::TDialog> dialog;
  if (desktop::OSPLIT()) {
    chart.window = NewChartMdiChild(ChartMdiArea());
  } else {
    window::DialogArgs args;
    args.nTop = 0;
    args.nLeft = 0;
    args.nWidth = 640;
    args.nHeight = 440;
    args.lPixels = true;
    args.cCaption = " Gráficos";
    args.nHelpId = kChartHelpTopic;
    args.nStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    dialog = window::TDialog::New(args);
    chart.window = dialog;
  }
  if (!chart.window) return std::nullopt;
  chart.window->nHelpId = kChartHelpTopic;
  const auto on_close = [](window::TWindow&) {
    FinishChartWindow();
    return true;
  };
  bool built = false;
  if (dialog) {
    // The dialog's chart is built in bInit, during activation. That block refers to the locals
    // chart and built, so it must have run before the test of built below.
    dialog->Activate(
        {.lCentered = true, .bValid = on_close, .lModal = false, .bInit = [&](window::TDialog&) {
           built = BuildChart(chart, cAlias, texts);
         }});
  } else {
    built = chart.window->hWnd && BuildChart(chart, cAlias, texts);
  }
  if (!built) {
    if (chart.window->hWnd) DestroyWindow(chart.window->hWnd);
    if (OVBX() == chart.graph) OVBXNIL();
    return std::nullopt;
  }
  // The dialog received its close block when it was activated above; the MDI child is activated
  // only now that its chart has data.
  if (!dialog) chart.window->Activate({.bValid = on_close});
  FitChartToWindow(chart);
  return chart;
}

}  // namespace

// The order must match the cases of ChartButtonAction. Neighbours can share a picture and tip:
// positions 4 and 5 ask for the same type, but 5 also turns 3D on.
const std::array<ChartButton, 15>& ChartButtons() {
  static const std::array<ChartButton, 15> buttons = {{
      {"GrTart2D", "Tipo tarta 2D", false},
      {"GrTart3D", "Tipo tarta 3D", false},
      {"GrBarr2D", "Tipo barras 2D", false},
      {"GrBarr3D", "Tipo barras 3D", false},
      {"GrLineas", "Tipo lineal", false},
      {"GrLineas", "Tipo lineal", false},
      {"GrArea", "Tipo área", false},
      {"GrArea", "Tipo área", false},
      {"GrEstilo", "Estilo del gráfico", true},
      {"GrTextos", "Textos del gráfico", false},
      {"GrAtrib", "Atributos del gráfico", false},
      {"GrImprim", "Imprimir gráfico", true},
      {"GrFicher", "Guardar imagen en fichero", false},
      {"Portapap", "Guardar imagen en el portapapeles", false},
      {"PBmpEnd1", "Cerrar ventana de gráficos", true},
  }};
  return buttons;
}

std::optional<ChartWindow> DIBUJAGRAFICO(const std::string& cAlias, std::function<void()> bEnd,
                                         const ChartTexts& texts) {
  CloseChartWindow();
  ChartWindowState& state = ChartState();
  // Stored after the previous chart is closed, because FinishChartWindow still compares that
  // chart's alias.
  state.alias = cAlias;
  if (base::HookSaysYes("LSETDIRECTOAFICHERO")) {
    std::optional<ChartWindow> chart = OpenChartToFile(cAlias, texts);
    state.open = chart;
    // A chart for a file does not wait for its window to close: the block runs now, even when
    // opening failed.
    if (bEnd && !cAlias.empty()) bEnd();
    if (!cAlias.empty() && state.alias == kChartTableAlias && !ChartTableFile().empty()) {
      DropChartTable();  // read: the chart holds its values
    }
    return chart;
  }
  if (base::HookSaysYes("TI_LGRAFICOFROMDICT")) {
    HWND hActive = GetActiveWindow();
    if (hActive && IsWindowEnabled(hActive)) {
      EnableWindow(hActive, FALSE);
      state.hDisabled = hActive;
    }
  }
  std::optional<ChartWindow> chart = OpenChartOnScreen(cAlias, texts);
  if (!chart) {
    // Handed over here so that FinishChartWindow runs the block although no chart opened; the same
    // call enables the disabled window and drops the temporary table.
    state.bEnd = std::move(bEnd);
    FinishChartWindow();
    if (desktop::OSPLIT()) RepaintDashboard();
    return std::nullopt;
  }
  state.bEnd = std::move(bEnd);
  state.open = chart;
  return chart;
}

std::optional<ChartWindow> CurrentChartWindow() { return ChartState().open; }

void CloseChartWindow() {
  ChartWindowState& state = ChartState();
  if (!state.open) return;
  const std::shared_ptr<window::TWindow> window = state.open->window;
  // The ending block and the table of such a chart were dealt with in DIBUJAGRAFICO, so
  // FinishChartWindow is left out.
  if (state.open->lToFile) {
    if (state.open->graph == state.current) state.current.reset();
    state.retired = std::exchange(state.open, std::nullopt);
    if (window && window->hWnd) DestroyWindow(window->hWnd);
    return;
  }
  if (window && window->hWnd) window->End();
  // Finishes the state if End did not run the close block. If it did, the ending block is already
  // out of the state and does not run twice.
  FinishChartWindow();
}

// With an argument it returns the chart just stored, unlike NSETS and CDATA, which return the
// value before. A null pointer passed as the argument clears the current chart.
std::shared_ptr<TGraph> OVBX(std::optional<std::shared_ptr<TGraph>> oGraph) {
  std::shared_ptr<TGraph> previous = ChartState().current;
  if (oGraph) ChartState().current = *oGraph;
  return oGraph ? *oGraph : previous;
}

void OVBXNIL() { ChartState().current.reset(); }

int NSETS(std::optional<int> nSets) {
  const int previous = ChartState().nSets;
  if (nSets) ChartState().nSets = *nSets;
  return previous;
}

std::string CDATA(const std::optional<std::string>& cData) {
  std::string previous = ChartState().cData;
  if (cData) ChartState().cData = *cData;
  return previous;
}

bool IMPRIMIR() {
  const std::shared_ptr<TGraph> graph = OVBX();
  return graph && graph->Imprimir().has_value();
}

bool FICHERO() {
  const std::shared_ptr<TGraph> graph = OVBX();
  return graph && FICHEROEX(*graph);
}

std::string GETDECIMALSEPARATOR() {
  char buffer[2] = {};
  // Two bytes hold one character and its terminator. A longer separator does not fit, so the call
  // returns 0 and the result is an empty string.
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, sizeof buffer) == 0) return {};
  return std::string(buffer);
}

std::array<intptr_t, 12> GETDRAWIT2(LPARAM lParam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (!item) return {};
  // The rectangle goes out as top, left, bottom, right, not in the Windows order of left, top,
  // right, bottom. A null lParam gives twelve zeros.
  return {static_cast<intptr_t>(item->CtlType),      static_cast<intptr_t>(item->CtlID),
          static_cast<intptr_t>(item->itemID),       static_cast<intptr_t>(item->itemAction),
          static_cast<intptr_t>(item->itemState),    reinterpret_cast<intptr_t>(item->hwndItem),
          reinterpret_cast<intptr_t>(item->hDC),     static_cast<intptr_t>(item->rcItem.top),
          static_cast<intptr_t>(item->rcItem.left),  static_cast<intptr_t>(item->rcItem.bottom),
          static_cast<intptr_t>(item->rcItem.right), static_cast<intptr_t>(item->itemData)};
}

}  // namespace tools
