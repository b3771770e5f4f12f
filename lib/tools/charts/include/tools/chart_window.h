// The dashboard chart window: a chart over the chart table in an MDI child beside the desktop's
// splitter, a dialog without one, or an invisible window when the chart goes straight to a file;
// its bar of fifteen buttons; the current chart and what the chart's menu entries do with it.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tools/chart_table.h"
#include "tools/tgraph.h"

namespace menus {
class TBar;
}
namespace window {
class TWindow;
}

namespace tools {

inline constexpr int kChartHelpTopic = 989000020;

// An open chart window: the window, its bar (none in file-output mode) and its chart.
struct ChartWindow {
  std::shared_ptr<window::TWindow> window;
  std::shared_ptr<menus::TBar> bar;
  std::shared_ptr<TGraph> graph;
  bool lToFile = false;
};

// The bar's buttons in order: resource name, tooltip, and whether a group starts there.
struct ChartButton {
  const char* cResName;
  const char* cToolTip;
  bool lGroup;
};
const std::array<ChartButton, 15>& ChartButtons();

// DIBUJAGRAFICO: reads the chart table cAlias into a chart and shows the window; bEnd runs when
// the window closes (in file-output mode, once the chart is built). Unset (after bEnd, the
// dashboard resized and repainted) when there is nothing to draw. When LSETDIRECTOAFICHERO
// (by name; false when the program has none) answers true the window stays invisible and without
// alias holds an empty chart of 1000 x 1000. When the report generator started the chart
// (TI_LGRAFICOFROMDICT, by name) the window active at the start is disabled while the chart is
// open. A chart table made by CCREADBVAL and read here is erased when the window closes.
std::optional<ChartWindow> DIBUJAGRAFICO(const std::string& cAlias, std::function<void()> bEnd = {},
                                         const ChartTexts& texts = {});
// The open chart window (unset when none).
std::optional<ChartWindow> CurrentChartWindow();
// Closes the chart window (as its close button does).
void CloseChartWindow();

// OVBX: the current chart (a value replaces it); OVBXNIL clears it.
std::shared_ptr<TGraph> OVBX(std::optional<std::shared_ptr<TGraph>> oGraph = std::nullopt);
void OVBXNIL();
// NSETS: the number of series of the chart the window loaded; CDATA: a data text the module
// keeps. Given a value, each stores it; each answers the value kept before.
int NSETS(std::optional<int> nSets = std::nullopt);
std::string CDATA(const std::optional<std::string>& cData = std::nullopt);
// The current chart printed (Imprimir) or saved as an image file (FICHEROEX); false when there is
// no current chart or nothing was printed or written.
bool IMPRIMIR();
bool FICHERO();

// The user default locale's decimal separator (locale information 14, 2 characters).
std::string GETDECIMALSEPARATOR();
// A draw-item structure's twelve values: control type, control id, item id, action, state,
// window, device context, top, left, bottom, right, item data.
std::array<intptr_t, 12> GETDRAWIT2(LPARAM lParam);

}  // namespace tools
