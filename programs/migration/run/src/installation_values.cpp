#include "migration/installation_values.h"

#include <string>

#include "base/table_access.h"
#include "migration/field_types.h"
#include "migration/file_steps.h"
#include "migration/installation_paths.h"
#include "migration/migration_state.h"
#include "migration/opened_table.h"
#include "migration/origin_tables.h"
#include "migration/origin_values.h"
#include "migration/printer_definitions.h"
#include "migration/run_tables.h"
#include "xbase/area_guard.h"
#include "xbase/dbf_table.h"
#include "xbase/file_services.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

// A table opened for reading only, shared, in a new work area; no table when it did not open.
OpenedTable OpenForReading(const std::string& file, const char* alias) {
  if (!base::_DBUSEAREA(true, file, alias, /*shared=*/true, /*read_only=*/true)) return {};
  return OpenedTable(xb::Areas().Current());
}

// Why a value of the origin's table does not reach the destination's of the same name exactly;
// "" when every one does (or either table is not there to read). `deleted` also checks the
// records marked deleted (a fill that carries them).
std::string ValueFault(const std::string& origin_file, const std::string& destination_file,
                       bool deleted) {
  const xb::AreaGuard selected;
  const OpenedTable origin = OpenForReading(origin_file, "VALORANT");
  const OpenedTable destination = OpenForReading(destination_file, "VALORDEST");
  if (!origin || !destination) return {};
  try {
    const FieldTypeStop stop;
    const std::vector<OriginRead> reads = ExactReads(*origin, *destination);
    const uint32_t count = origin->RecCount();
    for (uint32_t recno = 1; recno <= count; ++recno) {
      origin->GoTo(recno);
      if (origin->Deleted() && !deleted) continue;
      for (const OriginRead& read : reads) {
        if (read.converted) {
          (void)ExactValue(*origin, *destination, read);
        } else {
          CheckValue(*origin, *destination, read);
        }
      }
    }
  } catch (const FieldOfOtherType& fault) {
    return OtherTypeCause(origin.get(), *destination, fault);
  }
  return {};
}

// Why a printer definition (GESPRN*) does not reach the table the run re-creates it as exactly;
// checked against an empty table of that structure made in the temporary folder.
std::string PrinterFault(const std::string& origin_file) {
  std::string model;
  if (!xb::CreateTempFile(xb::TempFolder(), "prn", ".dbf", &model).ok()) return {};
  std::string why;
  if (xb::DbfTable::Create(model, PrinterDefinitionStructure())) {
    why = ValueFault(origin_file, model, true);
  }
  (void)xb::EraseFile(model);
  return why;
}

// The printer definitions, which every company's step re-creates from the origin's DBF folder:
// checked once, before anything changes.
bool PrintersExact(const std::string& origin) {
  for (const std::string& printer : FileNames(origin + "GESPRN*.DBF")) {
    if (const std::string why = PrinterFault(origin + printer); !why.empty()) {
      return RefuseRun("La tabla " + origin + printer +
                       " de la instalación origen no se puede actualizar: " + why + ".");
    }
  }
  return true;
}

}  // namespace

bool InstallationValuesExact() {
  const MigrationState& state = State();
  const std::string origin = FolderBelow(state.origin_root, "DBF");
  if (!PrintersExact(origin)) return false;
  if (state.origin_level != 9) return true;
  const std::string destination = FolderBelow(state.destination_root, "DBF");
  // The users, groups and configuration are carried over only from an origin with Config.
  const bool carried_over = FolderHolds(origin, "Config.dbf");
  const struct {
    const char* table;
    bool read;
    bool deleted;       // its fill carries the records marked deleted too
    const char* words;  // how the box names it
  } tables[] = {{"Empresa", true, false, "La lista de empresas "},
                {"Usuarios", carried_over, false, "La tabla "},
                {"GrpUser", carried_over, false, "La tabla "},
                {"Config", carried_over, true, "La tabla "}};
  for (const auto& t : tables) {
    const std::string name = std::string(t.table) + ".dbf";
    if (!t.read || !FolderHolds(origin, name) || !FolderHolds(destination, name)) continue;
    if (const std::string why = ValueFault(origin + name, destination + name, t.deleted);
        !why.empty()) {
      return RefuseRun(t.words + origin + name +
                       " de la instalación origen no se puede actualizar: " + why + ".");
    }
  }
  return true;
}

}  // namespace migration
