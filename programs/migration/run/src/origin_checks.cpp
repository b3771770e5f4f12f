#include "migration/origin_checks.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "migration/installation_paths.h"
#include "migration/migration_state.h"
#include "migration/opened_table.h"
#include "migration/origin_grading.h"
#include "migration/origin_profile.h"
#include "migration/origin_tables.h"
#include "migration/run_tables.h"
#include "migration/text_helpers.h"
#include "xbase/area_guard.h"
#include "xbase/file_handle.h"
#include "xbase/file_path.h"
#include "xbase/collation.h"
#include "xbase/file_services.h"
#include "xbase/table_check.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

// What keeps the run from reading the origin's table whole, in the user's words after the table's
// name ("" when nothing does).
std::string Unreadable(const std::string& file) {
  if (xb::FolderExists(file)) return "no es una tabla: en su lugar hay una carpeta con su nombre.";
  if (!xb::FileExists(file)) return "no se encuentra.";
  {
    xb::FileHandle probe;
    const int code =
        probe.Open(file, {.access = xb::FileAccess::kRead, .share = xb::FileShare::kDenyAll})
            .code();
    if (code == xb::kOsSharingViolation || code == xb::kOsLockViolation) {
      return "está abierta en otro programa.\n\rCierre los programas de la instalación origen y "
             "repita el proceso.";
    }
  }
  if (const xb::TableCheck check = xb::CheckTableFiles(file); !check.sound()) {
    return "está dañada: " + TableDamage(check) + ".";
  }
  return {};
}

// The version table: the first there is, readable, with a version in its first record.
bool VersionReadable(const std::string& root) {
  const std::string cannot = "No se puede leer la versión de la instalación origen: ";
  const std::string table = FirstVersionTable(root);
  if (table.empty()) {
    return RefuseRun(cannot + "no se encuentra su tabla de versión en " + FolderBelow(root, "DBF") +
                     ".");
  }
  const std::string file = VersionTableFile(root, table);
  if (const std::string why = Unreadable(file); !why.empty()) {
    return RefuseRun(cannot + "su tabla de versión " + file + " " + why);
  }
  const std::optional<std::string> version = ReadOriginVersion(root, table);
  if (!version || xb::AllTrim(*version).empty()) {
    return RefuseRun(cannot + "su tabla de versión " + file + " no indica ninguna versión.");
  }
  return true;
}

// What is wrong with the codes of the company list ("" when nothing): a live company whose code
// is blank (its folder would be the installation's own, and Tamblor drops such a company from
// the list), or one longer than a company code's two characters (the list's field widened: cut
// to two, it would name another company).
std::string CompanyCodeFault(const std::string& list) {
  constexpr size_t kCodeWidth = 2;
  const xb::AreaGuard selected;
  const OpenedTable opened = OriginTable(list, "EmpAnt");
  if (!opened) return {};  // said by the opening; the list is read again where it is copied
  xb::WorkArea& companies = *opened;
  const int field = companies.FieldPos("CODEMP");
  if (field <= 0) return {};
  for (companies.GoTop(); !companies.Eof(); companies.Skip()) {
    if (companies.Deleted()) continue;
    const std::string code = xb::AllTrim(companies.FieldGet(field).TextOr());
    if (code.empty()) {
      return "la empresa del registro " + std::to_string(companies.RecNo()) +
             " tiene el código en blanco";
    }
    if (code.size() > kCodeWidth) {
      return "el código de empresa " + QuotedValue(code) + " tiene más de dos caracteres";
    }
  }
  return {};
}

// The entries of the origin's DBF folder, files and folders, by their capitals.
std::map<std::string, xb::DirEntry> EntriesByCapitals(const std::string& dbf) {
  std::vector<xb::DirEntry> entries;
  std::map<std::string, xb::DirEntry> found;
  if (!xb::ListDirectory(dbf, &entries, {.files = true, .folders = true}).ok()) return found;
  for (xb::DirEntry& entry : entries) found.emplace(xb::Upper(entry.name), std::move(entry));
  return found;
}

// Every one of the tables that the DBF folder holds (or holds a folder in the place of) can be
// read whole.
bool TablesReadable(const std::vector<std::string>& tables, const std::string& dbf,
                    const std::map<std::string, xb::DirEntry>& entries) {
  for (const std::string& table : tables) {
    const auto found = entries.find(xb::Upper(table + ".dbf"));
    if (found == entries.end()) continue;
    const std::string file = dbf + found->second.name;
    if (const std::string why = Unreadable(file); !why.empty()) {
      return RefuseRun("La tabla " + file + " de la instalación origen " + why);
    }
  }
  return true;
}

bool RefuseMissing(const std::string& dbf, const std::string& table, const std::string& evidence) {
  return RefuseRun("Falta la tabla " + dbf + table + " de la instalación origen: " + evidence +
                   ".");
}

// The menu table of the origin's edition, named after its version table.
std::string EditionMenuTable(const std::string& root) {
  static const std::map<std::string, std::string> menus = {
      {"VERSIONP.DBF", "MenuWinP.dbf"}, {"VERTPVP.DBF", "MenuTpvP.dbf"},
      {"VERSIONE.DBF", "MenuWinE.dbf"}, {"VERTPVE.DBF", "MenuTpvE.dbf"},
      {"VERSIONB.DBF", "MenuWinB.dbf"}, {"VERSION.DBF", "MenuWin.dbf"}};
  const std::string version = FirstVersionTable(root);
  const auto found = menus.find(xb::Upper(version.substr(version.find_last_of('\\') + 1)));
  return found == menus.end() ? "MenuWin.dbf" : found->second;
}

// The menu tables an origin may hold.
const std::vector<std::string>& MenuTables() {
  static const std::vector<std::string> tables = {"MenuWin",  "MenuWinP", "MenuWinE", "MenuWinB",
                                                  "MenuTpvP", "MenuTpvE", "Menu"};
  return tables;
}

// A table missing where the origin's own evidence says its version has it: Config.dbf where a
// table that only installations with one have is there (the profile counts those only with
// it); mtrtraza.dbf from 2006 on (without it the profile takes the origin for a 2005 one, whose
// data the 2005 patch rewrites). Every other table follows the rule by presence.
bool ExpectedTablesThere(const std::string& root, const std::string& dbf,
                         const std::map<std::string, xb::DirEntry>& entries) {
  const auto holds = [&entries](const std::string& table) {
    return entries.contains(xb::Upper(table));
  };
  if (!holds("Config.dbf")) {
    for (const char* needs_config : {"MtrCa.dbf", "Grp_Comp.dbf", "ConfTac.dbf", "Inven.dbf"}) {
      if (holds(needs_config)) {
        return RefuseMissing(
            dbf, "Config.dbf",
            std::string("la tienen todas las instalaciones que, como esta, tienen ") +
                needs_config);
      }
    }
  }
  const std::optional<std::string> version = ReadOriginVersion(root, FirstVersionTable(root));
  if (!holds("mtrtraza.dbf") && VersionFrom(version, "2006")) {
    return RefuseMissing(
        dbf, "mtrtraza.dbf",
        "la tienen todas las instalaciones desde 2006, y esta es de " + xb::Left(*version, 4));
  }
  return true;
}

// A Windows-generation origin without a menu table whose companies keep folders of their own
// lost its menu table: only the installations with one keep their companies so.
bool MenuTableNotLost(const std::string& root) {
  const std::string dbf = FolderBelow(root, "DBF");
  if (!TablesReadable(MenuTables(), dbf, EntriesByCapitals(dbf))) return false;
  const std::vector<std::string> companies = OriginCompanyFolders(root);
  if (companies.empty()) return true;
  return RefuseMissing(dbf, EditionMenuTable(root),
                       "la tienen todas las instalaciones cuyas empresas tienen carpeta propia, "
                       "como " +
                           companies.front() + " en esta");
}

}  // namespace

const std::vector<std::string>& OriginInstallationTables() {
  static const std::vector<std::string> tables = [] {
    std::vector<std::string> all = MenuTables();
    all.insert(all.end(),
               {"Config",   "MtrCa",    "Grp_Comp", "ConfTac", "Inven",   "Hist_Alm", "Fonts",
                "mtrtraza", "Portales", "NacIso",   "TClaves", "FacProT", "TempDia",  "Claves",
                "MtrRecia", "FacCliT",  "Agenda",   "FmtAge1", "FmtAge2", "FmtAge3",  "PlannWin",
                "ConcPlan", "Naciones", "Bancos",   "Cajas",   "Cajon",   "Bascula",  "Tickets",
                "Visor",    "ModCajas", "Terminal", "Avisos",  "IncAcc",  "WItemDoc", "Usuarios",
                "GrpUser",  "Listados"});
    return all;
  }();
  return tables;
}

bool OriginReadable() {
  const MigrationState& state = State();
  if (state.origin_level == 7) return MenuTableNotLost(state.origin_root);
  if (state.origin_level != 9) return true;
  if (!VersionReadable(state.origin_root)) return false;
  const std::string list = xb::PathJoin(state.origin_root, "DBF\\Empresa.dbf");
  if (const std::string why = Unreadable(list); !why.empty()) {
    return RefuseRun("La lista de empresas " + list + " de la instalación origen " + why);
  }
  if (const std::string why = CompanyCodeFault(list); !why.empty()) {
    return RefuseRun("La lista de empresas " + list +
                     " de la instalación origen está dañada: " + why + ".");
  }
  const std::string dbf = FolderBelow(state.origin_root, "DBF");
  const std::map<std::string, xb::DirEntry> entries = EntriesByCapitals(dbf);
  return TablesReadable(OriginInstallationTables(), dbf, entries) &&
         ExpectedTablesThere(state.origin_root, dbf, entries);
}

}  // namespace migration
