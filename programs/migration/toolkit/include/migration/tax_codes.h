// The class of a tax code by its country prefix.
#pragma once

#include <string_view>

namespace migration {

// NCLAVEIDEN: 2 when the tax code (trimmed, upper-cased) begins with the prefix of another
// member state of the European Union ("DE", "AT", ... "SK"), else 1.
int NCLAVEIDEN(std::string_view tax_code);

}  // namespace migration
