// The report definitions a migration carries over: with the first company the origin's report
// tables (brought to the current structures, narrow columns widened), and after the company loop
// the reports newer than the origin restored from the delivered copies DInfo1..DInfo8, the
// conditions that no longer apply removed, the missing categories added and the product lists
// set. The user's own reports (codes the delivered copies do not hold) are never touched.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "migration/run_facts.h"
#include "xbase/work_area.h"

namespace migration {

// The report files taken over from the origin's INF folder, in copy order.
const std::vector<std::string>& ReportFiles();

// The length a Columnas row must have at least (the first widening rule its DATOS, CODEXPR,
// PARAMETRO and CAMPOREL match), 0 when no rule matches.
int WidenedLength(std::string_view datos, std::string_view codexpr, int parametro,
                  std::string_view camporel);

// One widened column: its record number and how much it grew.
struct WidenedColumn {
  uint32_t recno = 0;
  int difference = 0;
};
// ACTUALIZARCOLUMNA over the whole table: every visible row shorter than its rule's length gets
// the difference added to ANCHO, LONGITUD and ANCHOMAX; the rows are chosen before any changes.
// The widened rows, in natural order. True.
bool ACTUALIZARCOLUMNA(std::vector<WidenedColumn>& widened, xb::WorkArea& columnas);
// ACTUALIZARPOSICIONES: every later column of the same report (INFORME, any case) and line
// (LINEA) of a widened one, later by start position (PINICIAL, then record number), starts its
// difference further right; each row's new position is computed from the positions before the
// update. The table's order and record are restored. True.
bool ACTUALIZARPOSICIONES(const std::vector<WidenedColumn>& widened, xb::WorkArea& columnas);

// The installation root above a DBF folder, without its trailing separator except at a drive
// root: "C:\W\DBF" -> "C:\W", "C:\DBF\" -> "C:\"; "" for a bare name.
std::string RootOfTablesFolder(std::string_view folder);

// The report tables with the first company: the origin's files when its INF holds INFORMES.DBF
// and CNFCOLUM.DBF (copied over the destination's, brought to the current structures and
// re-indexed), the columns widened (unless lPortales), "ESTPARTC" given the heading "102", and
// "LSTPLCOBC" and "LSTPLCOBP" restored when the origin stores no totals (the flags of `profile`).
void CarryOverReportTables(const std::string& destination_root, const std::string& origin_root,
                           const OriginProfile& profile);

// DELCONDICIOINF: for each {report, table, field type, condition type} removes the report's own
// Condicio rows of that kind (TIPO), TABLA and FLDTIPO.
struct ConditionToRemove {
  std::string report, table, field_type, condition_type;
};
void DELCONDICIOINF(const std::string& folder, const std::vector<ConditionToRemove>& conditions);

// RECUPERACATSUBCAT: each {code, 1} a category, {code, 2} a subcategory, added from DInfo7 /
// DInfo8 when the live table lacks it (a subcategory only when its category exists).
void RECUPERACATSUBCAT(const std::string& folder,
                       const std::vector<std::pair<std::string, int>>& codes);

// RECUPERAINF_PRODUCTO: PRODUCTOS of every delivered report (by INFORME, else its INFMASTER),
// category (by CATEGORIA, else MAESTRA) and subcategory (by SUBCAT) set from the delivered
// copies; rows of the user's own keep theirs.
void RECUPERAINF_PRODUCTO(const std::string& folder);

// The plan of ACTUALIZARINFORMES for the run's origin (its DBF folder and profile): the codes to
// restore, the conditions to remove and the categories to add.
struct ReportUpdatePlan {
  std::vector<std::string> restore;
  std::vector<ConditionToRemove> conditions;
  std::vector<std::pair<std::string, int>> categories;
  bool products = false;  // RECUPERAINF_PRODUCTO
};
ReportUpdatePlan PlanReportUpdate(const std::string& origin_dbf, const OriginProfile& profile);

// ACTUALIZARINFORMES: the report carry-over after the company loop on the run's destination
// for its origin.
void ACTUALIZARINFORMES(const RunFacts& run);

}  // namespace migration
