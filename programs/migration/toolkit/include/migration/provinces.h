// The province code of a province name.
#pragma once

#include <string>
#include <string_view>

namespace migration {

// CGETPROV: the CCODPROV of the first "Provincias" record (natural order) whose CNOMPROV,
// trimmed and upper-cased, equals the name trimmed and upper-cased; "0028" when none (or when
// the table is not open). The table's position is kept.
std::string CGETPROV(std::string_view name);

}  // namespace migration
