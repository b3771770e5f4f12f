#include "migration/origin_checks.h"

#include <optional>
#include <string>

#include "migration/installation_paths.h"
#include "migration/migration_state.h"
#include "migration/opened_table.h"
#include "migration/origin_grading.h"
#include "migration/origin_tables.h"
#include "migration/run_tables.h"
#include "xbase/area_guard.h"
#include "xbase/file_handle.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"
#include "xbase/table_check.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

// What keeps the run from reading the origin's table whole, in the user's words after the table's
// name ("" when nothing does).
std::string Unreadable(const std::string& file) {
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

// The first code of the company list longer than a company code's two characters (the list's
// field widened), "" when every code fits: cut to two, it would name another company.
std::string CodeTooLong(const std::string& list) {
  constexpr size_t kCodeWidth = 2;
  const xb::AreaGuard selected;
  const OpenedTable opened = OriginTable(list, "EmpAnt");
  if (!opened) return {};  // said by the opening; the list is read again where it is copied
  xb::WorkArea& companies = *opened;
  const int field = companies.FieldPos("CODEMP");
  if (field <= 0 || companies.FieldLen(field) <= static_cast<int>(kCodeWidth)) return {};
  for (companies.GoTop(); !companies.Eof(); companies.Skip()) {
    if (companies.Deleted()) continue;
    const std::string code = xb::RTrim(companies.FieldGet(field).TextOr());
    if (code.size() > kCodeWidth) return code;
  }
  return {};
}

}  // namespace

bool OriginReadable() {
  const MigrationState& state = State();
  if (state.origin_level != 9) return true;
  if (!VersionReadable(state.origin_root)) return false;
  const std::string list = xb::PathJoin(state.origin_root, "DBF\\Empresa.dbf");
  if (const std::string why = Unreadable(list); !why.empty()) {
    return RefuseRun("La lista de empresas " + list + " de la instalación origen " + why);
  }
  if (const std::string code = CodeTooLong(list); !code.empty()) {
    return RefuseRun("La lista de empresas " + list +
                     " de la instalación origen está dañada: el código de empresa \"" + code +
                     "\" tiene más de dos caracteres.");
  }
  return true;
}

}  // namespace migration
