// PROPGRAF, ATRIBUTOSEX: the chart's attributes (titles, legends, value and period labels, grid
// lines, 3D, borders, values on the bars) and, from there, the legend colours.
#include <array>

#include "chart_dialog_run.h"
#include "tools/chart_colour_dialogs.h"
#include "tools/chart_edit_dialogs.h"
#include "tools/chart_window.h"
#include "window/dialog_items.h"

namespace tools {
namespace {

constexpr std::array<std::pair<int, bool ChartLook::*>, 10> kChartAttributeChecks{{
    {kChartAttrTitles, &ChartLook::lTitle},
    {kChartAttrLegends, &ChartLook::lLegends},
    {kChartAttrValuesY, &ChartLook::lxVal},
    {kChartAttrLabelsX, &ChartLook::lyVal},
    {kChartAttrLinesX, &ChartLook::lxGrid},
    {kChartAttrLinesY, &ChartLook::lyGrid},
    {kChartAttrDotted, &ChartLook::lDotted},
    {kChartAttr3D, &ChartLook::l3D},
    {kChartAttrBorders, &ChartLook::lBorders},
    {kChartAttrViewValues, &ChartLook::lViewVal},
}};

}  // namespace

bool PROPGRAF(TGraph& oGraph) {
  ChartLook look = oGraph.look;
  // The legend colours change the chart as they are chosen: Cancel puts these back.
  std::vector<ChartColour> colours;
  for (const ChartSeries& serie : oGraph.data.aSeries) colours.push_back(serie.nColor);
  ChartDialogRun run;
  run.cResName = kChartAttributesDialog;
  run.oWnd = oGraph.oWnd;
  run.bFill = [&](HWND hDlg) {
    for (const auto& [id, member] : kChartAttributeChecks)
      window::SetDialogItemChecked(hDlg, id, look.*member);
  };
  run.bApply = [&](HWND hDlg) {
    for (const auto& [id, member] : kChartAttributeChecks) {
      look.*member = window::DialogItemChecked(hDlg, id);
    }
  };
  run.aButtons.push_back({kChartAttrLegendColours, [&oGraph](HWND) { COLORESLEYENDAS(oGraph); }});
  run.bCancelled = [&] {
    for (size_t i = 0; i < colours.size() && i < oGraph.data.aSeries.size(); ++i) {
      if (oGraph.data.aSeries[i].nColor != colours[i]) {
        oGraph.data.SetSerieColor(static_cast<int>(i) + 1, colours[i]);
      }
    }
    oGraph.Refresh();
  };
  if (!RunChartDialog(run)) return false;
  for (const auto& [id, member] : kChartAttributeChecks) oGraph.look.*member = look.*member;
  oGraph.Refresh();
  return true;
}

bool ATRIBUTOSEX() {
  const std::shared_ptr<TGraph> graph = OVBX();
  return graph && PROPGRAF(*graph);
}

}  // namespace tools
