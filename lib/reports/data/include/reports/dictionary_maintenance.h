// The dictionary maintainers' table work, without windows: importing a table's description from
// its DBF file, saving a relation and deriving the indirect paths (RelTab), rebuilding the paths,
// renaming a table, the field-deletion refusal, saving an environment, checking an expression and
// the structure check written to "Chequeo.log". Each function works on the dictionary tables open
// under the aliases `alias(slot)` answers (TDictQZ::Alias), and answers what happened; the caller
// shows the messages.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace reports {

// The alias of the open dictionary table in a view slot (ViewSlot); "" when not open.
using DictAlias = std::function<std::string(int slot)>;

// ---- Import ----

// The table name of a file: its name without folder and extension, upper-cased; in the
// accounting product's layout, when the file's folder holds no "PRODUCTO.EXE", the last two
// characters (the company code) are dropped.
std::string ImportTableName(std::string_view file, bool accounting_layout);

struct ImportResult {
  enum Kind { kImported, kAlreadyDescribed, kCannotOpen } kind = kCannotOpen;
  std::string table;    // the name given to the table
  std::string message;  // the refusal or failure text ("" when imported)
};

// DoImport: refuses a name already in Tablas (nothing written); opens the file shared (no
// message of its own) and writes its Tablas row, one Campos row per field and, when it has its
// compound index, one Indices row per tag.
ImportResult ImportTable(const DictAlias& alias, std::string_view file, bool accounting_layout);

// ImportTables: the "*.Dbf" files of a folder, sorted by name (file names only).
std::vector<std::string> DbfFilesIn(std::string_view folder);
// "No se han encontrado bases de datos en el directorio " + folder.
std::string NoTablesInFolderText(std::string_view folder);
// Imports each of the files (names in `folder`) in turn, whatever befell the one before; `step`
// follows each one (the meter). One result per file.
std::vector<ImportResult> ImportTables(const DictAlias& alias, std::string_view folder,
                                       const std::vector<std::string>& files,
                                       bool accounting_layout,
                                       const std::function<void(const ImportResult&)>& step = {});

// Rewrites the fields and tags of a described table from its file (ActualTabla; only the tags
// with `tags_only`, ActualIndices). The old and new fields, for the "Diferencias" list.
struct FieldLine {
  int order = 0;
  std::string name;
  std::string type;
  int length = 0;
  int decimals = 0;
  bool operator==(const FieldLine&) const = default;
};
struct RefreshResult {
  bool ok = false;
  std::string message;  // failure text
  std::vector<FieldLine> old_fields, new_fields;
};
RefreshResult RefreshTableFromFile(const DictAlias& alias, std::string_view table,
                                   std::string_view file, bool tags_only);

// ---- Relations ----

struct RelationRow {
  std::string origin;       // TABORIGEN
  std::string key;          // EXPBUSCAR
  std::string destination;  // TABDESTINO
  std::string tag;          // INDDESTINO
  std::string description;  // DESCRIPC
  std::string condition;    // PRODUCTOS: the visibility condition
  int idrel = 0;            // IDREL (given to a new relation on saving)
  bool direct = false;      // DIRECTA
};

// TI_GUARDARELACION: appends a new relation (IDREL one above the highest, written back into
// `row`) or rewrites the one with row.idrel when editing; when deriving adds its one-step path
// and the indirect paths through it to the paths table. Answers the number of path rows added,
// or -1 when the relation could not be written.
int SaveRelation(std::string_view relations, std::string_view paths, RelationRow& row, bool editing,
                 bool derive = false);

// Deletes the relation with that IDREL and every path row that goes through it.
bool DeleteRelation(std::string_view relations, std::string_view paths, int idrel);

inline constexpr std::string_view kExclusiveOpenFailed =
    "Imposible abrir fichero en modo exclusivo";

// The relation check: empties the paths table (it must be open exclusively; the file lock is
// waited for) and saves every relation again with derivation, in IDREL order, pass after pass
// until a pass adds no row; `line` receives "   Relación nº : " + STR(IDREL, 5) per relation
// saved. False when the paths table could not be emptied; when it is open shared the user is
// told kExclusiveOpenFailed (titled "Atención") and nothing is changed.
bool RebuildRelationPaths(std::string_view relations, std::string_view paths,
                          const std::function<void(const std::string&)>& line);

// ---- Tables, fields, environments, expressions ----

// TI_SAVETABLE's rename: carries the new name into the table's fields, coded values, tags and
// relations (origin and destination). False (nothing changed) when the new name is described.
bool RenameDescribedTable(const DictAlias& alias, std::string_view old_name,
                          std::string_view new_name);

// DelCampo's refusal: true when a tag expression of the table contains the field's name.
bool FieldUsedByTag(const DictAlias& alias, std::string_view table, std::string_view field);
inline constexpr std::string_view kFieldInUse =
    "No se puede borrar este campo, forma parte de la expresión\n\rde un índice o de una relación";

// TI_SAVEENTORNO: replaces the environment's rows by one per table (ORDEN from 1, INICIAL "S"
// for the first) and, when the first table changed, sets TABLA of the environment's expressions
// to it.
bool SaveEnvironment(const DictAlias& alias, std::string_view code, std::string_view description,
                     const std::vector<std::string>& tables);

enum class ExpressionCheck { kCorrect, kIncorrect, kUnchecked };
// CheckExpresion: compiles and evaluates the text on the described table's file (opened shared
// in a new area, closed again), never raising.
ExpressionCheck CheckExpression(const DictAlias& alias, std::string_view table,
                                std::string_view text, std::string_view company_folder);
// "Expresión correcta", "Expresión incorrecta", "La expresión no ha podido ser comprobada".
std::string_view ExpressionCheckText(ExpressionCheck check);

// ---- Structure check ----

// CheckFiles 1: the lines of the structure check of every described table against its file.
std::vector<std::string> CheckDescribedStructures(
    const DictAlias& alias, std::string_view company_folder,
    const std::function<void(const std::string&)>& line = {});

// The check's text (each line followed by CR LF) written to "Chequeo.log" in `folder` ("" the
// current folder), replacing it; true when written.
inline constexpr std::string_view kCheckLogName = "Chequeo.log";
std::string CheckLogText(const std::vector<std::string>& lines);
bool WriteCheckLog(const std::vector<std::string>& lines, std::string_view folder = {});

// ---- Fields, tags, tables ----

struct FieldEntry {
  std::string table, name, type, description, mask, currency, title_function, condition;
  int order = 0;  // ORDEN (given to a new field on saving)
  int length = 0, decimals = 0, max_width = 0;
  bool visible = true;
  std::vector<std::pair<std::string, std::string>> values;  // coded values: VALOR, RESULTA
};
// The field dialog's sizes for a type code ("C", "N", "L", "D" or "F", "H"): a date takes length 8,
// a logical 1, and only a number keeps decimals. Valid: numbers 1 to 19 long, the others 1 to
// 511; decimals 0 to 15 and, when any, at least 2 below the length.
void FitFieldSizeToType(std::string_view type, int& length, int& decimals);
bool FieldSizeValid(std::string_view type, int length, int decimals);

// True when the table already has a field of that name other than the one at `except_order`.
bool FieldNameTaken(const DictAlias& alias, std::string_view table, std::string_view name,
                    int except_order = 0);
// TI_LSAVECAMPO: a new field gets ORDEN one above the table's highest; the editing one is the
// table's field at entry.order. "F" is stored "D"; VISIBLE "S"/"N"; the field's coded values are
// replaced by the entry's and VALORES tells whether there are any.
bool SaveField(const DictAlias& alias, FieldEntry& entry, bool editing);

struct TagEntry {
  std::string table, tag, key, description;
  int order = 0;  // ORDEN (given to a new tag on saving)
};
// TI_LSAVEINDICE: "" when saved, else the refusal ("Tag ya Existe" for a name the table has).
std::string SaveTag(const DictAlias& alias, TagEntry& entry, bool editing);

// SelCampo: toggles the VISIBLE mark of the current row of the fields table between "S" and "N";
// false when the row could not be written.
bool ToggleFieldVisible(const DictAlias& alias);

// TI_CRUTARELATIVA: the folder `target` written relative to the folder `from` (both absolute,
// with a drive letter), ending in "\" ("" when they are the same); nullopt, with the refusal in
// `refusal`, when a drive letter is missing or the drives differ.
std::optional<std::string> RelativeRoute(std::string_view from, std::string_view target,
                                         std::string* refusal = nullptr);
inline constexpr std::string_view kNoRelativeRoute =
    "No se puede establecer una ruta relativa entre ficheros en unidades distintas, o con un "
    "fichero que no presenta letra de unidad";

// DelCampo after its refusal: removes the table's field at that ORDEN and its coded values.
bool DeleteDescribedField(const DictAlias& alias, std::string_view table, int order);

// Removes the environment's rows (its expressions keep their table).
bool DeleteEnvironment(const DictAlias& alias, std::string_view code);

// DeleteTable: removes the table's fields, coded values, tags and row.
bool DeleteDescribedTable(const DictAlias& alias, std::string_view table);

// A relation is valid when its key compiles on the origin table's file and its tag, when named,
// is one of the destination's tags.
bool RelationValid(const DictAlias& alias, const RelationRow& row, std::string_view company_folder);

// ---- Expressions, categories, page-header models ----

struct ExpressionEntry {
  std::string code, description, environment, table, function, data_function, column_function,
      condition;
  bool group = false;
};
// GuardaExpresion: "" when saved, else the refusal: "Expresión ya existe" for a new code in use,
// "Expresión incorrecta" when the function does not compile on the table. The environment's
// first table, when it has one, is the expression's table.
std::string SaveExpression(const DictAlias& alias, ExpressionEntry& entry, bool editing,
                           std::string_view company_folder);

// DupExpresiones: copies the expression and its value columns under a new code; "" when copied,
// else the refusal ("Expresion ya existe", or the text for an expression without columns).
std::string DuplicateExpression(const DictAlias& alias, std::string_view from, std::string_view to);
// Removes the expression and its value columns.
bool DeleteExpression(const DictAlias& alias, std::string_view code);

// The refusal to delete a report category (reports, then subcategories that use it), or "".
std::string CategoryDeleteRefusal(const DictAlias& alias, std::string_view category);
// The refusal to delete a subcategory of a category that reports use, or "".
std::string SubCategoryDeleteRefusal(const DictAlias& alias, std::string_view category,
                                     std::string_view subcategory);

// Makes the page-header model the active one: its ACTIVO is set and every other's cleared.
bool SetActiveHeaderModel(const DictAlias& alias, std::string_view code);

}  // namespace reports
