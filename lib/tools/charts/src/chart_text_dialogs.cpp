// TEXTOSGRAFICO, TEXTOSEX, TEXTOSEX2: the chart's titles and axis titles with the fonts of the
// title and the axis titles. The fonts chosen meanwhile wait for OK like the texts.
#include <array>

#include "chart_dialog_run.h"
#include "tools/chart_edit_dialogs.h"
#include "tools/chart_window.h"
#include "window/dialog_items.h"

namespace tools {
namespace {

constexpr int kChartTextLimit = 120;

// The dialog works on copies, texts for the strings and fonts for the choices, so when
// RunChartDialog returns false the chart is neither changed nor redrawn. With lAxes false the axis
// controls are disabled.
bool RunChartTexts(TGraph& oGraph, bool lAxes) {
  struct PendingFont {
    ChartTextFont which;
    int nButton;
    ChartFontChoice choice;
    // Marks a font chosen in this run; the others are not set again on the chart.
    bool lChosen = false;
  };
  std::array<PendingFont, 3> fonts{{
      {ChartTextFont::kTitle, kChartTextTitleFont, ChartFontOf(oGraph, ChartTextFont::kTitle)},
      {ChartTextFont::kTitX, kChartTextTitXFont, ChartFontOf(oGraph, ChartTextFont::kTitX)},
      {ChartTextFont::kTitY, kChartTextTitYFont, ChartFontOf(oGraph, ChartTextFont::kTitY)},
  }};
  ChartLook texts = oGraph.look;
  ChartDialogRun run;
  run.cResName = kChartTextsDialog;
  if (!lAxes) run.cCaption = kChartTitlesCaption;
  run.oWnd = oGraph.oWnd;
  const std::array<std::pair<int, std::string ChartLook::*>, 4> edits{{
      {kChartTextTitle, &ChartLook::cTitle},
      {kChartTextSubtitle, &ChartLook::cSubTit},
      {kChartTextTitX, &ChartLook::cTitX},
      {kChartTextTitY, &ChartLook::cTitY},
  }};
  run.bFill = [&](HWND hDlg) {
    for (const auto& [id, member] : edits) {
      SendDlgItemMessageA(hDlg, id, EM_LIMITTEXT, kChartTextLimit, 0);
      SetDlgItemTextA(hDlg, id, (texts.*member).c_str());
    }
    if (!lAxes) {
      for (int id : {kChartTextTitX, kChartTextTitY, kChartTextTitXFont, kChartTextTitYFont,
                     kChartTextAxisGroup, kChartTextAxisLabels[0], kChartTextAxisLabels[1]}) {
        EnableWindow(GetDlgItem(hDlg, id), FALSE);
      }
    }
  };
  run.bApply = [&](HWND hDlg) {
    for (const auto& [id, member] : edits) {
      // Disabled axis edits are not read back, so cTitX and cTitY stay as copied from the chart.
      if (lAxes || (id != kChartTextTitX && id != kChartTextTitY)) {
        texts.*member = window::DialogItemText(hDlg, id);
      }
    }
  };
  for (PendingFont& font : fonts) {
    // The button refers to its own entry in fonts, so a second press starts from the font picked
    // by the first. The array must stay in place until the dialog has ended.
    run.aButtons.push_back({font.nButton, [&font](HWND hDlg) {
                              if (auto choice = AskChartFont(hDlg, font.choice)) {
                                font.choice = *choice;
                                font.lChosen = true;
                              }
                            }});
  }
  if (!RunChartDialog(run)) return false;
  // Only these four texts go back, not the whole copied look, so the chart's other settings are
  // not overwritten with the values they had at the start.
  for (const auto& [id, member] : edits) oGraph.look.*member = texts.*member;
  for (const PendingFont& font : fonts) {
    if (font.lChosen) SetChartFont(oGraph, font.which, font.choice);
  }
  oGraph.Refresh();
  return true;
}

// Works on the chart that OVBX holds and gives false when there is none.
bool RunCurrentChartTexts(bool lAxes) {
  const std::shared_ptr<TGraph> graph = OVBX();
  return graph && RunChartTexts(*graph, lAxes);
}

}  // namespace

bool TEXTOSGRAFICO(TGraph& oGraph) { return RunChartTexts(oGraph, true); }
bool TEXTOSEX() { return RunCurrentChartTexts(true); }
bool TEXTOSEX2() { return RunCurrentChartTexts(false); }

}  // namespace tools
