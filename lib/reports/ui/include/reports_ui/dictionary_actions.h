// The actions the dictionary's maintenance lists run on their current row: the questions, the
// refusals and the messages around the table work of the data layer. Each answers whether the
// dictionary was changed (the list then refreshes).
#pragma once

#include <string>
#include <string_view>

#include "reports/dict_qz.h"
#include "reports/dictionary_maintenance.h"

namespace reports_ui {

// "¿ Desea eliminar esta tabla ? ( Se eliminarán todos los campos e indices )".
bool DeleteTableAction(reports::TDictQZ& dict, std::string_view table);
// TI_SAVETABLE's rename: a name already described says "Nombre duplicado" and nothing changes.
bool RenameTableAction(reports::TDictQZ& dict, std::string_view old_name,
                       std::string_view new_name);
// "¿ Desea eliminar este campo ?", then the refusal of a field used by a tag.
bool DeleteFieldAction(reports::TDictQZ& dict, std::string_view table, std::string_view field,
                       int order);
// "¿ Desea borrar esta expresión y todas las columnas de expresión asociadas".
bool DeleteExpressionAction(reports::TDictQZ& dict, std::string_view code);
// "¿ Desea eliminar este entorno ?".
bool DeleteEnvironmentAction(reports::TDictQZ& dict, std::string_view code);
// The category refusals; without one, the category's row is the caller's to delete (true).
bool CategoryMayBeDeleted(reports::TDictQZ& dict, std::string_view category);
bool SubCategoryMayBeDeleted(reports::TDictQZ& dict, std::string_view category,
                             std::string_view subcategory);
// The relation dialog's save: an invalid relation says "Relación no válida" titled "Atención"
// and nothing is saved; a valid one is saved without deriving paths.
bool SaveRelationAction(reports::TDictQZ& dict, reports::RelationRow& row, bool editing,
                        std::string_view company_folder);
// CheckExpresion's answer shown in a box; true when correct.
bool CheckExpressionAction(reports::TDictQZ& dict, std::string_view table, std::string_view text,
                           std::string_view company_folder);

}  // namespace reports_ui
