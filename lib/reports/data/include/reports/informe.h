// TInforme: the report runner. RunInforme takes one stored report from its definition rows to
// its ordered result rows: the report's tables opened, its initial functions applied, one row
// per accepted master row collected into a work table (column values by kind, filters and stop
// conditions), calculated columns, groups and the ordering key; then the engine (a port) prints
// from it, asking BuildColumna for each value. The run always ends its work tables and views
// and makes the remembered folder current again.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/condition_rows.h"
#include "reports/dict_qz.h"
#include "reports/report_columns.h"
#include "reports/report_run_ports.h"
#include "reports/work_tables.h"
#include "xbase/expression.h"
#include "xbase/value.h"
#include "xbase/work_area.h"

namespace reports {

// The messages of the run's refusals (title in the comment).
inline constexpr std::string_view kNoAccessText =
    "No dispone de acceso para ejecutar este informe.";  // "Acceso denegado"
inline constexpr std::string_view kNoColumnsText =
    "Este informe no tiene definida ninguna columna.\n\rDebe añadir al menos una columna para "
    "poder "
    "ejecutar el informe";  // "Atención"
inline constexpr std::string_view kOpenFailedText =
    "Se ha producido algún error durante la apertura de los ficheros\n\rrevise los procesos "
    "abiertos";
inline constexpr std::string_view kPreviousReportText =
    "Debe cerrar el informe anterior, antes de poder ejecutar otro informe";
inline constexpr std::string_view kTagCountText =
    "El número de indices reales de un fichero no coincide con el número almacenado en el "
    "diccionario";

// The descriptor BuildColumna is called with: {IDCOL, field, ANCHO, TOTAL, picture}.
struct ColumnDescriptor {
  int idcol = 0;
  std::string field;
  int width = 0;
  bool total = false;
  std::string picture;
};

class TInforme : public TDictQZ {
 public:
  // The report folder; when not made by the dictionary window the dictionary window is not shown.
  // `debug`: the dictionary's full-access mode (TDictQZ).
  explicit TInforme(std::string_view folder, bool from_dictionary = false, bool debug = false);

  // ---- Made by the dictionary window (its report list) ----
  // Works on the dictionary object's view (lFromDict): the folder is not set up again and no
  // second view is opened, so that ending either never leaves the other on closed tables.
  // `debug` turns the full-access mode on.
  explicit TInforme(TDictQZ& dictionary, bool debug = false);
  ~TInforme() override;

  // RunInforme: true when the report reached the engine. Standalone: the object opens the
  // dictionary itself, finds the report and closes the dictionary at the end; otherwise the
  // current Informes row must be the report. `parameters` elements are {initial-function
  // position, list} or {expression code, list}.
  bool RunInforme(std::string_view code, bool standalone = false,
                  const xb::ArrayPtr& parameters = nullptr, std::string_view prepared_alias = {},
                  std::string_view condition_text = {}, std::optional<bool> euros = {});

  // The value the engine prints (or adds, for totals) of the current row of cMasterAlias.
  xb::Value BuildColumna(const ColumnDescriptor& column, bool for_totals = false);

  // ---- Data of the run ----
  std::string cMainInforme, cTablaMaestra, cMasterAlias, cPieGrupo, cSPTitulo, cCondLis;
  std::string cDesde, cHasta, cCurDir, cIndexKey;
  int nMasterEntorno = 0;
  bool lDesglose = true, lOrden = true, lTemporal = false, lFueTemporal = false, lAgrupado = false;
  bool lFromDict = false;
  bool lEuros = false;
  int nPage = 0;
  DestinationRecord oStDestino;
  TTEmporal oTmp;
  std::vector<ReportColumn> aColumns;  // IDCOL order
  std::vector<std::string> aMascaras;  // picture of each column, in layout order
  std::vector<std::string> aNomRangos;
  std::vector<xb::ArrayPtr> aRangos;
  std::vector<xb::Value> aDatosIni;             // {field, start, end, "C", tag number}
  std::map<std::string, xb::ArrayPtr> aParams;  // expression code (upper) -> its parameters
  std::vector<EngineGroup> aGroups;

  // The aliases and table names the report opened (OpenInforme), in the same order.
  std::vector<std::string> aAliases, aNames;

  // ---- A run started from a tree or the report list (report_run_*) ----
  bool lRunning = false;  // a report of this object is running

  // ---- The designer's layout preview (DoPreview, designer_*) ----
  // The object made ready for the engine from the report's rows (`code`) of the designer's work
  // columns `columnas_alias` (tag IdCol); the current Informes row gives the title and the look. An
  // empty rows table, no groups, the printer's preview as the accepted destination. The engine's
  // columns; none when the rows table could not be made.
  std::vector<EngineColumn> PreparePreview(std::string_view columnas_alias, std::string_view code);

 private:
  struct Expression;
  struct Relation;
  struct RunState;

  bool Refuse(std::string_view text, std::string_view title);
  bool OpenInforme(RunState& run);
  void CloseInforme();
  bool ApplyInitials(RunState& run, const xb::ArrayPtr& positional, std::string_view prepared_alias,
                     std::optional<bool> euros);
  void EvalInicial(RunState& run, const xb::Array& result);
  void InsCondicion(RunState& run, const xb::Array& condition);
  void AddCondition(RunState& run, const ConditionRow& row);
  bool Collect(RunState& run);
  // The columns as the engine receives them, in layout order (pictures from aMascaras).
  std::vector<EngineColumn> EngineColumns(const std::vector<size_t>& layout, bool direct) const;
  void PrepareRelation(RunState& run, size_t column);
  void PrepareExpression(RunState& run, const std::string& code);
  void BuildRow(RunState& run, xb::WorkArea& read);
  xb::Value EvalRelacion(RunState& run, size_t column, xb::WorkArea& read, std::string* last_table,
                         std::string* last_field);
  xb::Value ChangeValues(RunState& run, std::string_view table, std::string_view field,
                         const xb::Value& value);
  const std::vector<std::pair<std::string, std::string>>& CodedOf(RunState& run,
                                                                  std::string_view table,
                                                                  std::string_view field);
  ConditionResult CheckCondicion(RunState& run, const std::vector<ConditionRow>& rows, char kind);
  void Calculate(RunState& run);
  void InsGrupos(RunState& run);
  void OrderInforme(RunState& run);
  std::string AliasOfTable(std::string_view table) const;

  bool show_window_before_;
};

}  // namespace reports
