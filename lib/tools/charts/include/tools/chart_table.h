// The chart table: the small table a caller fills with the values of a chart (one series per
// nGrupo, the values in nOrden order), and its loading into a chart.
#pragma once

#include <string>
#include <vector>

#include "tools/tgraph.h"

namespace tools {

inline constexpr const char* kChartTableAlias = "GrafTmp";
// The rows read after the first at most.
inline constexpr int kChartTableMaxFurtherRows = 3000;

// CCREADBVAL: creates the chart table (nGrupo N 2, nOrden N 2, nValor N 12) under a new unique
// name in the user's temporary folder, indexed on nGrupo * 3000 + nOrden, and leaves it open in a
// new work area under the alias "GrafTmp" (the current area stays current) for the caller to fill.
// A chart table made before and still open is closed and erased first. Answers "GrafTmp"; "" when
// the table could not be made.
std::string CCREADBVAL();
// The file of the chart table CCREADBVAL made last ("" when none is left).
std::string ChartTableFile();
// Closes the chart table CCREADBVAL made (when open) and erases it with its index.
void DropChartTable();

struct ChartTexts {
  std::vector<std::string> aLabels;       // the period labels
  std::vector<std::string> aSeriesNames;  // by series; " " for a series without one
  std::string cTitle, cTitleY, cTitleX;
};

// Reads the table of the alias from its first row in its order: a change of nGrupo starts a new
// series; reading stops at the end or after kChartTableMaxFurtherRows further rows. Each series
// gets the next of the window's series colours and its name; labels and titles are set. An
// empty table (or an alias not open) fails: with lMessage, MSGSTOP "No hay datos para
// representar" titled "ATENCION". The chart's series are replaced only on success.
bool LoadChartTable(TGraph& oGraph, const std::string& cAlias, const ChartTexts& texts,
                    bool lMessage = true);

}  // namespace tools
