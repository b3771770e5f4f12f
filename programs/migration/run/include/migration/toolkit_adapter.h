// The run's only calls into the conversion toolkit, in one place: index creation, the printer
// definitions and the origin's text code page. Until the toolkit's own functions are linked
// here these use the application base directly (see toolkit_adapter.cpp).
#pragma once

#include <string>

namespace migration::toolkit_adapter {

// INDEXDATA: creates the tag on the key in the current work area's structural index, over every
// record; true when it was created.
bool IndexData(const std::string& tag, const std::string& key, bool unique = false);

// ACTUALIZAPRINTER: the origin's printer-definition table `name` (in origin\Dbf) brought into
// destination\Dbf: re-created with the printer structure and refilled (recreate), or copied
// unchanged. False when it could not be done.
bool ActualizaPrinter(const std::string& name, bool recreate);

// Whether the origin keeps its texts in the OEM code page: levels 4 to 7, and level 9 without a
// configuration table.
bool OriginTextsAreOem();

}  // namespace migration::toolkit_adapter
