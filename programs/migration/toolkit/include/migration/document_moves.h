// Whether an article has moved in the company's purchase and production documents.
#pragma once

#include <string_view>

namespace migration {

// LMOVIMENDOCUMENTOS: true when the reference is found in order 2 of the company folder's
// AlbProL, FacProL or CabProd, each opened exclusively (2 seconds) and closed again. A table
// that does not open has been reported and is recorded as a skipped step.
bool LMOVIMENDOCUMENTOS(std::string_view reference, std::string_view company_folder);

}  // namespace migration
