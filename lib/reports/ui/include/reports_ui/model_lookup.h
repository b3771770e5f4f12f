// The look-up of page-header models in the report dialog's header field.
#pragma once

#include <string>
#include <string_view>

namespace controls {
class TSay;
}
namespace window {
class TGet;
}

namespace reports_ui {

// UFIND: " Localización de modelo de cabecera" (resource 20008) over the CabeH alias: a search
// field, a radio "Código"/"Descripción" that switches the order (tag 1, 3 characters; tag 2, 100
// characters) and the search label, and the list of models. Typing seeks the typed prefix
// (upper-cased) and refuses a character that finds nothing. Enter, a double click or accept
// answer the code of the row under the list; cancel answers three blanks. The alias's order is
// put back.
std::string UFIND(std::string_view cabeh_alias);

// UFINDCABEZA: the key handler of the header field. On "+" (43) the CabeH alias is positioned on
// the typed code (else at the top) and UFIND opens; a chosen code goes into the field and the
// label shows its description (cancel leaves the field as it was). Answers false for "+" (the key
// is consumed), true for any other key.
bool UFINDCABEZA(int key, window::TGet* edit, controls::TSay* label, std::string_view cabeh_alias);

}  // namespace reports_ui
