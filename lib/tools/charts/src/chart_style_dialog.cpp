// TIPOSDEGRAFICOS: the chart's style (its type and 3D).
#include "chart_dialog_run.h"
#include "tools/chart_edit_dialogs.h"
#include "tools/chart_window.h"
#include "window/dialog_items.h"

namespace tools {

// nType and l3D are working copies: the dialog changes only them, and the chart takes them over
// when RunChartDialog returns true.
bool TIPOSDEGRAFICOS() {
  const std::shared_ptr<TGraph> graph = OVBX();
  if (!graph) return false;
  int nType = graph->look.nType;
  bool l3D = graph->look.l3D;
  ChartDialogRun run;
  run.cResName = kChartStyleDialog;
  run.oWnd = graph->oWnd;
  run.bFill = [&](HWND hDlg) {
    // The radio buttons have consecutive ids, so type t sits at kChartStyleFirstType + t - 1. A
    // type outside kChartBars to kChartRadial is shown as bars, while nType itself keeps its value
    // until bApply.
    const int type = nType >= kChartBars && nType <= kChartRadial ? nType : kChartBars;
    CheckRadioButton(hDlg, kChartStyleFirstType, kChartStyleFirstType + kChartRadial - 1,
                     kChartStyleFirstType + type - 1);
    window::SetDialogItemChecked(hDlg, kChartStyle3D, l3D);
  };
  run.bApply = [&](HWND hDlg) {
    for (int type = kChartBars; type <= kChartRadial; ++type) {
      if (window::DialogItemChecked(hDlg, kChartStyleFirstType + type - 1)) nType = type;
    }
    l3D = window::DialogItemChecked(hDlg, kChartStyle3D);
  };
  if (!RunChartDialog(run)) return false;
  graph->look.nType = nType;
  graph->look.l3D = l3D;
  graph->Refresh();
  return true;
}

}  // namespace tools
