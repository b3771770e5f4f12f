// Texts of the programs' boxes that the end-to-end runs expect and that no header of the run
// offers: Tamblor's closing message and the opening of the notice of clamped document totals.
#pragma once

namespace end_to_end {

inline constexpr const char* kCompleted = "Actualización Completada";
inline constexpr const char* kClampNotice = "Documentos con totales que no caben en su campo";

}  // namespace end_to_end
