// The migration marker of the version table: whether the installation has been migrated and
// whether the offer to migrate has been shown. The table is looked for as "..\EMP\VERSION.DBF",
// then "..\DBF\VERSION.DBF" (relative to the current folder), else in ".\EMP\"; each function
// opens it exclusively (2 seconds of retries, alias "Version"), reads the first record and closes.
#pragma once

#include "xbase/registry_fwd.h"

namespace base {

bool LACTUALIZADO();       // CPATHACT not empty; false when the table cannot be opened
bool LMSGACTUALIZACION();  // LMSGACT; false when the table cannot be opened
void MARCARMENSAJE();      // sets LMSGACT when the table has it

// ARRANQUE's offer: when not migrated and not offered before, marks the offer and asks; on yes
// starts the update (LANZAACTUALIZACION, called by name).
void OfferMigration();

void RegisterMigrationMarkerFunctions(xb::FunctionRegistry& registry);

}  // namespace base
