// Saving fields and tags, deleting tables and expressions, copying expressions, the relation's
// validity, the category refusals and the active page-header model.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dict_rows.h"
#include "reports/dictionary_maintenance.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// The highest ORDEN of the table's rows in that area (0 when none).
int HighestOrderOf(xb::WorkArea& area, const std::string& table) {
  // Starting from 0 makes the first row of a table without rows get ORDEN 1, since callers add one
  // to the result.
  int highest = 0;
  ForEachDictRow(area, [&](xb::WorkArea& row) {
    if (DictName(row, "TABLA") == table) highest = std::max(highest, FieldInt(row, "ORDEN"));
    return true;
  });
  return highest;
}

// Appends copies of the rows where `match` holds with `field` set to `value`.
bool CopyDictRows(xb::WorkArea& area, const std::function<bool(xb::WorkArea&)>& match,
                  std::string_view field, const std::string& value) {
  // The matching rows are all read before the first copy is appended, so the walk never runs over
  // an area that is growing and cannot meet its own copies.
  std::vector<std::vector<xb::Value>> copies;
  ForEachDictRow(area, [&](xb::WorkArea& row) {
    if (!match(row)) return true;
    std::vector<xb::Value> values;
    for (int pos = 1; pos <= row.FCount(); ++pos) values.push_back(row.FieldGet(pos));
    copies.push_back(std::move(values));
    return true;
  });
  const int target = area.FieldPos(field);
  bool ok = true;
  for (std::vector<xb::Value>& values : copies) {
    // Field positions start at 1 and the values at 0. When the area has no such field, the
    // position is not above zero and the copy keeps its values as they are.
    if (target > 0) values[target - 1] = xb::Value(value);
    DictFieldValues row;
    std::vector<std::string> names;
    // All names are collected before the row is built: a growing vector moves its strings, and a
    // key that only views one of them would be left pointing at old memory.
    for (size_t i = 0; i < values.size(); ++i)
      names.push_back(area.FieldName(static_cast<int>(i) + 1));
    for (size_t i = 0; i < values.size(); ++i) row.emplace_back(names[i], values[i]);
    ok = AppendDictRow(area, row) && ok;
  }
  return ok;
}

}  // namespace

// Adjusts the sizes in place. Type "F" with length 10 and 2 decimals becomes length 8 and no
// decimals; "N" keeps both values, and types not named here keep their length but lose their
// decimals.
void FitFieldSizeToType(std::string_view type, int& length, int& decimals) {
  const std::string code = xb::Upper(xb::AllTrim(type));
  if (code == "D" || code == "F") length = 8;
  if (code == "L") length = 1;
  if (code != "N") decimals = 0;
}

bool FieldSizeValid(std::string_view type, int length, int decimals) {
  const bool number = xb::Upper(xb::AllTrim(type)) == "N";
  if (length < 1 || length > (number ? 19 : 511)) return false;
  if (decimals < 0 || decimals > 15) return false;
  // Decimals are for numbers only, and two places must remain for a digit and the decimal point.
  // An "N" field of length 5 may have 3 decimals but not 4, and one of length 1 or 2 may have
  // none.
  return decimals == 0 || (number && decimals <= length - 2);
}

bool FieldNameTaken(const DictAlias& alias, std::string_view table, std::string_view name,
                    int except_order) {
  xb::WorkArea* campos = AreaOf(alias(kVCampos));
  if (campos == nullptr) return false;
  const std::string owner = DictName(table);
  const std::string wanted = DictName(name);
  return AnyDictRow(*campos, [&](xb::WorkArea& row) {
    // The row whose ORDEN is except_order is passed over, so a field being edited does not collide
    // with its own name.
    return DictName(row, "TABLA") == owner && DictName(row, "CAMPO") == wanted &&
           FieldInt(row, "ORDEN") != except_order;
  });
}

// The entry is taken by reference because a new field receives its ORDEN here, one above the
// table's highest. When editing, ORDEN is what identifies the row, so the name itself may change.
bool SaveField(const DictAlias& alias, FieldEntry& entry, bool editing) {
  xb::WorkArea* campos = AreaOf(alias(kVCampos));
  xb::WorkArea* values = AreaOf(alias(kVCampoRes));
  if (campos == nullptr || values == nullptr) return false;
  const std::string table = DictName(entry.table);
  const std::string name = DictName(entry.name);
  std::string type = xb::Upper(xb::AllTrim(entry.type));
  // "F" is accepted on input but stored as "D"; both have the fixed length 8 in
  // FitFieldSizeToType.
  if (type == "F") type = "D";
  std::string old_name = name;
  bool ok = true;
  if (editing) {
    if (!FindDictRow(*campos, [&](xb::WorkArea& row) {
          return DictName(row, "TABLA") == table && FieldInt(row, "ORDEN") == entry.order;
        }))
      return false;
    // The search has left the area on the found row. The former name is read from it now, because
    // the rewrite below replaces it and the coded values are still filed under it.
    old_name = DictName(*campos, "CAMPO");
  } else {
    entry.order = HighestOrderOf(*campos, table) + 1;
  }
  const DictFieldValues row = {{"TABLA", table},
                               {"ORDEN", entry.order},
                               {"CAMPO", name},
                               {"TIPO", type},
                               {"LONGITUD", entry.length},
                               {"DECIMAL", entry.decimals},
                               {"DESCRIPC", entry.description},
                               {"VISIBLE", entry.visible ? "S" : "N"},
                               {"MASCARA", entry.mask},
                               {"ANCHOMAX", entry.max_width},
                               {"VALORES", !entry.values.empty()},
                               {"DIVISA", entry.currency},
                               {"FUNCTIT", entry.title_function},
                               {"PRODUCTOS", entry.condition}};
  ok = (editing ? RewriteDictRow(*campos, row) : AppendDictRow(*campos, row)) && ok;
  // Coded values are replaced, not merged. Rows under the old and the new name both go: after
  // renaming TIPO to CLASE, none stay behind under TIPO, and leftovers under CLASE do not mix with
  // the new ones.
  ok = DeleteDictRows(*values,
                      [&](xb::WorkArea& r) {
                        return DictName(r, "TABLA") == table &&
                               (DictName(r, "CAMPO") == old_name || DictName(r, "CAMPO") == name);
                      }) &&
       ok;
  // An empty list writes nothing, so saving a field without values simply removes those it had;
  // VALORES above is then false.
  for (const auto& [value, result] : entry.values) {
    ok = AppendDictRow(
             *values, {{"TABLA", table}, {"CAMPO", name}, {"VALOR", value}, {"RESULTA", result}}) &&
         ok;
  }
  return ok;
}

// Answers an empty text on success and otherwise the message to show. A new tag gets its ORDEN
// written back into the entry.
std::string SaveTag(const DictAlias& alias, TagEntry& entry, bool editing) {
  xb::WorkArea* indices = AreaOf(alias(kVIndices));
  if (indices == nullptr) return "No se ha podido guardar el índice";
  const std::string table = DictName(entry.table);
  const std::string tag = DictName(entry.tag);
  // Tag names must be unique within a table. When editing, the row with the entry's own ORDEN is
  // exempt, so a tag can be saved under its present name.
  if (AnyDictRow(*indices, [&](xb::WorkArea& row) {
        return DictName(row, "TABLA") == table && DictName(row, "TAG") == tag &&
               !(editing && FieldInt(row, "ORDEN") == entry.order);
      }))
    return "Tag ya Existe";
  if (!editing) entry.order = HighestOrderOf(*indices, table) + 1;
  const DictFieldValues row = {{"TABLA", table},
                               {"ORDEN", entry.order},
                               {"TAG", tag},
                               {"EXPRESION", entry.key},
                               {"DESCRIPC", entry.description}};
  bool ok;
  if (editing) {
    // The rewrite acts on the row where the search stopped, so it may only run when the search
    // succeeded.
    ok = FindDictRow(*indices,
                     [&](xb::WorkArea& r) {
                       return DictName(r, "TABLA") == table && FieldInt(r, "ORDEN") == entry.order;
                     }) &&
         RewriteDictRow(*indices, row);
  } else {
    ok = AppendDictRow(*indices, row);
  }
  return ok ? std::string() : "No se ha podido guardar el índice";
}

bool DeleteDescribedTable(const DictAlias& alias, std::string_view table) {
  const std::string name = DictName(table);
  const auto of_table = [&](xb::WorkArea& row) { return DictName(row, "TABLA") == name; };
  bool ok = true;
  // The table's own row goes last, after its fields, coded values and tags. A slot without an open
  // area makes the answer false but does not keep the other slots from being cleared.
  for (int slot : {kVCampos, kVCampoRes, kVIndices, kVTablas}) {
    xb::WorkArea* area = AreaOf(alias(slot));
    ok = area != nullptr && DeleteDictRows(*area, of_table) && ok;
  }
  return ok;
}

bool DeleteDescribedField(const DictAlias& alias, std::string_view table, int order) {
  xb::WorkArea* campos = AreaOf(alias(kVCampos));
  xb::WorkArea* values = AreaOf(alias(kVCampoRes));
  if (campos == nullptr || values == nullptr) return false;
  const std::string name = DictName(table);
  if (!FindDictRow(*campos, [&](xb::WorkArea& row) {
        return DictName(row, "TABLA") == name && FieldInt(row, "ORDEN") == order;
      }))
    return false;
  // The name must be read while the row is still there, as the coded values are found by field
  // name and not by ORDEN.
  const std::string field = DictName(*campos, "CAMPO");
  bool ok = DeleteDictRow(*campos);
  ok = DeleteDictRows(*values,
                      [&](xb::WorkArea& row) {
                        return DictName(row, "TABLA") == name && DictName(row, "CAMPO") == field;
                      }) &&
       ok;
  return ok;
}

bool DeleteEnvironment(const DictAlias& alias, std::string_view code) {
  xb::WorkArea* entorno = AreaOf(alias(kVEntorno));
  const std::string name = DictName(code);
  return entorno != nullptr && DeleteDictRows(*entorno, [&](xb::WorkArea& row) {
           return DictName(row, "ENTORNO") == name;
         });
}

bool RelationValid(const DictAlias& alias, const RelationRow& row,
                   std::string_view company_folder) {
  // The key is evaluated against the origin table, while the tag is looked up in the destination
  // table. A key that could not be checked, for example because the file did not open, makes the
  // relation invalid as well.
  if (CheckExpression(alias, row.origin, row.key, company_folder) != ExpressionCheck::kCorrect)
    return false;
  const std::string tag = DictName(row.tag);
  // A relation without a tag needs no more than a correct key.
  if (tag.empty()) return true;
  xb::WorkArea* indices = AreaOf(alias(kVIndices));
  const std::string destination = DictName(row.destination);
  return indices != nullptr && AnyDictRow(*indices, [&](xb::WorkArea& r) {
           return DictName(r, "TABLA") == destination && DictName(r, "TAG") == tag;
         });
}

// Answers an empty text on success. The checks run in a fixed sequence: the code must be free for
// a new expression, the environment then settles the table, and only then can the expression be
// checked against that table.
std::string SaveExpression(const DictAlias& alias, ExpressionEntry& entry, bool editing,
                           std::string_view company_folder) {
  xb::WorkArea* expresio = AreaOf(alias(kVExpresio));
  xb::WorkArea* entorno = AreaOf(alias(kVEntorno));
  if (expresio == nullptr || entorno == nullptr) return "No se ha podido guardar la expresión";
  const std::string code = DictName(entry.code);
  const std::string environment = DictName(entry.environment);
  const auto of_code = [&](xb::WorkArea& row) { return DictName(row, "CODIGO") == code; };
  if (!editing && AnyDictRow(*expresio, of_code)) return "Expresión ya existe";
  // An environment overrides the table given by the caller with its own first table, the row
  // marked "S". The entry itself is changed, so the caller sees the new table even if the save is
  // refused later. If no row is marked, the caller's table stays.
  if (!environment.empty()) {
    ForEachDictRow(*entorno, [&](xb::WorkArea& row) {
      if (DictName(row, "ENTORNO") != environment || xb::AllTrim(FieldText(row, "INICIAL")) != "S")
        return true;
      entry.table = DictName(row, "TABLA");
      return false;
    });
  }
  // Anything but a correct result refuses the save, including a check that could not be made, so
  // the table's file must be accessible. Only the function text is checked, not the data and
  // column functions.
  if (CheckExpression(alias, entry.table, entry.function, company_folder) !=
      ExpressionCheck::kCorrect)
    return "Expresión incorrecta";
  const DictFieldValues row = {{"CODIGO", code},
                               {"DESCRIPC", entry.description},
                               {"TABLA", DictName(entry.table)},
                               {"EXPRESION", entry.function},
                               {"FUNDATOS", entry.data_function},
                               {"FUNCOLUMNA", entry.column_function},
                               {"ENTORNO", environment},
                               {"GRUPO", entry.group},
                               {"PRODUCTOS", entry.condition}};
  // Editing finds the row by its code and rewrites it, and a code that is not there fails the save
  // instead of adding a row.
  const bool ok = editing ? FindDictRow(*expresio, of_code) && RewriteDictRow(*expresio, row)
                          : AppendDictRow(*expresio, row);
  return ok ? std::string() : "No se ha podido guardar la expresión";
}

std::string DuplicateExpression(const DictAlias& alias, std::string_view from,
                                std::string_view to) {
  xb::WorkArea* expresio = AreaOf(alias(kVExpresio));
  xb::WorkArea* columns = AreaOf(alias(kVExprCol));
  if (expresio == nullptr || columns == nullptr) return "No se ha podido duplicar la expresión";
  const std::string source = DictName(from);
  const std::string target = DictName(to);
  const auto of_code = [](const std::string& code) {
    // The inner function keeps its own copy of the code, because it is used after the outer call
    // has returned and its parameter is gone.
    return [code](xb::WorkArea& row) { return DictName(row, "CODIGO") == code; };
  };
  // An empty target gets the same answer as one already taken.
  if (target.empty() || AnyDictRow(*expresio, of_code(target))) return "Expresion ya existe";
  // Checked before anything is copied, so an expression without columns leaves no heading behind
  // under the new code.
  if (!AnyDictRow(*columns, of_code(source)))
    return "Esta expresión no tiene ninguna columna.\n\rImposible duplicar";
  // The columns are copied only once the heading has been copied, so a failed heading does not
  // leave columns without an expression.
  const bool ok = CopyDictRows(*expresio, of_code(source), "CODIGO", target) &&
                  CopyDictRows(*columns, of_code(source), "CODIGO", target);
  return ok ? std::string() : "No se ha podido duplicar la expresión";
}

bool DeleteExpression(const DictAlias& alias, std::string_view code) {
  xb::WorkArea* expresio = AreaOf(alias(kVExpresio));
  xb::WorkArea* columns = AreaOf(alias(kVExprCol));
  if (expresio == nullptr || columns == nullptr) return false;
  const std::string name = DictName(code);
  const auto of_code = [&](xb::WorkArea& row) { return DictName(row, "CODIGO") == name; };
  // The columns go first and their outcome is kept, so the expression's own row is still deleted
  // when a column fails, and the answer tells of either failure.
  const bool ok = DeleteDictRows(*columns, of_code);
  return DeleteDictRows(*expresio, of_code) && ok;
}

std::string CategoryDeleteRefusal(const DictAlias& alias, std::string_view category) {
  const std::string code = DictName(category);
  const auto of_category = [&](xb::WorkArea& row) { return DictName(row, "CATEGORIA") == code; };
  // Reports are looked for before subcategories, so a category that has both is refused on account
  // of its reports. An area that is not open counts as holding no rows and causes no refusal.
  if (xb::WorkArea* informes = AreaOf(alias(kVInformes));
      informes != nullptr && AnyDictRow(*informes, of_category))
    return "Es imposible borrar la categoría por tener informes asociados";
  if (xb::WorkArea* subcat = AreaOf(alias(kVSubCat));
      subcat != nullptr && AnyDictRow(*subcat, of_category))
    return "Es imposible borrar la categoría por tener subcategorías asociadas";
  return {};
}

std::string SubCategoryDeleteRefusal(const DictAlias& alias, std::string_view category,
                                     std::string_view subcategory) {
  const std::string cat = DictName(category);
  const std::string sub = DictName(subcategory);
  xb::WorkArea* informes = AreaOf(alias(kVInformes));
  if (informes != nullptr && AnyDictRow(*informes, [&](xb::WorkArea& row) {
        // Both codes must match, because a subcategory code is looked at within its category: a
        // report under 02/A does not block deleting 01/A.
        return DictName(row, "CATEGORIA") == cat && DictName(row, "SUBCAT") == sub;
      }))
    return "Es imposible borrar la subcategoría por tener informes asociados";
  return {};
}

bool SetActiveHeaderModel(const DictAlias& alias, std::string_view code) {
  xb::WorkArea* models = AreaOf(alias(kVCabeH));
  if (models == nullptr) return false;
  const std::string active = DictName(code);
  bool ok = true;
  ForEachDictRow(*models, [&](xb::WorkArea& row) {
    const bool wanted = DictName(row, "COD") == active;
    // Only rows whose flag differs are written. Moving from model 1 to model 2 rewrites those two
    // rows and leaves the others alone; a code that no row has switches every model off.
    if (FieldFlag(row, "ACTIVO") != wanted) ok = RewriteDictRow(row, {{"ACTIVO", wanted}}) && ok;
    return true;
  });
  return ok;
}

}  // namespace reports
