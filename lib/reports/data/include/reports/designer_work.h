// The designer's work copies (TTEmporal): the report dialog's conditions, initial functions and
// visible tables, and the column window's columns, relation steps, column fonts, the tables
// reachable from the master table and the expression values offered for one table. Nothing
// reaches the definition tables until the owner accepts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/designer_columns.h"
#include "reports/designer_tables.h"
#include "reports/work_tables.h"

namespace reports {

// Whether a visibility condition of Tablas, Campos, RelTab ... lets a row be seen (empty, or
// true; everything in full-access mode).
bool DesignRowVisible(std::string_view condition, bool full_access);
// Whether an expression is offered for the family head: its PRODUCTOS function (called with the
// head's code) answers true, or it has none.
bool ExpressionOffered(std::string_view productos, std::string_view infmaster);

class ReportDialogWork {
 public:
  // The report's Condicio and Inicial rows (INFDOC "I") and the visible tables, copied into work
  // tables made in `folder`. False when they could not be made.
  bool Open(const DesignTables& tables, std::string_view code, std::string_view folder,
            bool full_access);
  void Close() { tmp_.End(); }
  bool open() const { return tmp_.lExito; }

  std::string condicio, inicial, tablas;  // the work aliases

 private:
  TTEmporal tmp_;
};

class ColumnWindowWork {
 public:
  // The report's Columnas, Recol (INFDOC "I") and CnfColum rows, the master table and the visible
  // tables reachable from it, and an empty table of expression values. False when they could not
  // be made.
  bool Open(const DesignTables& tables, std::string_view code, std::string_view master,
            std::string_view folder, bool full_access);
  void Close() { tmp_.End(); }
  bool open() const { return tmp_.lExito; }
  ColumnWork Work() const { return {columnas, recol, cnfcolum}; }

  // CargaExpresiones: the values offered for the table: the ExprCol rows with VISIBLE "S" of the
  // expressions of that table offered for the family head; the table's name in each. The
  // number of values.
  int CargaExpresiones(const DesignTables& tables, std::string_view table,
                       std::string_view infmaster);

  // Accepting: the report's live columns, relation steps and column fonts replaced by the work
  // rows. False when a table could not be written.
  bool Accept(const DesignTables& tables, std::string_view code) const;

  std::string columnas, recol, cnfcolum, values, reachable;  // the work aliases

 private:
  TTEmporal tmp_;
};

}  // namespace reports
