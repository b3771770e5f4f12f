// The rows the maintenance dialogs save: tables, categories, subcategories, graphs, expression
// columns and page-header models, and the look-ups behind their checks.
#include "reports/dictionary_catalogue.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dict_rows.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// The order of a table's rows as the walk by record number finds them, sorted by `key`.
template <class Row, class Key>
void SortCatalogueRows(std::vector<Row>& rows, Key key) {
  // The sort is stable, so rows with the same key keep the record-number order in which the walk
  // found them.
  std::stable_sort(rows.begin(), rows.end(),
                   [&key](const Row& a, const Row& b) { return key(a) < key(b); });
}

// What tells one kind of catalogue entry from another when saving and deleting: the table it lives
// in, the fields that identify a row and the message for a duplicate. It lets SaveCatalogueEntry
// and DeleteCatalogueEntry serve all the kinds with the same code.
struct CatalogueTable {
  // Position of the table in the dictionary view, as the alias callback expects it.
  int slot;
  std::string_view code_field;
  std::string_view parent_field;  // the field a code is unique within ("" none)
  std::string_view taken;         // the refusal of a code in use
};

CatalogueTable CatalogueTableOf(CatalogueKind kind) {
  switch (kind) {
    case CatalogueKind::kCategory:
      return {kVCategor, "CATEGORIA", "INFDOC", "Categoría ya existe"};
    case CatalogueKind::kSubCategory:
      return {kVSubCat, "SUBCAT", "CATEGORIA", "Subcategoría ya existe"};
    case CatalogueKind::kGraph:
      return {kVGraficos, "CODIGO", "", "Gráfico ya existe"};
    case CatalogueKind::kGraphCategory:
      return {kVGrafCat, "CODIGO", "", "Categoria ya existe"};
  }
  // Reached only by a value outside the enumeration, which is then treated as a category.
  return {kVCategor, "CATEGORIA", "INFDOC", "Categoría ya existe"};
}

// The parent value an entry's code is unique within.
std::string CatalogueParentOf(CatalogueKind kind, const CatalogueEntry& entry) {
  // A category is unique within its INFDOC value, taken from the entry's kind, and a subcategory
  // within its category. Graphs and graph categories have no parent here because their codes are
  // unique in the whole table.
  if (kind == CatalogueKind::kCategory) return DictName(entry.kind);
  if (kind == CatalogueKind::kSubCategory) return DictName(entry.parent);
  return {};
}

// Codes and the fields that refer to other rows are stored trimmed and upper-cased, so that later
// look-ups through DictName match; descriptions, conditions and functions are passed on as they
// were entered.
DictFieldValues CatalogueValuesOf(CatalogueKind kind, const CatalogueEntry& entry) {
  const std::string code = DictName(entry.code);
  switch (kind) {
    case CatalogueKind::kCategory:
      return {{"CATEGORIA", code},
              {"DESCRIPC", entry.description},
              {"INFDOC", DictName(entry.kind)},
              {"PRODUCTOS", entry.condition}};
    case CatalogueKind::kSubCategory:
      return {{"SUBCAT", code},
              {"DESCRIPC", entry.description},
              {"CATEGORIA", DictName(entry.parent)},
              {"PRODUCTOS", entry.condition}};
    case CatalogueKind::kGraph:
      // The category is stored with the graph but plays no part in its uniqueness: the same graph
      // code cannot be used in two categories.
      return {{"CODIGO", code},
              {"CATEGORIA", DictName(entry.parent)},
              {"DESCRIPC", entry.description},
              {"FUNCION", entry.function}};
    case CatalogueKind::kGraphCategory:
      return {{"CODIGO", code}, {"DESCRIPC", entry.description}};
  }
  return {};
}

// The CabeH row's values of a model.
DictFieldValues HeaderModelValues(const HeaderModel& model) {
  // The model's elements are not among these values: they go to their own table, one row each,
  // through HeaderModelElementValues.
  return {{"COD", DictName(model.code)},
          {"DESCRIP", model.description},
          {"POSICION", xb::Value::Number(model.height, 5, 1)},
          {"ACTIVO", model.active},
          {"PFINAL", xb::Value::Number(model.bottom, 5, 1)}};
}

// Takes the code already normalised by the caller. COD is what ties the element to its model, so
// it must equal the COD written in the model's row.
DictFieldValues HeaderModelElementValues(const std::string& code, const HeaderModelElement& e) {
  const auto mm = [](double value) { return xb::Value::Number(value, 5, 1); };
  return {{"COD", code},
          {"DATO", e.kind},
          {"TEXTO", e.text},
          {"LINEA", mm(e.line)},
          {"COLUMNA", mm(e.column)},
          {"LINEA2", mm(e.line2)},
          {"COLUMNA2", mm(e.column2)},
          {"LONGMAX", mm(e.max_width)},
          {"INTERLINEA", mm(e.spacing)},
          {"AJUSTE", e.align},
          {"ACTIVO", e.active},
          {"GROSOR", e.pen},
          {"FUENTE", e.font}};
}

}  // namespace

// A blank name is never described, even if a live row has a blank TABLA. A dictionary table that
// is not open also answers false.
bool TableDescribed(const DictAlias& alias, std::string_view table) {
  xb::WorkArea* tablas = AreaOf(alias(kVTablas));
  const std::string name = DictName(table);
  return tablas != nullptr && !name.empty() &&
         AnyDictRow(*tablas, [&](xb::WorkArea& row) { return DictName(row, "TABLA") == name; });
}

// An index tag that exists with a blank expression gives an empty string, while nullopt means that
// the tag, its table or the index list was not found.
std::optional<std::string> TagKeyOf(const DictAlias& alias, std::string_view table,
                                    std::string_view tag) {
  xb::WorkArea* indices = AreaOf(alias(kVIndices));
  const std::string name = DictName(table);
  const std::string wanted = DictName(tag);
  if (indices == nullptr || wanted.empty()) return std::nullopt;
  if (!FindDictRow(*indices, [&](xb::WorkArea& row) {
        return DictName(row, "TABLA") == name && DictName(row, "TAG") == wanted;
      }))
    return std::nullopt;
  // Relies on FindDictRow leaving the area on the matching row; nothing that moves the record may
  // come between the two.
  return xb::AllTrim(FieldText(*indices, "EXPRESION"));
}

std::vector<std::string> DescribedTableNames(const DictAlias& alias) {
  std::vector<std::string> names;
  if (xb::WorkArea* tablas = AreaOf(alias(kVTablas))) {
    ForEachDictRow(*tablas, [&](xb::WorkArea& row) {
      names.push_back(DictName(row, "TABLA"));
      return true;
    });
  }
  // Plain byte order on upper-cased names. Repeated names are kept, unlike in EnvironmentCodes.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<FieldLine> DescribedFields(const DictAlias& alias, std::string_view table) {
  std::vector<FieldLine> fields;
  const std::string name = DictName(table);
  if (xb::WorkArea* campos = AreaOf(alias(kVCampos))) {
    ForEachDictRow(*campos, [&](xb::WorkArea& row) {
      if (DictName(row, "TABLA") == name)
        fields.push_back({FieldInt(row, "ORDEN"), DictName(row, "CAMPO"),
                          xb::AllTrim(FieldText(row, "TIPO")), FieldInt(row, "LONGITUD"),
                          FieldInt(row, "DECIMAL")});
      return true;
    });
  }
  // ORDEN gives the order of the fields, whatever the order in which their rows were added: rows
  // with ORDEN 3, 1, 2 come out as 1, 2, 3.
  SortCatalogueRows(fields, [](const FieldLine& f) { return f.order; });
  return fields;
}

std::vector<std::string> EnvironmentCodes(const DictAlias& alias) {
  std::vector<std::string> codes;
  if (xb::WorkArea* entorno = AreaOf(alias(kVEntorno))) {
    ForEachDictRow(*entorno, [&](xb::WorkArea& row) {
      codes.push_back(DictName(row, "ENTORNO"));
      return true;
    });
  }
  std::sort(codes.begin(), codes.end());
  // std::unique drops only neighbouring repeats, so it needs the sort before it: B, A, B becomes
  // A, B, B and then A, B.
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

// The order is carried beside each name until the rows are sorted, then dropped. A table listed
// twice in the environment comes out twice.
std::vector<std::string> EnvironmentTables(const DictAlias& alias, std::string_view code) {
  std::vector<std::pair<int, std::string>> rows;
  const std::string name = DictName(code);
  if (xb::WorkArea* entorno = AreaOf(alias(kVEntorno))) {
    ForEachDictRow(*entorno, [&](xb::WorkArea& row) {
      if (DictName(row, "ENTORNO") == name)
        rows.emplace_back(FieldInt(row, "ORDEN"), DictName(row, "TABLA"));
      return true;
    });
  }
  SortCatalogueRows(rows, [](const std::pair<int, std::string>& r) { return r.first; });
  std::vector<std::string> tables;
  for (auto& [order, table] : rows) tables.push_back(std::move(table));
  return tables;
}

// The tag is identified by its ORDEN within the table, not by its name. One row is deleted, the
// first that matches, and the ORDEN of the remaining tags is left as it is.
bool DeleteDescribedTag(const DictAlias& alias, std::string_view table, int order) {
  xb::WorkArea* indices = AreaOf(alias(kVIndices));
  const std::string name = DictName(table);
  return indices != nullptr &&
         FindDictRow(*indices,
                     [&](xb::WorkArea& row) {
                       return DictName(row, "TABLA") == name && FieldInt(row, "ORDEN") == order;
                     }) &&
         DeleteDictRow(*indices);
}

// Adds a table when the old name is blank, otherwise edits the row of that name. Returns an empty
// string on success and the message to show on failure.
std::string SaveTableEntry(const DictAlias& alias, const TableEntry& entry,
                           std::string_view old_name) {
  xb::WorkArea* tablas = AreaOf(alias(kVTablas));
  if (tablas == nullptr) return "No se ha podido guardar la tabla";
  const std::string name = DictName(entry.table);
  const std::string previous = DictName(old_name);
  // Names are compared after trimming and upper-casing, so changing "cli" to "CLI" is no rename
  // and skips both this check and the next step.
  if (name != previous && TableDescribed(alias, name)) return "Nombre duplicado";
  // The rename comes before the values are written, because the row is looked up further down by
  // its new name. A rename that is refused ends the save with the other values untouched.
  if (!previous.empty() && name != previous && !RenameDescribedTable(alias, previous, name))
    return "Nombre duplicado";
  const DictFieldValues values = {{"TABLA", name},
                                  {"DESCRIPC", entry.description},
                                  {"FICHERO", entry.file},
                                  {"RUTA", entry.folder},
                                  {"EXACTA", entry.exact},
                                  {"VISIBLE", std::string(entry.visible ? "S" : "N")},
                                  {"TEMPORAL", entry.temporary},
                                  {"PRODUCTOS", entry.condition}};
  // The search must succeed before the rewrite, which acts on the current row; without a match the
  // && stops and the save reports failure.
  const bool ok =
      previous.empty()
          ? AppendDictRow(*tablas, values)
          : FindDictRow(*tablas,
                        [&](xb::WorkArea& row) { return DictName(row, "TABLA") == name; }) &&
                RewriteDictRow(*tablas, values);
  return ok ? std::string() : "No se ha podido guardar la tabla";
}

// Checks for a duplicate, then for the graph's category, and writes only when both pass. Returns
// an empty string on success, otherwise the message to show, with nothing written when a check
// refuses the entry.
std::string SaveCatalogueEntry(const DictAlias& alias, CatalogueKind kind,
                               const CatalogueEntry& entry, bool editing,
                               std::string_view old_code) {
  const CatalogueTable table = CatalogueTableOf(kind);
  xb::WorkArea* area = AreaOf(alias(table.slot));
  if (area == nullptr) return "No se ha podido guardar";
  const std::string code = DictName(entry.code);
  const std::string parent = CatalogueParentOf(kind, entry);
  // An old code passed while adding is ignored, so it cannot affect the duplicate check.
  const std::string previous = DictName(editing ? old_code : std::string_view());
  // Builds the matcher for a code within the entry's parent. The code is captured by value because
  // the returned matcher outlives this call's parameter; the table and the parent are locals of
  // the whole function and can be held by reference.
  const auto row_of = [&](const std::string& wanted) {
    return [&, wanted](xb::WorkArea& row) {
      return DictName(row, table.code_field) == wanted &&
             (table.parent_field.empty() || DictName(row, table.parent_field) == parent);
    };
  };
  // An edit that keeps its code would find its own row, so it skips the check. For a new
  // subcategory VEN, a VEN under another category is no obstacle, but one under the same category
  // is refused.
  if ((!editing || code != previous) && AnyDictRow(*area, row_of(code)))
    return std::string(table.taken);
  // A graph must name a graph category that already exists. When that table is not open the
  // category cannot be confirmed, and the graph is refused too.
  if (kind == CatalogueKind::kGraph) {
    xb::WorkArea* categories = AreaOf(alias(kVGrafCat));
    const std::string category = DictName(entry.parent);
    if (categories == nullptr || !AnyDictRow(*categories, [&](xb::WorkArea& row) {
          return DictName(row, "CODIGO") == category;
        }))
      return "Categoria no existe";
  }
  const DictFieldValues values = CatalogueValuesOf(kind, entry);
  const bool ok = editing ? FindDictRow(*area, row_of(previous)) && RewriteDictRow(*area, values)
                          : AppendDictRow(*area, values);
  return ok ? std::string() : "No se ha podido guardar";
}

// Deletes the first matching row only. A blank parent matches any parent, so a caller that wants a
// subcategory of one given category must pass that category. Rows of other tables that mention the
// code are not touched.
bool DeleteCatalogueEntry(const DictAlias& alias, CatalogueKind kind, std::string_view code,
                          std::string_view parent) {
  const CatalogueTable table = CatalogueTableOf(kind);
  xb::WorkArea* area = AreaOf(alias(table.slot));
  if (area == nullptr) return false;
  const std::string wanted = DictName(code);
  const std::string within = DictName(parent);
  return FindDictRow(*area,
                     [&](xb::WorkArea& row) {
                       return DictName(row, table.code_field) == wanted &&
                              (table.parent_field.empty() || within.empty() ||
                               DictName(row, table.parent_field) == within);
                     }) &&
         DeleteDictRow(*area);
}

std::vector<ExpressionColumn> ExpressionColumns(const DictAlias& alias, std::string_view code) {
  std::vector<ExpressionColumn> columns;
  const std::string name = DictName(code);
  if (xb::WorkArea* area = AreaOf(alias(kVExprCol))) {
    ForEachDictRow(*area, [&](xb::WorkArea& row) {
      if (DictName(row, "CODIGO") != name) return true;
      // Mask and description lose only their trailing blanks, since leading ones may be part of
      // the text; type and name are trimmed on both sides.
      columns.push_back({name, FieldInt(row, "PARAMETRO"), xb::AllTrim(FieldText(row, "TIPO")),
                         FieldInt(row, "LONGITUD"), FieldInt(row, "DECIMAL"),
                         xb::RTrim(FieldText(row, "MASCARA")),
                         xb::RTrim(FieldText(row, "DESCRIPC")), DictName(row, "CAMPO")});
      return true;
    });
  }
  SortCatalogueRows(columns, [](const ExpressionColumn& c) { return c.parameter; });
  return columns;
}

// Parameters are numbered from 1, so 0 or a negative number is refused before the size is looked
// at.
bool ExpressionColumnValid(const ExpressionColumn& column) {
  return column.parameter > 0 && FieldSizeValid(column.type, column.length, column.decimals);
}

// When editing, the row is found by its old parameter number, because the new values may carry a
// different one. The code itself is not changed by an edit: it is also the search key.
bool SaveExpressionColumn(const DictAlias& alias, ExpressionColumn column, bool editing,
                          int old_parameter) {
  xb::WorkArea* area = AreaOf(alias(kVExprCol));
  if (area == nullptr || !ExpressionColumnValid(column)) return false;
  const std::string code = DictName(column.code);
  // Type F is stored as D. The change comes after the validity check, which therefore judges the
  // length and decimals against the type as entered.
  if (column.type == "F") column.type = "D";
  const DictFieldValues values = {{"CODIGO", code},
                                  {"PARAMETRO", column.parameter},
                                  {"TIPO", column.type},
                                  {"LONGITUD", column.length},
                                  {"DECIMAL", column.decimals},
                                  {"MASCARA", column.mask},
                                  {"DESCRIPC", column.description},
                                  {"CAMPO", DictName(column.name)}};
  if (!editing) return AppendDictRow(*area, values);
  return FindDictRow(*area,
                     [&](xb::WorkArea& row) {
                       return DictName(row, "CODIGO") == code &&
                              FieldInt(row, "PARAMETRO") == old_parameter;
                     }) &&
         RewriteDictRow(*area, values);
}

// Removes the first row with that code and parameter number; the remaining columns keep their
// numbers, so a gap can stay.
bool DeleteExpressionColumn(const DictAlias& alias, std::string_view code, int parameter) {
  xb::WorkArea* area = AreaOf(alias(kVExprCol));
  const std::string name = DictName(code);
  return area != nullptr &&
         FindDictRow(*area,
                     [&](xb::WorkArea& row) {
                       return DictName(row, "CODIGO") == name &&
                              FieldInt(row, "PARAMETRO") == parameter;
                     }) &&
         DeleteDictRow(*area);
}

// Gives nullopt when either table is not open or the code is unknown. A model without element rows
// is still returned, with an empty list.
std::optional<HeaderModel> LoadHeaderModel(const DictAlias& alias, std::string_view code) {
  xb::WorkArea* models = AreaOf(alias(kVCabeH));
  xb::WorkArea* elements = AreaOf(alias(kVCabeD));
  const std::string name = DictName(code);
  if (models == nullptr || elements == nullptr ||
      !FindDictRow(*models, [&](xb::WorkArea& row) { return DictName(row, "COD") == name; }))
    return std::nullopt;
  // The values are matched to the members by position, so this order must follow the declaration
  // of HeaderModel. POSICION holds the height and PFINAL the bottom, as HeaderModelValues writes
  // them.
  HeaderModel model{name,
                    xb::RTrim(FieldText(*models, "DESCRIP")),
                    FieldNumber(*models, "POSICION"),
                    FieldNumber(*models, "PFINAL"),
                    FieldFlag(*models, "ACTIVO"),
                    {}};
  // The elements come in record-number order; they have no order field of their own.
  ForEachDictRow(*elements, [&](xb::WorkArea& row) {
    if (DictName(row, "COD") != name) return true;
    HeaderModelElement e;
    e.kind = FieldInt(row, "DATO");
    e.active = FieldFlag(row, "ACTIVO");
    e.text = xb::RTrim(FieldText(row, "TEXTO"));
    e.line = FieldNumber(row, "LINEA");
    e.column = FieldNumber(row, "COLUMNA");
    e.line2 = FieldNumber(row, "LINEA2");
    e.column2 = FieldNumber(row, "COLUMNA2");
    e.max_width = FieldNumber(row, "LONGMAX");
    e.spacing = FieldNumber(row, "INTERLINEA");
    e.pen = FieldInt(row, "GROSOR");
    e.align = xb::AllTrim(FieldText(row, "AJUSTE"));
    e.font = FieldInt(row, "FUENTE");
    model.elements.push_back(std::move(e));
    return true;
  });
  return model;
}

// The height must be from 1 to 250 and the bottom from 0 to 250, limits included, so a bottom of 0
// is accepted but a height of 0 is not. The code may not be blank.
bool HeaderModelValid(const HeaderModel& model) {
  return !DictName(model.code).empty() && model.height >= 1 && model.height <= 250 &&
         model.bottom >= 0 && model.bottom <= 250;
}

// Kind runs from 1 to 10 and pen from 1 to 99; each measure from 0 to 9999.9. The second line and
// column are not compared with the first, so an element may end before it starts.
bool HeaderModelElementValid(const HeaderModelElement& e) {
  const double measures[] = {e.line, e.column, e.line2, e.column2, e.max_width, e.spacing};
  return e.kind >= 1 && e.kind <= 10 && e.pen >= 1 && e.pen <= 99 &&
         std::all_of(std::begin(measures), std::end(measures),
                     [](double v) { return v >= 0 && v <= 9999.9; });
}

// Writes the model's row, replaces all its elements and, for an active model, makes it the active
// one. Once writing begins, a failed step does not stop the later ones; it is remembered in ok and
// reported at the end.
std::string SaveHeaderModel(const DictAlias& alias, const HeaderModel& model, bool editing) {
  xb::WorkArea* models = AreaOf(alias(kVCabeH));
  xb::WorkArea* elements = AreaOf(alias(kVCabeD));
  if (models == nullptr || elements == nullptr) return "No se ha podido guardar la cabecera";
  // Every element is checked before the first write, so one bad value leaves the stored model as
  // it was.
  if (!HeaderModelValid(model) ||
      !std::all_of(model.elements.begin(), model.elements.end(), HeaderModelElementValid))
    return "Valor incorrecto";
  const std::string code = DictName(model.code);
  const auto of_code = [&](xb::WorkArea& row) { return DictName(row, "COD") == code; };
  const bool exists = AnyDictRow(*models, of_code);
  if (!editing && exists) return "Cabecera ya existe";
  // The choice follows whether the row exists, not the editing flag: editing a model whose row has
  // gone adds it again.
  bool ok = exists
                ? FindDictRow(*models, of_code) && RewriteDictRow(*models, HeaderModelValues(model))
                : AppendDictRow(*models, HeaderModelValues(model));
  // The old elements must go before the new ones are added, since both carry the same code and a
  // later deletion would take the new rows as well. The call stands left of the && so that it runs
  // even after a failure.
  ok = DeleteDictRows(*elements, of_code) && ok;
  for (const HeaderModelElement& element : model.elements)
    ok = AppendDictRow(*elements, HeaderModelElementValues(code, element)) && ok;
  // Comes last, when the row with this code has been written. Saving an inactive model does not
  // change which other model is active.
  if (model.active) ok = SetActiveHeaderModel(alias, code) && ok;
  return ok ? std::string() : "No se ha podido guardar la cabecera";
}

// The elements go first, then the model, which is deleted even if an element could not be.
// Deleting a code with no rows answers true, because there was nothing that failed.
bool DeleteHeaderModel(const DictAlias& alias, std::string_view code) {
  xb::WorkArea* models = AreaOf(alias(kVCabeH));
  xb::WorkArea* elements = AreaOf(alias(kVCabeD));
  if (models == nullptr || elements == nullptr) return false;
  const std::string name = DictName(code);
  const auto of_code = [&](xb::WorkArea& row) { return DictName(row, "COD") == name; };
  const bool ok = DeleteDictRows(*elements, of_code);
  return DeleteDictRows(*models, of_code) && ok;
}

}  // namespace reports
