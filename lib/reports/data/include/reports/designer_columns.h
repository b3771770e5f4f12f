// The column window's work on a report's columns: the work tables of its columns, relation steps
// and column fonts; adding a column from a field or an expression value (with the path from the
// master table through RelTab for a field of another table), deleting one and its refusals,
// moving one, calculated and accumulated columns with the check of their formula, and a column's
// edited values.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/designer_tables.h"
#include "reports/report_columns.h"

namespace reports {

inline constexpr std::string_view kColumnInFormulaText =
    "No puede eliminar una columna que forma parte de una columna calculada o acumulada. Antes "
    "debe eliminar "
    "la columna calculada o acumulada.";
inline constexpr std::string_view kColumnInOrderText =
    "No puede eliminar una columna que forma parte de una condición del listado. Revise las "
    "condiciones del "
    "listado ( Orden y Subtotales ) antes de eliminar la columna";
inline constexpr std::string_view kColumnInGraphText =
    "No puede eliminar una columna que forma parte de un gráfico. Antes debe eliminar la columna "
    "del gráfico";
inline constexpr std::string_view kDeleteColumnQuestion =
    " ¿ Desea eliminar esta columna del informe ?";
inline constexpr std::string_view kHiddenFieldText =
    "No puede añadir este campo como columna de su informe";
inline constexpr std::string_view kNoRelationText =
    "No es posible añadir esta columna.No hay relación establecida entre la tabla maestra y la "
    "tabla actual";
inline constexpr std::string_view kColumnExistsText = "Columna ya existente";
inline constexpr std::string_view kWrongExpressionText = "Expresión incorrecta";
inline constexpr std::string_view kRightExpressionText = "Expresión correcta";
inline constexpr std::string_view kNoFormulaColumnsText =
    "Sólo se pueden añadir columnas calculadas si el informe contiene columnas con datos numéricos "
    "o columnas "
    "de expresiones";
inline constexpr std::string_view kHoursResultQuestion =
    "Uno o más operandos de la expresión son de tipo horas/minutos. \n\r¿ Desea que el resultado "
    "se imprima "
    "con ese formato ?";

// The column window's work tables (aliases).
struct ColumnWork {
  std::string columnas, recol, cnfcolum;
};

// The number of a new column: one above the highest IDCOL of the work rows.
int NextIdCol(std::string_view columnas_work);
// The first free position of the line: one past the end (start + width + 1) of the rightmost
// printed column of that line; 1 when it has none. `except` leaves that column out.
int FirstFreePosition(std::string_view columnas_work, int line, int except = 0);

// ---- Deleting ----
// DelColumna's refusal of the column, "" when it may go: a calculated or accumulated work column
// whose formula names it (TI_LDELETE); an order or group row of the report (Condicio) that uses it
// in its keys or its header columns; a graph whose function names the report and the column.
std::string ColumnDeleteRefusal(const DesignTables& tables, const ColumnWork& work,
                                std::string_view code, int idcol);
// The column's work row with its relation steps and its font row removed from the work tables.
void RemoveWorkColumn(const ColumnWork& work, int idcol);
// DelColumna: the refusal shown ("Atención"), or after " ¿ Desea eliminar esta columna del
// informe ?" (titled "Atención, confirme") the column, its relation steps and its font row are
// removed from the work tables. True when it was removed.
bool DelColumna(const DesignTables& tables, const ColumnWork& work, std::string_view code,
                int idcol);

// ---- Moving ----
// A column's place as the moves see it.
struct LayoutSlot {
  int line = 1;
  int start = 0;
  int width = 0;
  bool movable = true;  // printed and visible
};
// The move arithmetic: the movable column at `index` swaps places with its movable neighbour on
// the same line (the one just before it when going up, just after it when going down): of the
// two, the one that goes first takes the pair's first start position and the other starts one
// past its end (that start + its width + 1). The neighbour's index, or nothing when there is none.
std::optional<size_t> MoveSlot(std::vector<LayoutSlot>& slots, size_t index, bool up);
// UpColumn / DownColumn on the work rows. True when the column moved.
bool UpColumn(std::string_view columnas_work, int idcol);
bool DownColumn(std::string_view columnas_work, int idcol);

// ---- Adding ----
// One step of a path between tables: a Relacion row.
struct RelationStep {
  int idrel = 0;
  std::string origin, key, destination, tag;
};
// The window layer's choice among candidate relations (TI_SELECTRELACION): the position chosen
// (from 1), 0 when cancelled.
using RelationChooser =
    std::function<int(std::string_view relations_alias, const std::vector<int>& candidates)>;
// lCheckRelacion: the path from `from` to `to`: the RelTab rows of that pair whose visibility
// condition holds give the candidate first relations; several open the chooser; the relation
// chosen joins the path and, when it does not reach `to`, the search goes on from its
// destination. No candidate: "No es posible añadir esta columna.No hay relación establecida entre
// la tabla maestra y la tabla actual" and nothing; cancelled: nothing.
std::optional<std::vector<RelationStep>> lCheckRelacion(const DesignTables& tables,
                                                        std::string_view from, std::string_view to,
                                                        const RelationChooser& chooser,
                                                        bool full_access = false);

// What a new column is made from: a field of a table (Campos row) or a value of an expression
// (ExprCol row of an Expresio).
struct ColumnSource {
  std::string table;        // the field's table (an expression value: the expression's table)
  std::string field;        // Campos CAMPO, or ExprCol CAMPO
  std::string description;  // DESCRIPC
  char type = 'C';
  int length = 0, decimals = 0, anchomax = 0;
  std::string mascara, divisa, functit;
  std::string visible = "S";
  bool coded = false;  // a field with coded values (VALORES)
  // An expression value only:
  std::string expression;  // Expresio CODIGO ("" for a field)
  int parametro = 0;
  std::string function, fundatos, funcolumna;
  bool group = false;
};
// The source of the current row of a Campos area, of an ExprCol area (with its Expresio row).
ColumnSource FieldSource(xb::WorkArea& campos);
ColumnSource ExpressionValueSource(xb::WorkArea& exprcol, std::string_view expresio_alias);

enum class AddResult { kAdded, kRefused, kCancelled };
// AddColumna: a hidden field ("N") refused in full-access mode; a field of another table needs a
// path from the master table (lCheckRelacion) and must not already be a column through the same
// key and table ("Columna ya existente"); the new work row and, for a related column, one Recol
// work row per step.
AddResult AddColumna(const DesignTables& tables, const ColumnWork& work, std::string_view code,
                     std::string_view master, const ColumnSource& source,
                     const RelationChooser& chooser, bool full_access);

// ---- Calculated and accumulated columns ----
// The work columns a formula may name: numbers, hours and expression columns.
std::vector<ReportColumn> FormulaColumns(std::string_view columnas_work);
// TI_LCHECKEXPRESION: the formula rewritten (TI_EXPTON) must have a type on an empty work table
// (made in `folder`) with the columns' fields; when it is undefined or in error, each part
// between "/" signs is checked alone, so that a division by zero on the empty table does not
// count.
bool TI_LCHECKEXPRESION(std::string_view formula, const std::vector<ReportColumn>& columns,
                        std::string_view folder);
// Whether the formula names an hours column.
bool FormulaUsesHours(std::string_view formula, const std::vector<ReportColumn>& columns);
// A new calculated (4) or accumulated (5) work column: width 30, line 1, LONGITUD 20, DECIMAL 6,
// ANCHOMAX 20, type "N" ("H" with `hours`), printed. Its IDCOL.
int NewCalculatedColumn(std::string_view columnas_work, std::string_view code, int kind,
                        std::string_view title, std::string_view formula, bool hours);

// ---- Editing ----
// The values EditColumna changes.
struct ColumnEdit {
  std::string title;
  int line = 1, start = 0, width = 0, decimals = 0;
  std::string alignment = "I";
  bool total = false, picture = false, printed = true, restart = false;
  std::string visible = "S";
  std::string formula;  // calculated and accumulated columns
  std::string type;     // "" keeps the column's type
};
ColumnEdit ReadColumnEdit(std::string_view columnas_work, int idcol);
// The line out of 1..LINEASR gives "Los registros de este informe ocupan " + lines + " líneas"
// ("Atención") and nothing is written; a changed line recomputes the start position (the line's
// first free position). True when written.
bool SaveColumnEdit(std::string_view columnas_work, int idcol, const ColumnEdit& edit,
                    int report_lines);
// The text shown when a line is out of range.
std::string LineRangeText(int report_lines);

// The work row of the column (the area placed on it), or nullptr.
xb::WorkArea* ColumnRow(std::string_view columnas_work, int idcol);

}  // namespace reports
