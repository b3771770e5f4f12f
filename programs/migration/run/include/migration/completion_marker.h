// The completion marker destination\Exe\Correcto.txt, which the product trusts as a finished
// migration. A run with an origin erases the marker of an earlier run before it changes anything
// in the destination, and writes its own as its very last act (after the report restore, the
// company list and the version record), only when no step was skipped: a run stopped anywhere
// leaves no marker, neither its own nor an old one.
#pragma once

#include <string>

namespace migration {

// Shown (MSGSTOP, "Atención") when the marker of an earlier run cannot be erased; the run
// does not go on.
inline constexpr const char* kMarkerNotRemoved =
    "No se ha podido borrar la marca de actualización completada de una actualización "
    "anterior (Exe\\Correcto.txt).\n\rCompruebe que el archivo no está abierto ni protegido "
    "contra escritura y repita el proceso.\n\r\n\rProceso cancelado";

// destination\Exe\Correcto.txt
std::string CompletionMarkerPath();

// Erases the marker of an earlier run; true when none remains.
bool RemoveEarlierMarker();

// The success marker (empty); true when written.
bool WriteSuccessMarker();

// The run's last acts once the reports are restored, each a step of the run: the company list
// written whole (records, header and index; it stays open for the dialog), the version record, and,
// when no step was skipped, the marker (a marker that cannot be written is a skipped step).
void FinishRun();

}  // namespace migration
