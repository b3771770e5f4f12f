// The chart's editing dialogs: the style (type and 3D), the texts (titles and axis titles, with
// the fonts of the title and the two axis titles), the attributes (grid, 3D, legends, values,
// borders, and the legend colours) and the three font dialogs. Each works on a copy: OK applies
// the change to the chart and repaints it, Cancel leaves the chart as it was.
#pragma once

#include <optional>

#include "kit/font.h"
#include "tools/tgraph.h"

namespace tools {

// ---- The style dialog ----
inline constexpr char kChartStyleDialog[] = "TIPOSDEGRAFICOS";
inline constexpr char kChartStyleCaption[] = " Estilo del gráfico";
// The nine types' radio buttons: kChartStyleFirstType + type - 1 (bars 101 ... radial 109).
inline constexpr int kChartStyleFirstType = 101;
inline constexpr int kChartStyle3D = 120;

// ---- The texts dialog ----
inline constexpr char kChartTextsDialog[] = "TEXTOSGRAFICO";
inline constexpr char kChartTextsCaption[] = " Textos del gráfico";
inline constexpr char kChartTitlesCaption[] = " Títulos del gráfico";  // its titles-only form
inline constexpr int kChartTextTitle = 101;
inline constexpr int kChartTextSubtitle = 102;
inline constexpr int kChartTextTitX = 103;  // the value axis' title (written upwards)
inline constexpr int kChartTextTitY = 104;  // the period axis' title
inline constexpr int kChartTextTitleFont = 111;
inline constexpr int kChartTextTitXFont = 113;
inline constexpr int kChartTextTitYFont = 114;
inline constexpr int kChartTextAxisGroup = 122;
inline constexpr int kChartTextAxisLabels[] = {123, 124};

// ---- The attributes dialog ----
inline constexpr char kChartAttributesDialog[] = "PROPGRAF";
inline constexpr char kChartAttributesCaption[] = " Atributos del gráfico";
inline constexpr int kChartAttrTitles = 101;      // lTitle
inline constexpr int kChartAttrLegends = 102;     // lLegends
inline constexpr int kChartAttrValuesY = 103;     // lxVal: values beside the value axis
inline constexpr int kChartAttrLabelsX = 104;     // lyVal: labels under the periods
inline constexpr int kChartAttrLinesX = 105;      // lxGrid
inline constexpr int kChartAttrLinesY = 106;      // lyGrid
inline constexpr int kChartAttrDotted = 107;      // lDotted
inline constexpr int kChartAttr3D = 108;          // l3D
inline constexpr int kChartAttrBorders = 109;     // lBorders
inline constexpr int kChartAttrViewValues = 110;  // lViewVal
inline constexpr int kChartAttrLegendColours = 120;

// The style dialog on the current chart (OVBX): the type and 3D. False when there is no current
// chart or the dialog was cancelled.
bool TIPOSDEGRAFICOS();
// The texts dialog on the chart: title, subtitle, the two axis titles, and the fonts of the title
// and the axis titles (their colours with them). False when cancelled.
bool TEXTOSGRAFICO(TGraph& oGraph);
// TEXTOSGRAFICO on the current chart (the bar's "Textos del gráfico").
bool TEXTOSEX();
// The same dialog on the current chart for its title and subtitle only (the axis titles shown
// but not editable).
bool TEXTOSEX2();
// The attributes dialog on the chart; its "Colores de las leyendas" button opens the legend
// colours, which Cancel undoes too. False when cancelled.
bool PROPGRAF(TGraph& oGraph);
// PROPGRAF on the current chart (the bar's "Atributos del gráfico").
bool ATRIBUTOSEX();

// The font dialog for the current chart's title font (1), value-axis title font (6, still
// written upwards) or period-axis title font (7), starting from the font and colour the chart
// has; the choice goes to the chart, which repaints. False when cancelled or no current chart.
bool GRAPHFUENTES();
bool GRAPHFUENTESTX();
bool GRAPHFUENTESTY();

// A font of the chart and the colour it is written in.
struct ChartFontChoice {
  kit::FontSpec font;
  ChartColour nColor = 0;
};
// Which of the chart's fonts: the title, the value-axis title, the period-axis title.
enum class ChartTextFont { kTitle, kTitX, kTitY };
ChartFontChoice ChartFontOf(const TGraph& oGraph, ChartTextFont which);
// The font dialog from `from`; unset when cancelled. The escapement is kept (the value-axis
// title stays written upwards).
std::optional<ChartFontChoice> AskChartFont(HWND hOwner, const ChartFontChoice& from);
void SetChartFont(TGraph& oGraph, ChartTextFont which, const ChartFontChoice& choice);

}  // namespace tools
