// The report definitions carried over: the origin's report tables with the first company, and
// ACTUALIZARINFORMES after the company loop.
#include "migration/report_carry_over.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "base/call_frames.h"
#include "carry_over_support.h"
#include "migration/opened_table.h"
#include "migration/origin_tables.h"
#include "migration/permission_carry_over.h"
#include "migration/progress.h"
#include "migration/table_lookups.h"
#include "migration/tablas.h"
#include "reports/dictionary_reindex.h"
#include "reports/dictionary_tables.h"
#include "reports/report_restore.h"
#include "reports/structure_check.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using xb::Value;

// Brings the report definitions in the INF folder up to date in two stages. CarryOverReportTables
// replaces the destination's tables with the origin's when these are present and whole, rebuilds
// the indexes, and then widens columns and adjusts single reports as the origin's profile asks.
// ACTUALIZARINFORMES comes after it: PlanReportUpdate works out from the origin's files and
// profile what is out of date, and the other functions restore reports, drop conditions, add
// categories and set products from the delivered definitions. Tables that cannot be opened are
// recorded as skipped or passed over. InfFolder's path ends in a separator, so callers append file
// names directly.
std::string InfFolder(const std::string& root) {
  return xb::WithTrailingSeparator(xb::PathJoin(root, "INF"));
}

// The field of every visible row of `source`, keyed by `key` (trimmed, upper case; the first
// row of a key counts).
std::map<std::string, Value> FieldByCode(xb::WorkArea& source, std::string_view key,
                                         std::string_view field) {
  std::map<std::string, Value> values;
  ForEachVisible(source, [&] { values.emplace(Code(source, key), FieldValue(source, field)); });
  return values;
}

// Sets `field` of every visible row of `target` to the value found for its first key that
// `values` holds; rows with none keep theirs. Each row under its record lock.
void SetFromDelivered(xb::WorkArea& target, const std::map<std::string, Value>& values,
                      std::initializer_list<std::string_view> keys, std::string_view field) {
  ForEachVisible(target, [&] {
    // The keys are tried in the order given, so a row's own code goes before its master's.
    for (const std::string_view key : keys) {
      const auto found = values.find(Code(target, key));
      if (found == values.end()) continue;
      if (target.RLock()) {
        FieldPut(target, field, found->second);
        target.Unlock();
      }
      // The first key that matches settles the row. If the lock failed the row keeps its value,
      // and a later key is not tried in its place.
      return;
    }
  });
  target.Flush();
}

// The origin's report tables over the destination's, each table with its index as one set: a
// table whose index file the origin lacks loses the destination's (it is rebuilt below), so that
// no table keeps another's index, whenever the run stops. A table the origin lacks keeps the
// destination's set.
bool CopyReportFiles(const std::string& from, const std::string& to) {
  bool copied = true;
  for (const std::string& file : ReportFiles()) {
    const std::string source = xb::PathJoin(from, file);
    // Only the .DBF names drive the copy, as each index goes with its table. The test is
    // case-sensitive and relies on the upper-case names of ReportFiles.
    if (!file.ends_with(".DBF") || !xb::FileExists(source)) continue;
    // The copy stands left of && so that it runs for every table, even after one has failed.
    copied = CopyTableOrReport(source, xb::PathJoin(to, file)) && copied;
  }
  return copied;
}

// Whether every report table of the origin is whole; each damaged one is said and listed, and
// then none is copied: the destination keeps its delivered definitions, which hold together.
bool ReportTablesSound(const std::string& from) {
  bool sound = true;
  for (const std::string& file : ReportFiles()) {
    std::vector<xb::DirEntry> found;  // the name as the folder holds it
    // A table the origin lacks does not make the set unsound; it is passed over.
    if (!file.ends_with(".DBF") || !xb::ListDirectory(xb::PathJoin(from, file), &found).ok())
      continue;
    for (const xb::DirEntry& table : found) {
      // The check comes first in the expression, so every damaged table is reported and not just
      // the first.
      sound = OriginTableSound(xb::PathJoin(from, table.name)) && sound;
    }
  }
  return sound;
}

// Widens the columns and moves their neighbours within one opening of Columnas. If the table
// cannot be opened, neither is done, so lengths and positions stay in step.
void WidenColumns(const std::string& inf) {
  const xb::AreaGuard keep;
  const OpenedTable columnas = DestinationTable(inf + "Columnas.dbf", "Columnas");
  if (!columnas) {
    RecordSkipped("Columnas", "no se pudo abrir en exclusiva");
    return;
  }
  xb::OrderSetFocus(*columnas, 4);
  std::vector<WidenedColumn> widened;
  // This pass notes how much each column grew; the next one needs those differences to move the
  // columns behind it.
  ACTUALIZARCOLUMNA(widened, *columnas);
  ACTUALIZARPOSICIONES(widened, *columnas);
}

// Gives every visible row of the report the new heading. `report` must come in upper case, as it
// is compared with the upper-case code; a row that cannot be locked keeps its heading.
void SetHeading(const std::string& inf, std::string_view report, std::string_view heading) {
  const xb::AreaGuard keep;
  const OpenedTable opened = DestinationTable(inf + "Informes.dbf", "Informes");
  if (!opened) {
    RecordSkipped("Informes", "no se pudo abrir en exclusiva");
    return;
  }
  xb::WorkArea& informes = *opened;
  ForEachVisible(informes, [&] {
    if (Code(informes, "INFORME") == report && informes.RLock()) {
      FieldPut(informes, "CABECERA", Value(heading));
      informes.Unlock();
    }
  });
}

}  // namespace

std::string RootOfTablesFolder(std::string_view folder) {
  return xb::WithoutTrailingSeparator(xb::FolderOf(xb::WithoutTrailingSeparator(folder)));
}

// The list is built at the first call and kept for the whole run, so the reference stays valid.
// Each of the 11 tables gives two names, the .DBF followed by its .CDX.
const std::vector<std::string>& ReportFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> names;
    for (const char* table : {"INFORMES", "CONDICIO", "COLUMNAS", "RECOL", "CNFCOLUM", "INICIAL",
                              "CATEGOR", "SUBCAT", "CABEH", "CABED", "CABEDT"}) {
      names.push_back(std::string(table) + ".DBF");
      names.push_back(std::string(table) + ".CDX");
    }
    return names;
  }();
  return files;
}

// Gives the length a column must have, or 0 when no rule applies. The texts are trimmed but
// compared case-sensitively. The first three rules look at `parametro`, the last three at
// `camporel`: d_FacturaT with NUMFACTURA gives 15 for parameter 3 and 0 for parameter 2.
int WidenedLength(std::string_view datos, std::string_view codexpr, int parametro,
                  std::string_view camporel) {
  const std::string d = xb::AllTrim(datos);
  const std::string e = xb::AllTrim(codexpr);
  const std::string r = xb::AllTrim(camporel);
  if (d == "d_FacturaT" && e == "NUMFACTURA" && (parametro == 1 || parametro == 3)) return 15;
  if (d == "d_FacRec" && e == "DATOSRECTI" && (parametro == 1 || parametro == 2)) return 15;
  if (d == "d_Recibo" && e == "NUMRECIBO" && parametro == 1) return 14;
  if (d == "Matriz" && e == "RECIBOS" && r == "CMATRIZ") return 12;
  if (d == "Número de Recibo" && e == "MTRRECIA" && r == "CNUMREC") return 14;
  if (d == "NNUMALB" && e == "MTRLST1" && r == "NNUMALB") return 11;
  return 0;
}

// Finds the short columns in one walk and widens them in a second loop, adding each one changed to
// `widened`. The result is true even when rows were passed over; `widened` tells what was done.
bool ACTUALIZARCOLUMNA(std::vector<WidenedColumn>& widened, xb::WorkArea& columnas) {
  std::vector<WidenedColumn> found;
  ForEachVisible(columnas, [&] {
    const int target = WidenedLength(
        FieldTrimmed(columnas, "DATOS"), FieldTrimmed(columnas, "CODEXPR"),
        static_cast<int>(FieldNumber(columnas, "PARAMETRO")), FieldTrimmed(columnas, "CAMPOREL"));
    const int length = static_cast<int>(FieldNumber(columnas, "LONGITUD"));
    // Columns only grow: a length of 10 with a target of 15 gives a difference of 5. One already
    // at 15 gives nothing, so a second run changes nothing.
    if (target > length) found.push_back({columnas.RecNo(), target - length});
  });
  // The rows are written by record number after the walk, so a changed field cannot disturb the
  // order being walked.
  for (const WidenedColumn& column : found) {
    columnas.GoTo(column.recno);
    // A row that cannot be locked is left out of `widened` too, so its neighbours do not move for
    // a growth that never happened.
    if (!columnas.RLock()) continue;
    // All three measures grow by the same difference, which keeps the distances between them.
    for (const char* field : {"ANCHO", "LONGITUD", "ANCHOMAX"}) {
      FieldPut(columnas, field, Value(FieldNumber(columnas, field) + column.difference));
    }
    columnas.Unlock();
    widened.push_back(column);
  }
  columnas.Flush();
  return true;
}

// Moves the columns that stand behind a widened one in the same report and line. It relies on
// ACTUALIZARCOLUMNA's differences and must run once for each widening, because it adds to PINICIAL
// without checking earlier moves.
bool ACTUALIZARPOSICIONES(const std::vector<WidenedColumn>& widened, xb::WorkArea& columnas) {
  if (widened.empty()) return true;
  const uint32_t kept = columnas.RecNo();
  struct Row {
    std::string report;
    int line;
    double start;
    uint32_t recno;
    // Columns with the same start are ordered by record number, so one of them counts as behind
    // the other and no row is behind itself.
    auto Place() const { return std::tie(start, recno); }
  };
  // All starts are read before any is changed, so every comparison uses the original layout.
  std::vector<Row> rows;
  ForEachVisible(columnas, [&] {
    rows.push_back({Code(columnas, "INFORME"), static_cast<int>(FieldNumber(columnas, "LINEA")),
                    FieldNumber(columnas, "PINICIAL"), columnas.RecNo()});
  });
  // The moves add up per record. With columns at 0, 20 and 40, widening the first by 5 and the
  // second by 4 moves the second by 5, to 25, and the third by 9, to 49.
  std::map<uint32_t, int> shift;
  for (const WidenedColumn& column : widened) {
    const auto at = std::find_if(rows.begin(), rows.end(),
                                 [&](const Row& r) { return r.recno == column.recno; });
    // A widened record that the walk did not show has no known place, so it moves nothing.
    if (at == rows.end()) continue;
    for (const Row& row : rows) {
      if (row.report == at->report && row.line == at->line && row.Place() > at->Place()) {
        shift[row.recno] += column.difference;
      }
    }
  }
  for (const auto& [recno, difference] : shift) {
    columnas.GoTo(recno);
    if (!columnas.RLock()) continue;
    FieldPut(columnas, "PINICIAL", Value(FieldNumber(columnas, "PINICIAL") + difference));
    columnas.Unlock();
  }
  columnas.Flush();
  // Puts the table back on the record the caller had.
  columnas.GoTo(kept);
  return true;
}

// The order matters: the copy comes first, as it would overwrite any later change, and the
// adjustments then work on whichever set the destination holds.
void CarryOverReportTables(const std::string& destination_root, const std::string& origin_root,
                           const OriginProfile& profile) {
  const base::CallFrame frame("ACTUALIZARCOLUMNA");
  const std::string from = InfFolder(origin_root);
  const std::string inf = InfFolder(destination_root);
  // Both tables must be there and every table whole; otherwise nothing is copied and the steps
  // below adjust the destination's own definitions.
  if (FolderHolds(from, "INFORMES.DBF") && FolderHolds(from, "CNFCOLUM.DBF") &&
      ReportTablesSound(from)) {
    CopyReportFiles(from, inf);
    // Older origins' tables take the current structures, and every index is built anew.
    reports::CheckDictionaryStructures(inf);
    // The indexes must be rebuilt before WidenColumns, which sets an order on Columnas.
    reports::DICTREINDEX(inf, true);
  }
  if (!profile.lPortales) {
    WidenColumns(inf);
    SetHeading(inf, "ESTPARTC", "102");
  }
  // These two reports are restored last, so that the origin's copied tables cannot replace them.
  if (!profile.LVER2011R03)
    reports::RECUPERAINF(inf, {"LSTPLCOBC", "LSTPLCOBP"}, [] { LCAMBIAICO(); });
}

// Both arguments are folders of tables. The permissions take them as they are, while the report
// tables lie in INF beside them, hence the step up to each root.
void CarryOverReportsAndPermissions(const std::string& installation, const std::string& origin_dbf,
                                    const OriginProfile& profile) {
  CarryOverPermissions(installation, origin_dbf, profile);
  CarryOverReportTables(RootOfTablesFolder(installation), RootOfTablesFolder(origin_dbf), profile);
}

// Removes conditions from the live Condicio table. Each entry must match in report, type, table
// and field type together; one that matches no row removes nothing.
void DELCONDICIOINF(const std::string& folder, const std::vector<ConditionToRemove>& conditions) {
  const xb::AreaGuard keep;
  const OpenedTable opened =
      DestinationTable(xb::WithTrailingSeparator(folder) + "Condicio.dbf", "Condicio");
  if (!opened) {
    RecordSkipped("Condicio", "no se pudo abrir en exclusiva");
    return;
  }
  xb::WorkArea& condicio = *opened;
  for (const ConditionToRemove& c : conditions) {
    reports::DeleteRows(condicio, [&] {
      // The report's code is put in upper case to match Code; the other parts are compared exactly
      // as given.
      return Code(condicio, "INFORME") == xb::Upper(c.report) &&
             FieldTrimmed(condicio, "INFDOC") == "I" &&
             FieldTrimmed(condicio, "TIPO") == c.condition_type &&
             FieldTrimmed(condicio, "TABLA") == c.table &&
             FieldTrimmed(condicio, "FLDTIPO") == c.field_type;
    });
  }
}

// Adds the categories (kind 1) and subcategories (kind 2) the live tables lack, copied from the
// delivered ones; other kinds do nothing. A category must come before its subcategories in
// `codes`, since these are copied only when their category is already live.
void RECUPERACATSUBCAT(const std::string& folder,
                       const std::vector<std::pair<std::string, int>>& codes) {
  reports::DefinitionView view(folder);
  if (!view.open()) return;
  xb::WorkArea& categories = view.Live(reports::kDCategor);
  xb::WorkArea& subcategories = view.Live(reports::kDSubCat);
  const auto holds = [](xb::WorkArea& area, std::string_view field, const std::string& code) {
    bool found = false;
    ForEachVisible(area, [&] { found = found || Code(area, field) == code; });
    return found;
  };
  for (const auto& [raw, kind] : codes) {
    const std::string code = xb::Upper(xb::AllTrim(raw));
    if (kind == 1) {
      // A category already present is left as it stands, which also prevents duplicates when the
      // step is repeated.
      if (holds(categories, "CATEGORIA", code)) continue;
      xb::WorkArea& delivered = view.Delivered(reports::kDCategor);
      reports::AppendCopies(delivered, categories,
                            [&] { return Code(delivered, "CATEGORIA") == code; });
    } else if (kind == 2) {
      if (holds(subcategories, "SUBCAT", code)) continue;
      xb::WorkArea& delivered = view.Delivered(reports::kDSubCat);
      // The same subcategory code may be delivered under several categories; only rows whose
      // category is live are copied, so none is left without a parent.
      reports::AppendCopies(delivered, subcategories, [&] {
        return Code(delivered, "SUBCAT") == code &&
               holds(categories, "CATEGORIA", Code(delivered, "CATEGORIA"));
      });
    }
  }
}

// Takes PRODUCTOS from the delivered definitions into reports, categories and subcategories. A
// report with no delivered code of its own takes the value of its INFMASTER, and a category that
// of its MAESTRA.
void RECUPERAINF_PRODUCTO(const std::string& folder) {
  reports::DefinitionView view(folder);
  if (!view.open()) return;
  SetFromDelivered(view.Live(reports::kDInformes),
                   FieldByCode(view.Delivered(reports::kDInformes), "INFORME", "PRODUCTOS"),
                   {"INFORME", "INFMASTER"}, "PRODUCTOS");
  SetFromDelivered(view.Live(reports::kDCategor),
                   FieldByCode(view.Delivered(reports::kDCategor), "CATEGORIA", "PRODUCTOS"),
                   {"CATEGORIA", "MAESTRA"}, "PRODUCTOS");
  SetFromDelivered(view.Live(reports::kDSubCat),
                   FieldByCode(view.Delivered(reports::kDSubCat), "SUBCAT", "PRODUCTOS"),
                   {"SUBCAT"}, "PRODUCTOS");
}

// Decides the update from file presence and profile flags alone and changes nothing. The blocks
// add up: an origin with lDesde2009 but neither lDesde2010 nor lDesde2012 gets the 2010 reports
// and the products, but no categories.
ReportUpdatePlan PlanReportUpdate(const std::string& origin_dbf, const OriginProfile& p) {
  const auto has = [&origin_dbf](const char* file) { return FolderHolds(origin_dbf, file); };
  const bool professional = has("VersionP.Dbf") || has("VerTpvP.Dbf");
  const bool enterprise = has("VersionE.Dbf") || has("VerTpvE.Dbf");
  // Standard is what remains: no professional or enterprise mark, a Config.Dbf, and no
  // VersionB.Dbf.
  const bool standard = !professional && !enterprise && has("Config.Dbf") && !has("VersionB.Dbf");
  ReportUpdatePlan plan;
  auto add = [&plan](std::initializer_list<const char*> codes) {
    plan.restore.insert(plan.restore.end(), codes.begin(), codes.end());
  };
  add({"LSTCONSU4", "CIERRE", "ARQUEO"});
  if (standard && has("Grp_Comp.Dbf"))
    add({"ESTPRODII", "ESTPRODII2", "GRPCOMP", "LSTALBCL3", "LSTALBCL4", "LSTPEDCL2"});
  if (standard && has("Inven.Dbf")) add({"LSTDOCUM", "LSTPAGOS", "LSTPAGOS2"});
  if (!p.lDesde2006) {
    add({"LSTDIARFRC", "LSTFACFRP", "LSTDIARRCL", "LSTDIARRPR", "LSTDIAFRC2", "LSTFAFRP2",
         "LSTINVEN3", "LSTINVEN32"});
  }
  if (!p.lPortales) add({"LSTEDOCUM", "LSTEDOCUM1"});
  if (!p.lDesde2009) {
    add({"ASEDIARFRC", "ASEFACFRP", "ASEINVEN", "ASEINVEN12", "ASEINVEN3", "ASEINVEN32",
         "ASEINVEN2", "ASEINVEN21", "ASERECIB", "ASERECIBP", "ASEREMESA", "ASELIQUIDT", "ASEEMPLE2",
         "ASEEMPLE"});
  }
  if (!p.lDesde2010) {
    add({"ASEDIAFRCD", "ASEDIAFRPD", "LSTDIARFI", "LSTDIARF1I", "LSTDIAFRCI", "LSTDIFRC2I",
         "LSTDIAFRCD", "LSTDIAFRPD", "LSTDIARFCD", "LSTDIARFPD", "ASEDIAFRCI"});
  }
  if (!p.lDesde2006) {
    plan.conditions = {{"ESTPARTC", "LRECTIC", "L", "C"},   {"ESTPARTP", "LRECTIP", "L", "C"},
                       {"LSTDIARFRC", "LRECTIC", "L", "C"}, {"LSTFACFRP", "LRECTIP", "L", "C"},
                       {"LSTDIAFRC2", "LRECTIC", "L", "C"}, {"LSTFAFRP2", "LRECTIP", "L", "C"}};
  }
  if (!p.lDesde2009) {
    // INF_A, the one category, stands first because RECUPERACATSUBCAT accepts subcategories only
    // under a live category.
    plan.categories = {{"INF_A", 1}, {"ASFAC", 2}, {"ASINV", 2},
                       {"ASREC", 2}, {"ASLIQ", 2}, {"ASPRO", 2}};
  }
  plan.products = !p.lDesde2012;
  return plan;
}

// Carries out the plan part by part, moving the meters as it goes. If the definitions do not open
// it returns early, and the later parts are not tried.
void ACTUALIZARINFORMES(const RunFacts& run) {
  const base::CallFrame frame("ACTUALIZARINFORMES");
  const std::string inf = InfFolder(run.destination_root);
  const ReportUpdatePlan plan = PlanReportUpdate(xb::PathJoin(run.origin_root, "DBF"), run.profile);
  // The companies meter counts the parts of the carry-over that run, the tables meter the
  // reports restored.
  const double parts = 1 + !plan.conditions.empty() + !plan.categories.empty() + plan.products;
  // Each planned part adds one when it ends, so `done` reaches `parts`: 4 when conditions,
  // categories and products are all planned, 1 when only reports are restored.
  double done = 0;
  const auto part_done = [&] { Progress().SetCompanies(++done, parts, ""); };
  Progress().SetCompanies(0, parts, "ACTUALIZANDO GENERADOR INFORMES");
  Progress().StartTables(static_cast<double>(plan.restore.size()), "");
  LCAMBIAICO();
  {
    // The inner block ends the view's life before the parts below open the same definitions again,
    // Condicio among them.
    reports::DefinitionView view(inf);
    if (!view.open()) {
      // The opening said why; without the definitions no part below can be done, and no
      // completion marker may vouch for reports that were never restored.
      RecordSkipped(inf, "las definiciones de informes no se han podido abrir");
      return;
    }
    reports::RECUPERAINF(view, plan.restore, [] {
      Progress().StepTables();
      LCAMBIAICO();
    });
  }
  Progress().EndTables();  // the codes the delivered copies lack count as passed
  part_done();
  // The conditions are removed after the restore, so the rows it brought back are covered too.
  if (!plan.conditions.empty()) {
    DELCONDICIOINF(inf, plan.conditions);
    part_done();
  }
  if (!plan.categories.empty()) {
    RECUPERACATSUBCAT(inf, plan.categories);
    part_done();
  }
  if (plan.products) {
    RECUPERAINF_PRODUCTO(inf);
    part_done();
  }
}

}  // namespace migration
