// The edit dialogs of the dictionary's maintenance lists. Each edits the current row of its
// table (or a new one), keeps its values until they are valid, shows the refusals and answers
// true when it saved; the table work is the data layer's (dictionary_maintenance.h,
// dictionary_catalogue.h).
#pragma once

#include <string>
#include <string_view>

#include "reports/dict_qz.h"
#include "reports/dictionary_catalogue.h"
#include "reports/dictionary_maintenance.h"

namespace reports_ui {

// EditTable (20122) over the current Tablas row; saving is TI_SAVETABLE (a rename is carried,
// "Nombre duplicado" refused); "Relativa" puts the folder relative to the program's folder
// (TI_CRUTARELATIVA).
bool EditTable(reports::TDictQZ& dict);

// MngCampo (20124): a new field of `table` (new = true) or the current Campos row, with its coded
// values; saving is TI_LSAVECAMPO.
bool MngCampo(reports::TDictQZ& dict, std::string_view table, bool is_new);

// MngIndice (20117): a new tag of `table` or the current Indices row; saving is TI_LSAVEINDICE
// after the key's check ("Expresión incorrecta").
bool MngIndice(reports::TDictQZ& dict, std::string_view table, bool is_new);

// MngRelaciones (20120): a new relation or the current Relacion row; "Tabla no existe" for a
// table not described; saved without paths when valid ("Relación no válida").
bool MngRelaciones(reports::TDictQZ& dict, bool is_new);
// DelRelacion: the question, then the relation and the paths through it removed.
bool DelRelacion(reports::TDictQZ& dict);

// MngExpresiones (20114) with its value columns (ExprColumnas, 20111) and the expression builder;
// saving is GuardaExpresion.
bool MngExpresiones(reports::TDictQZ& dict, bool is_new);
// One value column of the expression (20111): `parameter` 0 for a new one.
bool ExprColumna(reports::TDictQZ& dict, std::string_view code, int parameter);
// DupExpresiones (20116) of the current expression.
bool DupExpresiones(reports::TDictQZ& dict);

// MngEntornos (20113): a new environment or the one of the current Entorno row; saving is
// TI_SAVEENTORNO.
bool MngEntornos(reports::TDictQZ& dict, bool is_new);

// The dialogs of categories (20115, kind "I" or "D"), subcategories (20121, within `parent`),
// graphs (20123) and graph categories (20115 without the condition): new, or the current row.
bool MngCatalogue(reports::TDictQZ& dict, reports::CatalogueKind kind, bool is_new,
                  std::string_view parent = "", std::string_view category_kind = "I");

// The "Diferencias" list (20161): the old and new fields side by side, with a print button.
void ShowDifferences(const reports::RefreshResult& result, std::string_view table);
// The lines of that list: order, name, type, length and decimals of the old field and of the
// new one, tab-separated (a side without a field at that line is blank).
std::vector<std::string> DifferenceLines(const reports::RefreshResult& result);

// ImportTables: the "*.Dbf" files of `folder` listed in 20118 for marking ("Seleccione ficheros a
// importar. Directorio" + folder), imported with the meter; a folder without any says so. The
// number of tables imported.
int ImportTablesFrom(reports::TDictQZ& dict, std::string_view folder, bool accounting_layout);

// CheckInd: the paths of a table (" Relaciones indirectas", "Origen", "Destino").
void CheckInd(reports::TDictQZ& dict, std::string_view table);

}  // namespace reports_ui
