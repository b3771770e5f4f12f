// The rows the dictionary maintainers' dialogs save beside the table work: a described table's
// own row, the report categories and subcategories, the graphs and their categories, the value
// columns of an expression and the page-header models with their elements; and the look-ups the
// dialogs check their names against. Each function works on the dictionary tables open under the
// aliases `alias(slot)` answers and answers what happened; the caller shows the messages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/dictionary_maintenance.h"

namespace reports {

// ---- Look-ups ----

// Whether the table is described in Tablas (any case, blanks trimmed).
bool TableDescribed(const DictAlias& alias, std::string_view table);
// The key of the table's tag of that name; nothing when the table has no such tag.
std::optional<std::string> TagKeyOf(const DictAlias& alias, std::string_view table,
                                    std::string_view tag);
// The described tables' names in name order.
std::vector<std::string> DescribedTableNames(const DictAlias& alias);
// The fields of a described table in ORDEN order.
std::vector<FieldLine> DescribedFields(const DictAlias& alias, std::string_view table);
// The environments' codes in code order, each once.
std::vector<std::string> EnvironmentCodes(const DictAlias& alias);
// The environment's tables in ORDEN order.
std::vector<std::string> EnvironmentTables(const DictAlias& alias, std::string_view code);

// DelIndice: removes the table's tag at that ORDEN.
bool DeleteDescribedTag(const DictAlias& alias, std::string_view table, int order);

// ---- Tables ----

struct TableEntry {
  std::string table, description, file, folder, condition;
  bool exact = false, visible = true, temporary = false;
};
// TI_SAVETABLE: rewrites the Tablas row of `old_name` ("" appends a new one). A new name already
// described answers "Nombre duplicado" and nothing changes; a rename is carried into the table's
// fields, tags, coded values and relations. "" when saved.
std::string SaveTableEntry(const DictAlias& alias, const TableEntry& entry,
                           std::string_view old_name);

// ---- Categories, subcategories, graphs ----

enum class CatalogueKind { kCategory, kSubCategory, kGraph, kGraphCategory };

struct CatalogueEntry {
  std::string code;         // CATEGORIA, SUBCAT or CODIGO
  std::string description;  // DESCRIPC
  std::string parent;       // the subcategory's or graph's category
  std::string condition;    // PRODUCTOS (categories and subcategories)
  std::string function;     // FUNCION (graphs)
  std::string kind = "I";   // INFDOC of a category: "I" or "D"
};
// Saves the entry (appended, or rewriting the row of `old_code` when editing). Refusals: a code
// already used ("Categoría ya existe" within the kind, "Subcategoría ya existe" within the
// category, "Gráfico ya existe", "Categoria ya existe" among graph categories) and a graph whose
// category does not exist ("Categoria no existe"). "" when saved.
std::string SaveCatalogueEntry(const DictAlias& alias, CatalogueKind kind,
                               const CatalogueEntry& entry, bool editing,
                               std::string_view old_code = {});
// Removes the entry's row (the caller has checked the refusals).
bool DeleteCatalogueEntry(const DictAlias& alias, CatalogueKind kind, std::string_view code,
                          std::string_view parent = {});

// ---- Expression columns ----

struct ExpressionColumn {
  std::string code;  // the expression
  int parameter = 1;
  std::string type = "C";
  int length = 10, decimals = 0;
  std::string mask, description, name;
};
// The expression's value columns in PARAMETRO order.
std::vector<ExpressionColumn> ExpressionColumns(const DictAlias& alias, std::string_view code);
// Whether the column's values may be saved: a parameter above 0 and the sizes its type allows.
bool ExpressionColumnValid(const ExpressionColumn& column);
// Appends the column, or rewrites the one at `old_parameter` when editing; false when the values
// are not valid or the row could not be written.
bool SaveExpressionColumn(const DictAlias& alias, ExpressionColumn column, bool editing,
                          int old_parameter = 0);
bool DeleteExpressionColumn(const DictAlias& alias, std::string_view code, int parameter);

// ---- Page-header models ----

struct HeaderModelElement {
  int kind = 1;  // DATO: 1 to 10 (TI_ADATOSCABH)
  bool active = true;
  std::string text;
  double line = 0, column = 0, line2 = 0, column2 = 0, max_width = 0, spacing = 0;
  int pen = 1;
  std::string align = "I";
  int font = 0;
  bool operator==(const HeaderModelElement&) const = default;
};
struct HeaderModel {
  std::string code, description;
  double height = 0, bottom = 0;
  bool active = false;
  std::vector<HeaderModelElement> elements;
};
// The model of that code with its elements (in CabeD order); nothing when there is none.
std::optional<HeaderModel> LoadHeaderModel(const DictAlias& alias, std::string_view code);
// Whether the values may be saved: a code, a header height of 1 to 250 mm and a bottom margin of
// 0 to 250 mm; for an element a pen width of 1 to 99 and no negative measure.
bool HeaderModelValid(const HeaderModel& model);
bool HeaderModelElementValid(const HeaderModelElement& element);
// Saves the model's row and replaces its elements; an active model becomes the only active one.
// "" when saved, else the refusal ("Cabecera ya existe" for a new code in use, "Valor incorrecto"
// for values that are not valid).
std::string SaveHeaderModel(const DictAlias& alias, const HeaderModel& model, bool editing);
// Removes the model and its elements.
bool DeleteHeaderModel(const DictAlias& alias, std::string_view code);

}  // namespace reports
