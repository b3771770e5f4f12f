// The maintenance lists' row actions.
#include "reports_ui/dictionary_actions.h"

#include "kit/message_boxes.h"
#include "reports/dictionary_tables.h"

namespace reports_ui {
namespace {

// Puts the user's side, questions and alerts, around the dictionary operations that the
// maintenance lists offer on a row. Each action passes the tables as a callback from slot number
// to alias, built here, and leaves the data work to the reports functions. The callback holds a
// reference, so it must not outlive the dictionary. The bool results tell the list whether the
// action went through, and a "No" to a question counts as false.
reports::DictAlias DictAliasesOf(reports::TDictQZ& dict) {
  return [&dict](int slot) { return dict.Alias(slot); };
}

// An empty text means no objection. The result is true when refused, so callers negate it to get a
// permission.
bool RefusedWith(const std::string& refusal) {
  if (refusal.empty()) return false;
  kit::ShowBox(kit::BoxKind::Alert, refusal);
  return true;
}

}  // namespace

bool DeleteTableAction(reports::TDictQZ& dict, std::string_view table) {
  if (!kit::AskBox(kit::BoxKind::YesNo,
                   "¿ Desea eliminar esta tabla ? ( Se eliminarán todos los campos e indices )"))
    return false;
  return reports::DeleteDescribedTable(DictAliasesOf(dict), table);
}

// Asks no question first. The new name is tried directly, and a false result is what brings up the
// alert.
bool RenameTableAction(reports::TDictQZ& dict, std::string_view old_name,
                       std::string_view new_name) {
  if (reports::RenameDescribedTable(DictAliasesOf(dict), old_name, new_name)) return true;
  kit::ShowBox(kit::BoxKind::Alert, "Nombre duplicado");
  return false;
}

// The field is looked up by name for the tag check but deleted by its order number, so both
// arguments must describe the same field. A field used by a tag is kept even after the user has
// said yes.
bool DeleteFieldAction(reports::TDictQZ& dict, std::string_view table, std::string_view field,
                       int order) {
  if (!kit::AskBox(kit::BoxKind::YesNo, "¿ Desea eliminar este campo ?")) return false;
  if (reports::FieldUsedByTag(DictAliasesOf(dict), table, field)) {
    kit::ShowBox(kit::BoxKind::Alert, std::string(reports::kFieldInUse));
    return false;
  }
  return reports::DeleteDescribedField(DictAliasesOf(dict), table, order);
}

bool DeleteExpressionAction(reports::TDictQZ& dict, std::string_view code) {
  if (!kit::AskBox(kit::BoxKind::YesNo,
                   "¿ Desea borrar esta expresión y todas las columnas de expresión asociadas"))
    return false;
  return reports::DeleteExpression(DictAliasesOf(dict), code);
}

// False covers both a declined question and a deletion that did not succeed.
bool DeleteEnvironmentAction(reports::TDictQZ& dict, std::string_view code) {
  if (!kit::AskBox(kit::BoxKind::YesNo, "¿ Desea eliminar este entorno ?")) return false;
  return reports::DeleteEnvironment(DictAliasesOf(dict), code);
}

// Deletes nothing. It shows the reason for a refusal itself, so the caller can simply stop on
// false.
bool CategoryMayBeDeleted(reports::TDictQZ& dict, std::string_view category) {
  return !RefusedWith(reports::CategoryDeleteRefusal(DictAliasesOf(dict), category));
}

bool SubCategoryMayBeDeleted(reports::TDictQZ& dict, std::string_view category,
                             std::string_view subcategory) {
  return !RefusedWith(
      reports::SubCategoryDeleteRefusal(DictAliasesOf(dict), category, subcategory));
}

bool SaveRelationAction(reports::TDictQZ& dict, reports::RelationRow& row, bool editing,
                        std::string_view company_folder) {
  if (!reports::RelationValid(DictAliasesOf(dict), row, company_folder)) {
    kit::ShowBox(kit::BoxKind::Alert, "Relación no válida", "Atención");
    return false;
  }
  // Reached only with a valid relation. A negative result from SaveRelation is failure, while 0
  // already counts as saved.
  return reports::SaveRelation(dict.Alias(reports::kVRelacion), dict.Alias(reports::kVRelTab), row,
                               editing) >= 0;
}

// Shows a box for every outcome, including success, so a caller needs no message of its own.
bool CheckExpressionAction(reports::TDictQZ& dict, std::string_view table, std::string_view text,
                           std::string_view company_folder) {
  const reports::ExpressionCheck check =
      reports::CheckExpression(DictAliasesOf(dict), table, text, company_folder);
  kit::ShowBox(
      check == reports::ExpressionCheck::kCorrect ? kit::BoxKind::Info : kit::BoxKind::Alert,
      std::string(reports::ExpressionCheckText(check)));
  return check == reports::ExpressionCheck::kCorrect;
}

}  // namespace reports_ui
