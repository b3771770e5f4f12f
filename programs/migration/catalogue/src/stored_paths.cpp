// PROCESOSRUTAS: the absolute image paths an origin older than 2012 stored in records become
// copies in the company's document folder, and two folder settings of the old installation move
// into the configuration-path store.
#include <functional>
#include <string>
#include <vector>

#include "base/config_paths.h"
#include "base/file_copies.h"
#include "base/views.h"
#include "base/call_frames.h"
#include "migration/master_conditions.h"
#include "migration/point_of_sale.h"
#include "migration/progress.h"
#include "migration/table_lookups.h"
#include "till_support.h"
#include "xbase/area_guard.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// The company's document folder: where the copies go, and how records name it (relative to the
// program folder, as the programs address the company folder).
struct DocumentFolder {
  std::string absolute;  // destination\Images\ .
  std::string stored;    // ..\DBF<nn>\Images\ .
};

// The stored path of the field, when it names a file, replaced by the path of its copy in the
// document folder (the old path kept in CIMAGENORI when the table has it). A path whose file is
// missing stays. False when a copy failed (reported and recorded).
bool CarryImage(xb::WorkArea& area, std::string_view field, std::string_view prefix,
                const DocumentFolder& folder) {
  const std::string path = FieldTrimmed(area, field);
  if (path.empty()) return true;
  (void)area.RLock(area.RecNo());
  FieldPut(area, "CIMAGENORI", FieldValue(area, field));
  bool done = true;
  if (xb::FileExists(path)) {
    const std::string copy = base::CFILE2RELPATHCONRUTAREL(path, prefix, folder.absolute);
    if (copy.empty()) {
      RecordSkipped(path, "la imagen no se ha podido copiar");
      done = false;
    } else {
      FieldPut(area, field, xb::Value(folder.stored + copy.substr(folder.absolute.size())));
    }
  }
  (void)area.Flush();
  (void)area.Unlock(area.RecNo());
  return done;
}

// The images of the view's tables: articles ("AR"), families, agents and payment methods ("TA"),
// and the image items (NTIPOITEM 4) of the print formats ("DO", the path in CLITERAL).
bool CarryImages(const std::string& destination, const DocumentFolder& folder) {
  struct Entry {
    std::string table;
    std::string alias;
  };
  std::vector<Entry> entries = {
      {"Articulo", ""}, {"Agentes", ""}, {"FPago", ""}, {"Familias", ""}, {"wlindoc", ""}};
  base::VIEWBEGIN();
  for (Entry& entry : entries) {
    base::VIEWADD(entry.table, entry.alias,
                  {.mode = "EXCLUSIVE", .folder = xb::WithTrailingSeparator(destination)});
  }
  const int view = base::NOPENVIEW();
  if (view == 0) {
    RecordSkipped(xb::PathJoin(destination, "Articulo.dbf"),
                  "las rutas de las imágenes no se han podido copiar");
    return false;
  }
  bool done = true;
  const auto walk = [&](const std::string& alias, std::string_view field, std::string_view prefix,
                        bool items) {
    xb::WorkArea& area = Opened(alias);
    for (area.GoTop(); !area.Eof(); area.Skip()) {
      if (!items || FieldNumber(area, "NTIPOITEM") == 4)
        done = CarryImage(area, field, prefix, folder) && done;
      LCAMBIAICO();
    }
  };
  walk(entries[0].alias, "CIMAGEN", "AR", false);
  walk(entries[3].alias, "CIMAGEN", "TA", false);
  walk(entries[1].alias, "CIMAGEN", "TA", false);
  walk(entries[2].alias, "CIMAGEN", "TA", false);
  walk(entries[4].alias, "CLITERAL", "DO", true);
  base::RESTOREVIEW(view);
  return done;
}

// The first row's text of the field in the table (read-only; the row `matches` accepts), trimmed;
// "" when none.
std::string SettingOf(const std::string& file, std::string_view alias, std::string_view field,
                      const std::function<bool(xb::WorkArea&)>& matches) {
  if (!OpenUnder(file, alias, false)) return {};
  xb::WorkArea& table = Opened(alias);
  std::string text;
  for (table.GoTop(); !table.Eof(); table.Skip()) {
    if (matches(table)) {
      text = FieldTrimmed(table, field);
      break;
    }
  }
  table.Close();
  return text;
}

}  // namespace

void PROCESOSRUTAS(const std::string& destination, const std::string& code, const RunFacts& run) {
  const base::CallFrame frame("PROCESOSRUTAS");
  xb::AreaGuard keep;
  std::string nn = code;
  for (char& c : nn) {
    if (c == ' ') c = '0';
  }
  const DocumentFolder folder{xb::WithTrailingSeparator(xb::PathJoin(destination, "Images")),
                              "..\\DBF" + nn + "\\Images\\"};
  if (!xb::FolderExists(folder.absolute) && !xb::MakeFolders(folder.absolute)) {
    RecordSkipped(folder.absolute, "no se ha podido crear la carpeta");
  } else {
    CarryImages(destination, folder);
  }
  const std::string bank = SettingOf(
      xb::PathJoin(xb::PathJoin(run.destination_root, "DBF"), "Config.dbf"), "Config", "RUTAAEB",
      [&](xb::WorkArea& row) { return FieldValue(row, "CCODIGO").TextOr() == code; });
  if (!bank.empty())
    base::SETCONFIGPATH("ruta.enlaceBancario", bank, base::ConfigPathMode::EmpresaClave, code);
  const std::string tesmir = SettingOf(xb::PathJoin(destination, "Claves.dbf"), "Claves",
                                       "CPATHFICHE", [](xb::WorkArea&) { return true; });
  if (!tesmir.empty())
    base::SETCONFIGPATH("ruta.Tesmir", tesmir, base::ConfigPathMode::EmpresaClave, code);
}

}  // namespace migration
