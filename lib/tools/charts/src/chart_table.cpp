/*
 * Keeps one temporary table of chart values and turns a table into the series of a chart.
 * CCREADBVAL creates the file, opens it under a fixed alias and indexes it; LoadChartTable reads
 * an open alias with the group and value fields; DropChartTable closes and erases the file. They
 * share the file's path, which is empty when there is no table.
 */
#include "tools/chart_table.h"

#include <utility>

#include "base/index_creation.h"
#include "controls/message_box.h"
#include "tools/chart_series_colours.h"
#include "xbase/area_guard.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace tools {
namespace {

std::string& ChartTableFileSlot() {
  static std::string file;
  return file;
}

std::string ChartTableIndexOf(const std::string& file) {
  return file.substr(0, file.size() - 4) + ".cdx";
}

}  // namespace

std::string ChartTableFile() { return ChartTableFileSlot(); }

void DropChartTable() {
  std::string& file = ChartTableFileSlot();
  if (file.empty()) return;
  if (xb::WorkArea* area = xb::AreaOf(kChartTableAlias)) area->Close();
  (void)xb::EraseFile(file);
  (void)xb::EraseFile(ChartTableIndexOf(file));
  file.clear();
}

std::string CCREADBVAL() {
  DropChartTable();
  std::string reserved;
  if (!xb::CreateTempFile(xb::TempFolder(), "Graf", ".tmp", &reserved)) return {};
  // The reserved name keeps the unique part; the table beside it takes the same name.
  const std::string file = reserved.substr(0, reserved.size() - 4) + ".dbf";
  const bool made = xb::DbfTable::Create(
      file, {{"nGrupo", 'N', 2, 0}, {"nOrden", 'N', 2, 0}, {"nValor", 'N', 12, 0}});
  (void)xb::EraseFile(reserved);
  if (!made) return {};
  // Recorded before the table is opened, so that DropChartTable can find and erase the files if
  // opening or indexing fails.
  ChartTableFileSlot() = file;
  xb::AreaGuard keep;
  xb::UseOptions options;
  options.alias = kChartTableAlias;
  options.shared = false;
  // The key sorts by group and then by order: group 2, order 5 gives 6005. nOrden has two digits,
  // so it cannot bridge the 3000 between groups.
  if (!xb::Areas().Use(file, true, options) ||
      !base::CREAINDICE2("", "nGrupo * 3000 + nOrden", kChartTableAlias)) {
    DropChartTable();
    return {};
  }
  return kChartTableAlias;
}

bool LoadChartTable(TGraph& oGraph, const std::string& cAlias, const ChartTexts& texts,
                    bool lMessage) {
  std::vector<std::vector<double>> series;
  if (xb::WorkArea* const found = xb::AreaOf(cAlias)) {
    xb::WorkArea& area = *found;
    const int group_field = area.FieldPos("nGrupo");
    const int value_field = area.FieldPos("nValor");
    if (group_field != 0 && value_field != 0) {
      area.GoTop();
      double group = 0;
      for (int further = 0; !area.Eof() && further <= kChartTableMaxFurtherRows; ++further) {
        const double row_group = area.FieldGet(group_field).NumberOr();
        // A new series starts when the group differs from the row before, so rows must come
        // sorted: groups 1, 1, 2 give two series, of two values and one. The empty test opens the
        // first series even for group 0.
        if (series.empty() || row_group != group) series.emplace_back();
        group = row_group;
        series.back().push_back(area.FieldGet(value_field).NumberOr());
        area.Skip(1);
      }
    }
  }
  if (series.empty()) {
    if (lMessage) controls::MSGSTOP("No hay datos para representar", "ATENCION");
    return false;
  }
  // Reached only with data, so a failed load leaves the chart's old contents alone.
  oGraph.Reset();
  for (size_t i = 0; i < series.size(); ++i) {
    const std::string name = i < texts.aSeriesNames.size() && !texts.aSeriesNames[i].empty()
                                 ? texts.aSeriesNames[i]
                                 : " ";
    oGraph.AddSerie(series[i], name, SeriesColour(static_cast<int>(i) + 1));
  }
  oGraph.SetYVals(texts.aLabels);
  oGraph.look.cTitle = texts.cTitle;
  oGraph.look.cTitY = texts.cTitleY;
  oGraph.look.cTitX = texts.cTitleX;
  return true;
}

}  // namespace tools
