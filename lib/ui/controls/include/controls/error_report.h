// The report a user sees when the program meets an error it cannot go on from: a small window
// that says the program must close, shows the error, lets the user look at the whole Error.log
// and send it by mail through the maker's mail component. Installed behind the base's report
// link at start-up, so that the error handler shows it after writing the log.
#pragma once

#include <string>
#include <vector>

#include "xbase/error.h"

namespace controls {

// INFOERRNEW: the report window; returns when the user has sent the log or closed the window
// ("Operación cancelada" then).
void INFOERRNEW(const xb::Error& error, const std::vector<std::string>& call_lines);
// MOSTRARULTIMOERROR: the last log ("error.log" of the program's folder, its first 15000
// characters, trimmed) in a read-only memo with the button "Cerrar".
void MOSTRARULTIMOERROR();
// The report's title: the program's file name, first letter upper case, the rest lower case.
std::string ErrorReportTitle();

// Installs INFOERRNEW behind the base's error-report link.
void InstallErrorReport();

}  // namespace controls
