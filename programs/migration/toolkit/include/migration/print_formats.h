// Upkeep of the document print formats (WCabDoc headers, WLinDoc items) against the delivered
// item catalogue (WItemDoc).
#pragma once

#include <string_view>

#include "migration/run_facts.h"

namespace migration {

// ACTUALIZARESTEFORMATO: true when the origin (`profile`) is older than 2006, the format key is
// one of the six formats new that year ("13TKC", "14VLC", "13TAC", "13TFC", " 5FRC", "15FRP")
// and the alias (in the order of the format key, cTipo + cCodigo) holds no record of that key.
bool ACTUALIZARESTEFORMATO(std::string_view format_key, std::string_view alias,
                           const OriginProfile& profile);

// ACTDOCUMEN: when both aliases (in their order by NCLAVE) hold the key, every record of the
// first alias with that NCLAVE takes CFICHERO, CCAMPO and CMASCARA of the template alias's first
// record of the key.
void ACTDOCUMEN(int key, std::string_view alias, std::string_view template_alias);

// ACTDOCUMEN2012: for the records of the key in the alias (in NCLAVE order): when the template's
// record of the key is a body item (LCUERPO) of key 1, the record becomes NCLAVE 999 with CCAMPO
// "" and CCONDICION "lAgrupa", and the walk ends (the record has left the key); otherwise each
// takes the template's CCONDICION.
void ACTDOCUMEN2012(int key, std::string_view alias, std::string_view template_alias);

}  // namespace migration
