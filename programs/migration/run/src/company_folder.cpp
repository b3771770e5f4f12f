/*
 * Builds the destination folder of one company. COPIAEMP moves any existing folder out of the way,
 * fills the new one with the table templates of the destination's DBF folder and the pictures of
 * the origin's company folder, then erases the tables that don't belong in it. CompanyFolderName
 * gives the same folder name for both installations, and the exclusion list serves both to filter
 * the copy and to clear the folder afterwards. The printer definitions found in the origin's Dbf
 * folder are handled last, again for each company.
 */
#include "migration/company_folder.h"

#include <map>

#include "base/call_frames.h"
#include "migration/file_steps.h"
#include "migration/installation_paths.h"
#include "migration/migration_state.h"
#include "migration/progress.h"
#include "migration/run_services.h"
#include "migration/run_tables.h"
#include "migration/printer_definitions.h"
#include "xbase/collation.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// Makes the folder; while it exists, the existing one is renamed with one more "_" in front.
bool MakeCompanyFolder(const std::string& root, const std::string& name) {
  const std::string folder = xb::PathJoin(root, name);
  std::string aside = "_" + name;
  // With DBF01 and _DBF01 both present, pass 1 finds the aside name taken, pass 2 renames DBF01 to
  // __DBF01 and pass 3 makes the new folder.
  for (int tries = 0; tries < 100; ++tries) {
    if (xb::MakeFolder(folder).ok()) return true;
    // No folder there means that creation failed for some other reason, which renaming can't cure.
    if (!xb::FolderExists(folder)) return false;
    const std::string aside_path = xb::PathJoin(root, aside);
    // The result of the move can be ignored: if it failed, the next pass finds the folder still
    // there and tries a longer name.
    if (!xb::FileExists(aside_path) && !xb::FolderExists(aside_path)) {
      (void)Services().Move(folder, aside_path);
    }
    aside = "_" + aside;
  }
  return false;
}

// Only the argument is put in capitals, so the names in ExcludedTables must be written in capitals
// to match.
bool Excluded(const std::string& table) {
  const std::string upper = xb::Upper(table);
  for (const std::string& name : ExcludedTables()) {
    if (name == upper) return true;
  }
  return false;
}

// The folder must end with its separator, because pattern and names are simply appended. The names
// are listed in full before the first erasure.
void EraseMatching(const std::string& folder, const std::string& pattern) {
  for (const std::string& name : FileNames(folder + pattern)) BORRAFICH(folder + name);
}

}  // namespace

// A code of " 1" gives "DBF01" and "1 " gives "DBF10". The company loop takes the number back by
// dropping the first three characters, so the prefix must keep that length.
std::string CompanyFolderName(std::string_view code) {
  std::string name = "DBF" + std::string(code);
  for (char& c : name) {
    if (c == ' ') c = '0';
  }
  return name;
}

// Each name needs a three-letter extension: COPIAEMP cuts four characters to find the memo file. A
// repeated name does no harm, as it is counted and stepped alike.
const std::vector<std::string>& ExcludedTables() {
  static const std::vector<std::string> names{
      "USUARIOS.DBF", "EMPRESA.DBF",  "PROTECTO.DBF", "COLORES.DBF",  "PALETA.DBF",
      "AGENDA.DBF",   "CALENDAR.DBF", "PLANNING.DBF", "PRINTERS.DBF", "VERSIONP.DBF",
      "VERSIONE.DBF", "BANDERA.DBF",  "BOTONES2.DBF", "PLANNWIN.DBF", "CMPCAB.DBF",
      "BOTONES1.DBF", "WITEMDOC.DBF", "FMTAGE1.DBF",  "FMTAGE2.DBF",  "FMTAGE3.DBF",
      "FONTS.DBF",    "MENUWINE.DBF", "MENUWINP.DBF", "CONCPLAN.DBF", "COLORW.DBF",
      "CONCPLAN.DBF", "NACIONES.DBF", "BANCOS.DBF",   "CAJAS.DBF",    "MODCAJAS.DBF",
      "BASCULA.DBF",  "CAJON.DBF",    "TICKETS.DBF",  "VISOR.DBF",    "MTRBCO2.DBF",
      "VERTPVE.DBF",  "VERTPVP.DBF",  "MENUTPVP.DBF", "MENUTPVE.DBF", "CONFIG.DBF",
      "FAMDEF.DBF",   "PROPDEF.DBF",  "PROPDDEF.DBF", "SECTOR.DBF",   "TIENDA.DBF",
      "GRPUSER.DBF",  "MTRALM.DBF",   "MTRATP.DBF",   "MTRBANCO.DBF", "MTRCOSTE.DBF",
      "MTREMPL.DBF",  "MTREST1.DBF",  "MTREST2.DBF",  "MTREST3.DBF",  "MTREST4.DBF",
      "MTREST5.DBF",  "MTREST6.DBF",  "MTREST7.DBF",  "MTREST8.DBF",  "MTRORDP.DBF",
      "MTRGRAF.DBF",  "MTRLIQ.DBF",   "MTRLST1.DBF",  "MTROBRA.DBF",  "MTRPEDPR.DBF",
      "MTRPREC.DBF",  "MTRQUERY.DBF", "MTRRAT.DBF",   "MTRRECIA.DBF", "MTRRENT.DBF",
      "MTRSTOCK.DBF", "MTRSTK.DBF",   "LISTADOS.DBF", "MTRCA.DBF",    "MTRCF.DBF",
      "MTRCP.DBF",    "MTRDF.DBF",    "MTREA.DBF",    "MTRLA.DBF",    "MTRLF.DBF",
      "MTRLP.DBF",    "MTROF.DBF",    "MTROLF.DBF",   "MTROP.DBF",    "TERMINAL.DBF",
      "AVISOS.DBF",   "VERSIONB.DBF", "MENUWINB.DBF", "MTRTRAZA.DBF", "NACISO.DBF",
      "MENU.DBF",     "VERSION.DBF"};
  return names;
}

bool COPIAEMP(const std::string& code) {
  const base::CallFrame frame("COPIAEMP");
  const MigrationState& state = State();
  const std::string name = CompanyFolderName(code);
  const std::string templates = FolderBelow(state.destination_root, "DBF");
  const std::string folder = FolderBelow(state.destination_root, name);
  const std::string origin = FolderBelow(state.origin_root, name);

  if (!MakeCompanyFolder(state.destination_root, name)) {
    SkipStep(name, "no se ha podido crear la carpeta de la empresa");
    return true;
  }
  (void)xb::MakeFolder(folder + "BMP");
  (void)xb::MakeFolder(folder + "F64");

  const std::vector<std::string> tables = FileNames(templates + "*.dbf");
  const std::vector<std::string> bmp = FileNames(origin + "BMP\\*.*");
  const std::vector<std::string> f64 = FileNames(origin + "F64\\*.*");
  // Each item listed here must call step() once, skipped or not. The extra 100 keeps the bar short
  // of its end when this function returns; MigrateCompany closes it with EndTables.
  const double total =
      static_cast<double>(tables.size() + bmp.size() + f64.size() + ExcludedTables().size()) + 100;
  double done = 0;
  const auto step = [&] {
    ++done;
    Progress().SetTables(done, total, {});
    LCAMBIAICO();
  };
  Progress().SetTables(0, total, {});

  for (const std::string& table : tables) {
    // An installation-wide table would be erased again at once (and the company list is open).
    if (Excluded(table)) {
      step();
      continue;
    }
    // With its memo file, as one set (whenever the run stops, the table is there with its memo
    // file or not at all); its .cdx stays behind: the tags are re-created.
    CopyTableSet(templates + table, folder + table);
    step();
  }
  for (const std::string& file : bmp) {
    COPIAFICH(origin + "BMP\\" + file, folder + "BMP\\" + file);
    step();
  }
  for (const std::string& file : f64) {
    COPIAFICH(origin + "F64\\" + file, folder + "F64\\" + file);
    step();
  }
  // The folder listed once for every excluded name.
  std::map<std::string, std::string> present = FileNamesByCapitals(folder);
  for (const std::string& excluded : ExcludedTables()) {
    const std::string file = folder + excluded;
    // The memo is looked for only when its table was present: CONFIG.DBF leads to CONFIG.FPT.
    if (present.erase(xb::Upper(excluded)) > 0) {
      BORRAFICH(file);
      const std::string memo = excluded.substr(0, excluded.size() - 4) + ".FPT";
      if (present.erase(xb::Upper(memo)) > 0) BORRAFICH(folder + memo);
    }
    step();
  }
  // These tables aren't in the exclusion list, so the template copy may have brought them in; they
  // can only be erased after it.
  EraseMatching(folder, "CNFBRW*.DBF");
  EraseMatching(folder, "CNFLBX*.DBF");
  // The installation's configuration-path store, which this run fills company by company: a
  // copy would hold whatever the earlier companies or runs had written (nothing reads it there).
  EraseMatching(folder, "CNFPATHS.DBF");

  const std::string origin_dbf = FolderBelow(state.origin_root, "Dbf");
  for (const std::string& printer : FileNames(origin_dbf + "GESPRN*.DBF")) {
    ACTUALIZAPRINTER(printer, true);  // a failure is reported and recorded there
  }
  for (const std::string& printer : FileNames(origin_dbf + "GESVEN*")) {
    ACTUALIZAPRINTER(printer, false);
  }
  EraseMatching(folder, "MAPA*.DBF");
  return true;
}

}  // namespace migration
