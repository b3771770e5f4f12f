/*
 * Builds the starting state of the designer tests: report functions in the process-wide registry,
 * an opened report object, the delivered copies on disk and one ready-made report. The table work
 * goes through the current work area, so a table is opened, indexed and closed before the next
 * one. Report rows are handed to a callback, which leaves the choice of folder and the opening of
 * tables to the caller.
 */
#include "designer_test_support.h"

#include <gtest/gtest.h>

#include "base/table_access.h"
#include "reports/dictionary_tables.h"
#include "reports/informe.h"
#include "reports/reports_data_functions.h"
#include "xbase/registry.h"
#include "xbase/work_area.h"

namespace reports_ui::testing {

void RegisterDesignerFunctions() {
  // The initialiser of a function-local static runs on the first call only, so each fixture can
  // call this without registering twice.
  static const bool registered = [] {
    reports::RegisterReportsDataFunctions(xb::Functions());
    return true;
  }();
  (void)registered;
}

std::unique_ptr<reports::TInforme> OpenDesigner(const std::string& folder) {
  auto informe = std::make_unique<reports::TInforme>(folder);
  informe->Activate();
  // The move must be written out, because a conditional expression would otherwise try to copy the
  // unique_ptr. A report object that did not open is destroyed here.
  return informe->lAbierto ? std::move(informe) : nullptr;
}

void MakeDeliveredCopies(const std::string& folder) {
  for (int n = 1; n <= reports::kDeliveredCopies; ++n) {
    const reports::DictTable& format = *reports::DeliveredCopyFormat(n);
    // The name is appended directly, so the folder must end with its separator.
    const std::string dbf = folder + reports::DeliveredCopyName(n) + ".dbf";
    ASSERT_TRUE(xb::DbfTable::Create(dbf, format.fields)) << dbf;
    ASSERT_TRUE(base::LNETUSE(dbf, {.exclusive = true, .alias = "Indexar"}));
    for (const reports::DictTag& tag : format.tags)
      ASSERT_TRUE(base::LIB_INDEXDATA(tag.name, tag.key));
    // Closing frees the alias Indexar for the next copy.
    xb::Areas().Current().Close();
  }
}

void AddColumnReport(const DesignRowAdder& add_row, const std::vector<TestColumn>& columns) {
  add_row("Tablas", {{"TABLA", xb::Value("CLIENTES")},
                     {"VISIBLE", xb::Value("S")},
                     {"DESCRIPC", xb::Value("Clientes")}});
  add_row("Informes", {{"INFORME", xb::Value("R1")},
                       {"TABLAMAST", xb::Value("CLIENTES")},
                       {"DESCRIPC", xb::Value("Uno")},
                       {"TITULO", xb::Value("Clientes por saldo")},
                       {"INFMASTER", xb::Value("R1")},
                       {"LINEASR", xb::Value(1)},
                       {"ACCESO1", xb::Value("052")}});
  int id = 0;
  for (const auto& [title, type, printed, formula] : columns) {
    ++id;
    // A column with a formula gets type 4, one without gets 1. PINICIAL leaves one position
    // between columns 10 wide: ids 1, 2 and 3 start at 1, 12 and 23.
    add_row("Columnas", {{"INFORME", xb::Value("R1")},
                         {"IDCOL", xb::Value(id)},
                         {"TIPOCOL", xb::Value(formula.empty() ? 1 : 4)},
                         {"TITULO", xb::Value(title)},
                         {"CAMPO", xb::Value("Colum" + std::to_string(id))},
                         {"TIPO", xb::Value(type)},
                         {"ANCHO", xb::Value(10)},
                         {"LINEA", xb::Value(1)},
                         {"PINICIAL", xb::Value(1 + (id - 1) * 11)},
                         {"IMPRIMIR", xb::Value(printed)},
                         {"VISIBLE", xb::Value("S")},
                         {"DATOS", xb::Value(formula)}});
  }
}

}  // namespace reports_ui::testing
