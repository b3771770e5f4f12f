// DICTREINDEX: the index files of the 22 indexed dictionary tables of a folder, built anew.
#pragma once

#include <string_view>

#include "xbase/registry_fwd.h"

namespace reports {

// The message shown when a table could not be indexed (title " Atención").
inline constexpr std::string_view kReindexFailedText =
    "Se ha producido algún error durante la generación de índices. Compruebe que ningún usuario "
    "está ejecutando el Generador de informes.";

// Whether one of the 22 index files of the folder ("" the current folder) is missing.
bool DictionaryIndexMissing(std::string_view folder);

// Unless forced, does nothing while every index file is there. Otherwise, table by table in
// file-list order: erases the index file, opens the table exclusively (LNETUSE), packs it (rows
// marked deleted go for good), creates its tags in list order, each with FOR ".NOT. DELETED()",
// and closes it. The first table that cannot be opened ends the loop, and the message above
// says so. Progress goes to the installed DictionaryProgress (20 steps, one per table). The
// caller's work area stays selected. True when every table was indexed (or nothing was needed).
bool DICTREINDEX(std::string_view folder = "", bool force = false);

void RegisterDictionaryReindexFunctions(xb::FunctionRegistry& registry);

}  // namespace reports
