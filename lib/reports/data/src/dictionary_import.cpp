// Importing a table's description from its DBF file, and refreshing it from the file.
#include <algorithm>
#include <string>

#include "dict_rows.h"
#include "reports/dictionary_maintenance.h"
#include "reports/dictionary_tables.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace reports {
namespace {

// Builds a table's dictionary description from its DBF file, either as a new table or as a refresh
// of one already described. Both paths open the file through ImportSource, which holds it until
// the end of the function, and share the same writers for field and tag rows. A new import refuses
// a name that is already described; a refresh demands that the file bears the table's name and
// replaces the rows it had. Importing several files repeats the single import and reports each
// result as it comes.
constexpr std::string_view kImportAlias = "DICTIMPORT";

// Keeps the closing separator, so the length of the result is also where the file name starts.
// "C:\DATA\CLI.DBF" gives "C:\DATA\", "C:CLI.DBF" gives "C:", and a bare name gives an empty text.
std::string ImportFolderOf(std::string_view file) {
  const size_t slash = file.find_last_of("\\/:");
  return slash == std::string_view::npos ? std::string() : std::string(file.substr(0, slash + 1));
}

std::string ImportCapitalised(std::string_view name) {
  std::string text = xb::Lower(name);
  // The test for an empty text protects the access to the first character.
  if (!text.empty()) text[0] = xb::Upper(text.substr(0, 1))[0];
  return text;
}

std::string OpenFailureText(std::string_view file) {
  return "Se ha producido algún error durante la apertura del fichero" + std::string(file) +
         ".\n\rCompruebe que el fichero es accesible y no está corrupto";
}

// The import area, opened shared without messages; closed at the end of the scope.
class ImportSource {
 public:
  explicit ImportSource(std::string_view file) : open_(OpenOutsideTable(file, kImportAlias)) {
    // When opening fails, area_ stays null, and callers must test area() before they use it.
    if (open_) area_ = &xb::Areas().Current();
  }
  ~ImportSource() {
    if (area_ != nullptr) area_->Close();
  }
  ImportSource(const ImportSource&) = delete;
  ImportSource& operator=(const ImportSource&) = delete;
  xb::WorkArea* area() const { return area_; }

 private:
  // Declared before open_ because members are built in this order: the guard exists before the
  // file is opened. On the way out, the destructor's body closes the area first and the guard goes
  // last.
  xb::AreaGuard selected_;
  bool open_;
  xb::WorkArea* area_ = nullptr;
};

std::vector<FieldLine> DescribedFields(xb::WorkArea& campos, const std::string& table) {
  std::vector<FieldLine> lines;
  ForEachDictRow(campos, [&](xb::WorkArea& row) {
    if (DictName(row, "TABLA") == table)
      lines.push_back({FieldInt(row, "ORDEN"), xb::AllTrim(FieldText(row, "CAMPO")),
                       xb::AllTrim(FieldText(row, "TIPO")), FieldInt(row, "LONGITUD"),
                       FieldInt(row, "DECIMAL")});
    return true;
  });
  std::stable_sort(lines.begin(), lines.end(),
                   [](const FieldLine& a, const FieldLine& b) { return a.order < b.order; });
  return lines;
}

void DeleteRowsOfTable(xb::WorkArea& area, const std::string& table) {
  ForEachDictRow(area, [&](xb::WorkArea& row) {
    if (DictName(row, "TABLA") == table) DeleteDictRow(row);
    return true;
  });
}

bool WriteFieldRows(xb::WorkArea& source, xb::WorkArea& campos, const std::string& table) {
  bool ok = true;
  for (int pos = 1; pos <= source.FCount(); ++pos) {
    const std::string name = source.FieldName(pos);
    // The file has no description of its own, so the field's name fills DESCRIPC and its length
    // becomes the maximum width. Later fields are still written after one fails.
    ok = AppendDictRow(campos, {{"TABLA", table},
                                {"ORDEN", pos},
                                {"CAMPO", name},
                                {"TIPO", std::string(1, source.FieldType(pos))},
                                {"LONGITUD", source.FieldLen(pos)},
                                {"DECIMAL", source.FieldDec(pos)},
                                {"DESCRIPC", name},
                                {"VISIBLE", "S"},
                                {"ANCHOMAX", source.FieldLen(pos)}}) &&
         ok;
  }
  return ok;
}

bool WriteTagRows(xb::WorkArea& source, xb::WorkArea& indices, const std::string& table) {
  bool ok = true;
  int order = 0;
  // ORDEN follows the sequence of the file's order list from 1, the same sequence in which the
  // structure check pairs the tags.
  for (const xb::OrderInfo& tag : xb::OrderList(source)) {
    ok = AppendDictRow(indices, {{"TABLA", table},
                                 {"ORDEN", ++order},
                                 {"TAG", tag.name},
                                 {"EXPRESION", tag.key},
                                 {"DESCRIPC", tag.name}}) &&
         ok;
  }
  return ok;
}

bool TableDescribed(xb::WorkArea& tablas, const std::string& name) {
  bool found = false;
  ForEachDictRow(tablas, [&](xb::WorkArea& row) {
    found = DictName(row, "TABLA") == name;
    return !found;
  });
  return found;
}

}  // namespace

std::string ImportTableName(std::string_view file, bool accounting_layout) {
  const std::string folder = ImportFolderOf(file);
  std::string name = std::string(file.substr(folder.size()));
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
  name = xb::Upper(name);
  // In the accounting layout the last two characters are not part of the table name, unless
  // PRODUCTO.EXE lies in the same folder: "CUENTA01.DBF" gives "CUENTA". The length test leaves
  // names of one or two characters whole, so the cut never produces an empty name.
  if (accounting_layout && name.size() > 2 && !xb::FileExists(folder + "PRODUCTO.EXE"))
    name.resize(name.size() - 2);
  return name;
}

ImportResult ImportTable(const DictAlias& alias, std::string_view file, bool accounting_layout) {
  ImportResult result;
  result.table = ImportTableName(file, accounting_layout);
  xb::WorkArea* tablas = AreaOf(alias(kVTablas));
  xb::WorkArea* campos = AreaOf(alias(kVCampos));
  xb::WorkArea* indices = AreaOf(alias(kVIndices));
  if (tablas == nullptr || campos == nullptr || indices == nullptr || result.table.empty()) {
    result.message = OpenFailureText(file);
    return result;
  }
  // Tested before the file is opened and before a row is written, so a refused import leaves the
  // dictionary as it was.
  if (TableDescribed(*tablas, result.table)) {
    result.kind = ImportResult::kAlreadyDescribed;
    result.message = "Ya existe una tabla con el nombre " + result.table +
                     ".\n\rDeberá eliminar la tabla antes de añadir otra con el mismo nombre";
    return result;
  }
  ImportSource source(file);
  if (source.area() == nullptr) {
    result.message = OpenFailureText(file);
    return result;
  }
  bool ok = AppendDictRow(*tablas, {{"TABLA", result.table},
                                    {"FICHERO", result.table},
                                    {"RUTA", ImportFolderOf(file)},
                                    {"DESCRIPC", ImportCapitalised(result.table)},
                                    {"VISIBLE", "S"}});
  // Each writer stands before "&& ok", so the fields and tags are attempted even when an earlier
  // step failed, and the combined outcome is judged once below.
  ok = WriteFieldRows(*source.area(), *campos, result.table) && ok;
  ok = WriteTagRows(*source.area(), *indices, result.table) && ok;
  if (!ok) {
    result.message = "No se ha podido escribir la descripción de la tabla " + result.table;
    return result;
  }
  result.kind = ImportResult::kImported;
  return result;
}

std::vector<std::string> DbfFilesIn(std::string_view folder) {
  std::vector<xb::DirEntry> entries;
  std::vector<std::string> names;
  // A folder that cannot be listed gives the same empty answer as one without matching files.
  if (!xb::ListDirectory(xb::WithTrailingSeparator(folder) + "*.Dbf", &entries).ok()) return names;
  for (const xb::DirEntry& entry : entries) names.push_back(entry.name);
  return names;
}

std::string NoTablesInFolderText(std::string_view folder) {
  return "No se han encontrado bases de datos en el directorio " + std::string(folder);
}

std::vector<ImportResult> ImportTables(const DictAlias& alias, std::string_view folder,
                                       const std::vector<std::string>& files,
                                       bool accounting_layout,
                                       const std::function<void(const ImportResult&)>& step) {
  std::vector<ImportResult> results;
  // A file that fails does not stop the rest; its message is in its own result, and the results
  // keep the sequence of the files.
  for (const std::string& file : files) {
    results.push_back(
        ImportTable(alias, xb::WithTrailingSeparator(folder) + file, accounting_layout));
    if (step) step(results.back());
  }
  return results;
}

RefreshResult RefreshTableFromFile(const DictAlias& alias, std::string_view table,
                                   std::string_view file, bool tags_only) {
  RefreshResult result;
  const std::string name = DictName(table);
  xb::WorkArea* campos = AreaOf(alias(kVCampos));
  xb::WorkArea* indices = AreaOf(alias(kVIndices));
  const std::string folder = ImportFolderOf(file);
  // The extension is dropped and the name upper-cased, but the two-character cut of the accounting
  // layout is not made here: the whole base name has to equal the table's name.
  std::string base_name = xb::Upper(std::string(file.substr(folder.size())));
  if (const size_t dot = base_name.find_last_of('.'); dot != std::string::npos)
    base_name.resize(dot);
  if (!xb::FileExists(file) || base_name != name) {
    result.message = "El fichero no existe o no tiene el mismo nombre";
    return result;
  }
  if (campos == nullptr || indices == nullptr) {
    result.message = OpenFailureText(file);
    return result;
  }
  // The file is opened before any row is deleted, so an unreadable file leaves the existing
  // description in place.
  ImportSource source(file);
  if (source.area() == nullptr) {
    result.message = OpenFailureText(file);
    return result;
  }
  // Read before the deletion below, since this is the last moment at which the former fields can
  // still be handed to the caller.
  result.old_fields = DescribedFields(*campos, name);
  bool ok = true;
  // The field rows are replaced whole, so descriptions, visibility and widths return to the values
  // WriteFieldRows gives them. With tags_only they stay, and new_fields then matches old_fields.
  if (!tags_only) {
    DeleteRowsOfTable(*campos, name);
    ok = WriteFieldRows(*source.area(), *campos, name);
  }
  DeleteRowsOfTable(*indices, name);
  ok = WriteTagRows(*source.area(), *indices, name) && ok;
  result.new_fields = DescribedFields(*campos, name);
  result.ok = ok;
  if (!ok) result.message = "No se ha podido escribir la descripción de la tabla " + name;
  return result;
}

}  // namespace reports
