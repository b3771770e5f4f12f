// Until the conversion toolkit's INDEXDATA and ACTUALIZAPRINTER are linked into the run, the
// index comes from the base's CREAINDICE2 and a printer definition is copied unchanged (the
// re-creation with the printer structure is the toolkit's). Swap the bodies for the toolkit's
// calls (migration/index_data.h, migration/printer_definitions.h) when it lands.
#include "migration/toolkit_adapter.h"

#include "base/index_creation.h"
#include "migration/migration_state.h"
#include "migration/run_services.h"

namespace migration::toolkit_adapter {

bool IndexData(const std::string& tag, const std::string& key, bool unique) {
  return base::CREAINDICE2("", key, tag, {.unique = unique});
}

bool ActualizaPrinter(const std::string& name, bool /*recreate*/) {
  const MigrationState& state = State();
  return Services().Copy(state.origin_root + "\\Dbf\\" + name,
                             state.destination_root + "\\Dbf\\" + name);
}

bool OriginTextsAreOem() {
  const MigrationState& state = State();
  if (state.origin_level >= 4 && state.origin_level <= 7) return true;
  return state.origin_level == 9 && !state.profile.lConConfig;
}

}  // namespace migration::toolkit_adapter
