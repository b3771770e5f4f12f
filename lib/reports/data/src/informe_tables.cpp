// Opening the report's tables: the master (and the work copy of a work-table master), the tables
// of its expressions' environments and of its relation chains, as one view.
#include <functional>

#include "area_fields.h"
#include "base/data_paths.h"
#include "base/process_state.h"
#include "base/views.h"
#include "informe_run_state.h"
#include "kit/message_boxes.h"
#include "reports/dictionary_tables.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// Collects the tables a report run needs into one list, opens them together and keeps their names
// and aliases by position. OpenInforme puts the master table first, adds a work copy right behind
// it when the master is flagged TEMPORAL, then appends the other tables once each. After a
// successful open, AliasOfTable answers from the parallel aNames and aAliases, until CloseInforme
// restores the view and empties both. The order of the list matters: entry 0 is taken as the
// master and entry 1 as its work copy.
struct TableEntry {
  std::string name;  // the dictionary's table name
  std::string file;
  std::string folder;
  bool work_copy = false;
  bool temporal = false;
  std::vector<std::pair<std::string, std::string>> tags;  // {TAG, EXPRESION} from Indices
};

bool SameName(std::string_view a, std::string_view b) {
  return xb::EqualIgnoringAsciiCase(xb::AllTrim(a), xb::AllTrim(b));
}

}  // namespace

bool TInforme::OpenInforme(RunState& run) {
  std::vector<TableEntry> list;
  const std::string tablas = Alias(kVTablas);
  // True means the table is in the list, whether added now or earlier; a blank or unknown name
  // gives false. Only the master's result is checked, so any other table that fails here is left
  // out and the run goes on.
  auto add_table = [&](std::string_view table) {
    const std::string name = xb::AllTrim(table);
    if (name.empty()) return false;
    for (const TableEntry& e : list)
      if (SameName(e.name, name)) return true;
    xb::WorkArea* area = AreaOf(tablas);
    bool found = false;
    TableEntry entry;
    WalkKeyed(
        tablas, "Tabla", CodeKey(name),
        [&](xb::WorkArea& a) { return !found && CodeOf(a, "TABLA") == CodeKey(name); },
        [&](xb::WorkArea& a) {
          found = true;
          entry.name = name;
          entry.file = xb::AllTrim(FieldText(a, "FICHERO"));
          if (entry.file.empty()) entry.file = name;
          entry.temporal = FieldFlag(a, "TEMPORAL");
          const std::string ruta = xb::AllTrim(FieldText(a, "RUTA"));
          // With EXACTA set, the first non-empty one of the branch path, RUTA and CPATHDBF is the
          // folder; without it, RUTA is ignored.
          if (FieldFlag(a, "EXACTA")) {
            const std::string branch = base::CPATHDBFDELEGACION();
            entry.folder = !branch.empty() ? branch : !ruta.empty() ? ruta : base::CPATHDBF();
          } else {
            entry.folder = base::CPATHDBF();
          }
        });
    if (area == nullptr || !found) {
      if (lDebug) kit::ShowBox(kit::BoxKind::Alert, "Tabla " + name + " no existe", "Atención");
      return false;
    }
    WalkKeyed(
        Alias(kVIndices), "Tabla", CodeKey(name),
        [&](xb::WorkArea& a) { return CodeOf(a, "TABLA") == CodeKey(name); },
        [&](xb::WorkArea& a) {
          entry.tags.emplace_back(xb::AllTrim(FieldText(a, "TAG")),
                                  xb::AllTrim(FieldText(a, "EXPRESION")));
        });
    list.push_back(std::move(entry));
    return true;
  };
  if (!add_table(cTablaMaestra)) return false;
  lFueTemporal = list.front().temporal;
  if (lFueTemporal) {
    TableEntry copy;
    // The underscore keeps the copy apart from the master in AliasOfTable: a master CLIENTES gets
    // a second entry _CLIENTES.
    copy.name = "_" + list.front().name;
    copy.file = "QZT";
    copy.work_copy = true;
    copy.tags = list.front().tags;
    list.push_back(std::move(copy));
  }
  // The environments of the report's expressions and the tables of its relation chains.
  for (const ReportColumn& column : aColumns) {
    if (column.kind != 3 && column.kind != 6 && column.kind != 9) continue;
    std::string environment;
    WalkKeyed(
        Alias(kVExpresio), "Codigo", CodeKey(column.codexpr),
        [&](xb::WorkArea& a) {
          // A row with a blank ENTORNO does not end the search; the first non-blank one under this
          // code does.
          return environment.empty() && CodeOf(a, "CODIGO") == CodeKey(column.codexpr);
        },
        [&](xb::WorkArea& a) { environment = xb::AllTrim(FieldText(a, "ENTORNO")); });
    if (environment.empty()) continue;
    WalkKeyed(
        Alias(kVEntorno), "Entorno", CodeKey(environment),
        [&](xb::WorkArea& a) { return CodeOf(a, "ENTORNO") == CodeKey(environment); },
        [&](xb::WorkArea& a) { add_table(FieldText(a, "TABLA")); });
  }
  const std::string recol_key = CodeKey(cMainInforme) + "I";
  WalkKeyed(
      Alias(kVRecol), "InCoOrd", recol_key,
      [&](xb::WorkArea& a) { return CodeOf(a, "INFORME") + FieldText(a, "INFDOC") == recol_key; },
      [&](xb::WorkArea& a) { add_table(FieldText(a, "TABBUSCAR")); });

  if (lDebug) {
    std::string line(xb::Functions().Call("DTOC", {xb::Functions().Call("DATE", {})}).TextOr());
    line += " " + std::string(xb::Functions().Call("TIME", {}).TextOr()) + ": ";
    for (const TableEntry& e : list) line += e.name + "\t";
    std::string log;
    (void)xb::ReadWholeFile("Tablas.log", &log);
    (void)xb::WriteWholeFile("Tablas.log", log + line + "\r\n");
  }

  base::VIEWBEGIN();
  std::vector<std::string> aliases;
  for (const TableEntry& e : list) {
    std::string alias;
    if (e.work_copy) {
      std::vector<std::string> keys;
      // The copy is given the master's own tag expressions as keys, in the same order.
      for (const auto& tag : e.tags) keys.push_back(tag.second);
      base::VIEWADDTEMP(e.file, alias, {.source = 1, .keys = keys, .folder = cTempPath});
    } else {
      base::VIEWADD(e.file, alias, {.indexes = {e.file}, .folder = e.folder});
    }
    aliases.push_back(alias);
  }
  // Stored before the checks below, because CloseInforme needs the view number to undo the opening
  // when a table is refused.
  nMasterEntorno = base::NOPENVIEW();
  if (nMasterEntorno == 0) return false;
  for (size_t i = 0; i < list.size(); ++i) {
    // A TEMPORAL master is not checked itself, but its work copy at entry 1 is.
    if (i == 0 && lFueTemporal) continue;
    xb::WorkArea* area = AreaOf(aliases[i]);
    // More orders than Indices lists are accepted, fewer are not: three listed tags against two
    // open orders refuse the run.
    if (area == nullptr || xb::OrderList(*area).size() < list[i].tags.size()) {
      if (lDebug) kit::ShowBox(kit::BoxKind::Alert, std::string(kTagCountText), "Atención");
      CloseInforme();
      return false;
    }
  }
  // The members are filled only after every check has passed, and index i must mean the same table
  // in both.
  aAliases = aliases;
  aNames.clear();
  for (const TableEntry& e : list) aNames.push_back(e.name);
  if (lFueTemporal) run.master_copy_alias = aliases[1];
  return true;
}

// Zeroing the view number keeps a second call from restoring the view again.
void TInforme::CloseInforme() {
  if (nMasterEntorno != 0) base::RESTOREVIEW(nMasterEntorno);
  nMasterEntorno = 0;
  aAliases.clear();
  aNames.clear();
}

// Outer blanks and ASCII case do not count in the comparison; a table that is not open gives an
// empty string.
std::string TInforme::AliasOfTable(std::string_view table) const {
  for (size_t i = 0; i < aNames.size() && i < aAliases.size(); ++i)
    if (SameName(aNames[i], table)) return aAliases[i];
  return {};
}

}  // namespace reports
