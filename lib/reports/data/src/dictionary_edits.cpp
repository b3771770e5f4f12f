// Table renames, the field-deletion refusal, environments and the expression check.
#include <string>
#include <utility>
#include <vector>

#include "dict_rows.h"
#include "reports/dictionary_maintenance.h"
#include "reports/dictionary_tables.h"
#include "xbase/area_guard.h"
#include "xbase/collation.h"
#include "xbase/expression.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// Changes names and environments across the dictionary's tables and checks expressions against a
// described table's file. Names are brought to one form with DictName before they are compared.
// Updates carry on after a row fails and report the failure at the end, so a false answer can mean
// that part of the rows were changed. The expression check opens the table's file briefly, asks
// for the type of the text there and closes the file again.
constexpr std::string_view kExpressionAlias = "DICTEXPR";

// Rewrites `field` from `from` to `to` in every live row of the slot's table that holds `from`.
bool CarryTableName(const DictAlias& alias, int slot, std::string_view field,
                    const std::string& from, const std::string& to) {
  xb::WorkArea* area = AreaOf(alias(slot));
  if (area == nullptr) return false;
  bool ok = true;
  ForEachDictRow(*area, [&](xb::WorkArea& row) {
    // The rewrite stands before "&& ok" so that it still runs for later rows after an earlier one
    // has failed.
    if (DictName(row, field) == from) ok = RewriteDictRow(row, {{field, to}}) && ok;
    return true;
  });
  return ok;
}

bool AnyRowNamed(xb::WorkArea& area, std::string_view field, const std::string& name) {
  bool found = false;
  ForEachDictRow(area, [&](xb::WorkArea& row) {
    found = DictName(row, field) == name;
    // Answering false ends the walk, which keeps the last value of found from being overwritten by
    // the next row.
    return !found;
  });
  return found;
}

}  // namespace

bool RenameDescribedTable(const DictAlias& alias, std::string_view old_name,
                          std::string_view new_name) {
  const std::string from = DictName(old_name);
  const std::string to = DictName(new_name);
  xb::WorkArea* tablas = AreaOf(alias(kVTablas));
  if (tablas == nullptr || to.empty()) return false;
  // Tested before the search for a duplicate, because the table's own row would otherwise count as
  // the name already being taken.
  if (from == to) return true;
  if (AnyRowNamed(*tablas, "TABLA", to)) return false;
  // The coded values and the relations arriving at the table hang on its name as well: they are
  // carried too, or they would be lost to it.
  const std::pair<int, std::string_view> carried[] = {
      {kVTablas, "TABLA"},  {kVCampos, "TABLA"},       {kVCampoRes, "TABLA"},
      {kVIndices, "TABLA"}, {kVRelacion, "TABORIGEN"}, {kVRelacion, "TABDESTINO"}};
  bool ok = true;
  for (const auto& [slot, field] : carried) ok = CarryTableName(alias, slot, field, from, to) && ok;
  return ok;
}

bool FieldUsedByTag(const DictAlias& alias, std::string_view table, std::string_view field) {
  xb::WorkArea* indices = AreaOf(alias(kVIndices));
  const std::string name = DictName(table);
  const std::string wanted = DictName(field);
  // An empty name is refused here because find would locate an empty text in every expression.
  if (indices == nullptr || wanted.empty()) return false;
  bool used = false;
  ForEachDictRow(*indices, [&](xb::WorkArea& row) {
    // This is a plain text search in the upper-cased key, not a parse of it, so the name matches
    // wherever its letters appear in the expression.
    used = DictName(row, "TABLA") == name &&
           xb::Upper(FieldText(row, "EXPRESION")).find(wanted) != std::string::npos;
    return !used;
  });
  return used;
}

bool SaveEnvironment(const DictAlias& alias, std::string_view code, std::string_view description,
                     const std::vector<std::string>& tables) {
  xb::WorkArea* entorno = AreaOf(alias(kVEntorno));
  xb::WorkArea* expresio = AreaOf(alias(kVExpresio));
  if (entorno == nullptr || expresio == nullptr) return false;
  const std::string name = DictName(code);
  std::string old_first;
  bool ok = true;
  ForEachDictRow(*entorno, [&](xb::WorkArea& row) {
    if (DictName(row, "ENTORNO") != name) return true;
    // The first table is noted before its row is deleted; it is needed further down to tell
    // whether the environment now starts from another table.
    if (xb::AllTrim(FieldText(row, "INICIAL")) == "S") old_first = DictName(row, "TABLA");
    ok = DeleteDictRow(row) && ok;
    return true;
  });
  int order = 0;
  // The rows are written anew and numbered from 1. For the tables A and B, A gets ORDEN 1 and
  // INICIAL "S", B gets ORDEN 2 and INICIAL "N".
  for (const std::string& table : tables) {
    ++order;
    ok = AppendDictRow(*entorno, {{"ENTORNO", name},
                                  {"DESCRIPC", std::string(description)},
                                  {"TABLA", DictName(table)},
                                  {"ORDEN", order},
                                  {"INICIAL", order == 1 ? "S" : "N"}}) &&
         ok;
  }
  const std::string new_first = tables.empty() ? std::string() : DictName(tables.front());
  // The environment's expressions hold its first table in TABLA, so they follow when that table
  // changes. Reordering only the later tables leaves them untouched.
  if (new_first != old_first) {
    ForEachDictRow(*expresio, [&](xb::WorkArea& row) {
      if (DictName(row, "ENTORNO") == name) ok = RewriteDictRow(row, {{"TABLA", new_first}}) && ok;
      return true;
    });
  }
  return ok;
}

ExpressionCheck CheckExpression(const DictAlias& alias, std::string_view table,
                                std::string_view text, std::string_view company_folder) {
  xb::WorkArea* tablas = AreaOf(alias(kVTablas));
  if (tablas == nullptr) return ExpressionCheck::kUnchecked;
  const std::string name = DictName(table);
  std::string file;
  ForEachDictRow(*tablas, [&](xb::WorkArea& row) {
    if (DictName(row, "TABLA") != name) return true;
    file = DescribedTableFile(row, company_folder);
    return false;
  });
  if (file.empty()) return ExpressionCheck::kUnchecked;
  xb::AreaGuard selected;
  // The table's own name is preferred as alias, so that an expression which qualifies a field with
  // that name can find the area. The fixed alias serves when the name is already in use.
  const std::string area_alias = xb::Areas().AliasFree(name) ? name : std::string(kExpressionAlias);
  if (!OpenOutsideTable(file, area_alias)) return ExpressionCheck::kUnchecked;
  xb::WorkArea& area = xb::Areas().Current();
  // A blank text is given the type of a syntax error without being evaluated, so it ends as
  // incorrect.
  const std::string type =
      xb::AllTrim(text).empty() ? "UE" : xb::TypeOf(text, {.areas = &xb::Areas()});
  area.Close();
  // Types starting with "U" mean that the expression failed, except "UI", whose type cannot be
  // determined beforehand, and which is accepted. So "N" and "UI" are correct, while "U", "UE" and
  // an empty type are not.
  return type.empty() || (type[0] == 'U' && type != "UI") ? ExpressionCheck::kIncorrect
                                                          : ExpressionCheck::kCorrect;
}

std::string_view ExpressionCheckText(ExpressionCheck check) {
  switch (check) {
    case ExpressionCheck::kCorrect:
      return "Expresión correcta";
    case ExpressionCheck::kIncorrect:
      return "Expresión incorrecta";
    case ExpressionCheck::kUnchecked:
      break;
  }
  return "La expresión no ha podido ser comprobada";
}

}  // namespace reports
