// The designer's work copies.
#include "reports/designer_work.h"

#include <set>

#include "area_fields.h"
#include "base/support_hooks.h"
#include "dict_rows.h"
#include "reports/designer_rows.h"
#include "reports/report_family.h"
#include "reports/report_restore.h"

namespace reports {
namespace {

// Appends the Tablas row (the area current) to the work table.
void CopyTableRow(xb::WorkArea& tablas, xb::WorkArea& work) {
  // A row that cannot be appended is left out, and the caller's walk goes on with the next one.
  if (!work.AppendBlank()) return;
  base::CopyCurrentRecord(tablas, work, true);
  work.Flush();
}

}  // namespace

bool DesignRowVisible(std::string_view condition, bool full_access) {
  return VisibleRow(condition, full_access);
}

// Builds a call from the function name and the master code and asks it for the answer. PRODUCTOS
// holding MIFUNC and a master code "CLI" in quotes give MIFUNC( "CLI" ). A blank condition offers
// the expression to everyone.
bool ExpressionOffered(std::string_view productos, std::string_view infmaster) {
  const std::string function = xb::AllTrim(productos);
  if (function.empty()) return true;
  std::string code;
  // The code goes inside a quoted literal below, and a quote of its own would end that literal
  // early.
  for (const char c : infmaster)
    if (c != '"') code += c;
  const std::string call = function + "( \"" + xb::AllTrim(code) + "\" )";
  // The type is checked before the call is compiled and evaluated: a condition that does not come
  // out as logical counts as not offered.
  if (xb::TypeOf(call, {.areas = &xb::Areas()}) != "L") return false;
  const xb::Value answer = CompileOnAreas(call)->Eval();
  return answer.IsTrue();
}

bool ReportDialogWork::Open(const DesignTables& tables, std::string_view code,
                            std::string_view folder, bool full_access) {
  // The aliases in acAlias follow the order of this list, so a table added or moved here must be
  // moved in the three assignments too.
  if (!tmp_.Create({tables.condicio, tables.inicial, tables.tablas}, folder)) return false;
  condicio = tmp_.acAlias[0];
  inicial = tmp_.acAlias[1];
  tablas = tmp_.acAlias[2];
  TI_MASTERTOTEMP(tables.condicio, condicio, "INFORME", code, "INFDOC", "I");
  TI_MASTERTOTEMP(tables.inicial, inicial, "INFORME", code, "INFDOC", "I");
  if (xb::WorkArea* live = AreaOf(tables.tablas)) {
    const base::KeptPosition place(*live);
    ForEachDictRow(*live, [&](xb::WorkArea& row) {
      // Full access takes each live row. Otherwise VISIBLE must be S and the PRODUCTOS condition
      // must hold; the call passes false because full access is already settled on the left of the
      // test.
      if (full_access ||
          (SameCode(row, "VISIBLE", "S") && DesignRowVisible(FieldText(row, "PRODUCTOS"), false)))
        CopyTableRow(row, *AreaOf(tablas));
      return true;
    });
  }
  // The tags are built once the rows are in place, and the first failure ends the chain with
  // false.
  return tmp_.CreateIndex(condicio, {{"TipoOrden", "Tipo + Orden"}}) &&
         tmp_.CreateIndex(inicial, {{"Orden", "Orden"}, {"Funcion", "Funcion"}}) &&
         tmp_.CreateIndex(tablas, {{"Tabla", "Upper( Tabla )"}, {"Descrip", "Upper( Descripc ) "}});
}

// Prepares five work tables: three hold the report's own rows, one the tables reachable from the
// master, and one, empty until CargaExpresiones fills it, the expression values.
bool ColumnWindowWork::Open(const DesignTables& tables, std::string_view code,
                            std::string_view master, std::string_view folder, bool full_access) {
  xb::WorkArea* exprcol = AreaOf(tables.exprcol);
  if (exprcol == nullptr) return false;
  std::vector<xb::DbfFieldSpec> values_structure = exprcol->Struct();
  // Tells which table a value was loaded for; it also leads the key of the Descrip tag.
  values_structure.push_back({"TABLA", 'C', 10, 0});
  if (!tmp_.Create(
          {tables.columnas, tables.recol, tables.cnfcolum, values_structure, tables.tablas},
          folder))
    return false;
  columnas = tmp_.acAlias[0];
  recol = tmp_.acAlias[1];
  cnfcolum = tmp_.acAlias[2];
  values = tmp_.acAlias[3];
  reachable = tmp_.acAlias[4];
  TI_MASTERTOTEMP(tables.columnas, columnas, "INFORME", code);
  TI_MASTERTOTEMP(tables.recol, recol, "INFORME", code, "INFDOC", "I");
  TI_MASTERTOTEMP(tables.cnfcolum, cnfcolum, "INFORME", code);

  // The master table, then every visible table a visible path leads to.
  std::set<std::string> wanted = {DictName(master)};
  // Paths are followed for one step from the master. With paths A to B and B to C, master A gives
  // A and B, not C.
  if (xb::WorkArea* paths = AreaOf(tables.reltab)) {
    const base::KeptPosition place(*paths);
    ForEachDictRow(*paths, [&](xb::WorkArea& row) {
      if (DictName(row, "TABORIGEN") == DictName(master) &&
          DesignRowVisible(FieldText(row, "PRODUCTOS"), full_access))
        wanted.insert(DictName(row, "TABDESTINO"));
      return true;
    });
  }
  if (xb::WorkArea* live = AreaOf(tables.tablas)) {
    const base::KeptPosition place(*live);
    ForEachDictRow(*live, [&](xb::WorkArea& row) {
      // The master's row is taken even when it is hidden, while a destination needs both a visible
      // path and a visible row of its own.
      const bool is_master = DictName(row, "TABLA") == DictName(master);
      const bool visible = full_access || (SameCode(row, "VISIBLE", "S") &&
                                           DesignRowVisible(FieldText(row, "PRODUCTOS"), false));
      if (wanted.contains(DictName(row, "TABLA")) && (is_master || visible))
        CopyTableRow(row, *AreaOf(reachable));
      return true;
    });
  }
  return tmp_.CreateIndex(columnas, {{"Listar", "Visible + Str( Linea, 3 ) + Str( Pinicial, 3 )"},
                                     {"Campo", "Upper( CampoRel )"},
                                     {"IdCol", "Str( IdCol, 3 )"}}) &&
         tmp_.CreateIndex(recol, {{"InCoOrd", "Str( IdCol, 3 ) + Str( Orden, 3 )"}}) &&
         tmp_.CreateIndex(cnfcolum, {{"IdCol", "Str( IdCol, 3 )"}}) &&
         tmp_.CreateIndex(values, {{"Descrip", "Upper( Tabla + Descripc )"}}) &&
         tmp_.CreateIndex(reachable, {{"Tabla", "Upper( Tabla )"}});
}

// Works in two passes: the codes of the table's offered expressions are gathered from Expresio,
// then the visible ExprCol rows with those codes are copied. The result is the number of rows
// copied, so 0 also stands for a table that is not open.
int ColumnWindowWork::CargaExpresiones(const DesignTables& tables, std::string_view table,
                                       std::string_view infmaster) {
  xb::WorkArea* work = AreaOf(values);
  xb::WorkArea* expresio = AreaOf(tables.expresio);
  xb::WorkArea* exprcol = AreaOf(tables.exprcol);
  if (work == nullptr || expresio == nullptr || exprcol == nullptr) return 0;
  const xb::AreaGuard selected;
  // Clears the values of the previous call, so the work table holds those of one table at a time.
  DeleteRows(*work, [] { return true; });
  const base::KeptPosition place(*expresio);
  const base::KeptPosition values_place(*exprcol);
  std::set<std::string> codes;
  ForEachDictRow(*expresio, [&](xb::WorkArea& row) {
    if (DictName(row, "TABLA") == DictName(table) &&
        ExpressionOffered(FieldText(row, "PRODUCTOS"), infmaster))
      codes.insert(DictName(row, "CODIGO"));
    return true;
  });
  std::set<std::string> seen;  // the table's unique tag: one value per description
  int added = 0;
  ForEachDictRow(*exprcol, [&](xb::WorkArea& row) {
    if (!codes.contains(DictName(row, "CODIGO")) || !SameCode(row, "VISIBLE", "S")) return true;
    // Descriptions are compared trimmed and upper-cased: "Total" and "TOTAL " count as one, and
    // the row with the lower record number is kept.
    if (!seen.insert(DictName(row, "DESCRIPC")).second) return true;
    if (!work->AppendBlank()) return false;
    base::CopyCurrentRecord(row, *work, true);
    FieldPut(*work, "TABLA", xb::Value(DictName(table)));
    work->Flush();
    ++added;
    return true;
  });
  work->GoTop();
  return added;
}

// Writes back the three tables that hold the report's rows, with the same keys Open used to fill
// them. The values and the reachable tables serve as look-ups and are not written. A negative
// result ends the chain, so the tables after it are not tried.
bool ColumnWindowWork::Accept(const DesignTables& tables, std::string_view code) const {
  return TI_TEMPTOMASTER(tables.columnas, columnas, "INFORME", code) >= 0 &&
         TI_TEMPTOMASTER(tables.recol, recol, "INFORME", code, "INFDOC", "I") >= 0 &&
         TI_TEMPTOMASTER(tables.cnfcolum, cnfcolum, "INFORME", code) >= 0;
}

}  // namespace reports
