// The designer's layout preview: the object made ready for the engine from the designer's work
// columns, with no rows to print, so that the engine shows the column titles under the page
// header in the printer's preview.
#include "area_fields.h"
#include "base/kept_position.h"
#include "reports/informe.h"
#include "reports/report_pictures.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// The report's rows of the work columns, in IDCOL order.
std::vector<ReportColumn> PreviewWorkColumns(std::string_view alias, std::string_view code) {
  std::vector<ReportColumn> columns;
  xb::WorkArea* area = AreaOf(alias);
  if (area == nullptr) return columns;
  xb::AreaGuard selected(area->number());
  const base::KeptPosition place(*area);
  xb::OrderSetFocus(*area, "IdCol");
  const std::string key = CodeKey(code);
  for (area->GoTop(); !area->Eof(); area->Skip())
    if (CodeOf(*area, "INFORME") == key) columns.push_back(ReadReportColumn(*area));
  return columns;
}

}  // namespace

std::vector<EngineColumn> TInforme::PreparePreview(std::string_view columnas_alias,
                                                   std::string_view code) {
  oTmp.End();
  cMainInforme = xb::AllTrim(code);
  if (xb::WorkArea* informes = AreaOf(Alias(kVInformes)); informes != nullptr && !informes->Eof()) {
    cTablaMaestra = xb::AllTrim(FieldText(*informes, "TABLAMAST"));
    cSPTitulo = xb::AllTrim(FieldText(*informes, "TITULO"));
    cPieGrupo = xb::AllTrim(FieldText(*informes, "DESDE"));
    lDesglose = FieldFlag(*informes, "DESGLOSE");
  }
  if (cSPTitulo.empty()) cSPTitulo = "Sin título";
  cCondLis.clear();
  cDesde.clear();
  cHasta.clear();
  lAgrupado = false;
  aGroups.clear();
  aColumns = PreviewWorkColumns(columnas_alias, cMainInforme);
  if (aColumns.empty() || !oTmp.Create({WorkTableSpec(RowsStructure(aColumns))}, cTempPath))
    return {};
  cMasterAlias = oTmp.acAlias[0];

  const std::vector<size_t> layout = LayoutOrder(aColumns);
  aMascaras.clear();
  for (size_t i : layout) {
    const ReportColumn& c = aColumns[i];
    aMascaras.push_back(TI_MASCARA(c.mascara, c.picture_flag, c.divisa, lEuros, c.ancho, c.decimal,
                                   std::string(1, c.tipo)));
  }
  oStDestino = DestinationRecord{.lOk = true, .nDestino = 1, .lPreview = true};
  return EngineColumns(layout, false);
}

}  // namespace reports
