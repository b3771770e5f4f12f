// The access-incident report of the users window: the incidents chosen by order, kind, user and
// date range copied into the window's temporary table, and the page layout that the product's
// listing engine (SELLISTAR, called by name with LSTINCACCESO as its page-layout callback) prints.
#pragma once

#include <string>

#include "xbase/date.h"
#include "xbase/registry_fwd.h"

namespace xb {
class WorkArea;
}

namespace users {

struct IncidentReportArgs {
  int order = 1;  // 1 by date, 2 by user
  int kind = 1;   // 1 all, 2 accesses (FLAG 1), 3 failures (FLAG 2), 4 cancels (FLAG 3)
  std::string from_user, to_user;
  xb::Date from_date, to_date;
};

// The subtitle: "De usuario " ... ". Ordenado por " "Fecha" or "Usuario".
std::string IncidentReportSubtitle(const IncidentReportArgs& args);

// Empties `report` and copies into it every incident of `log` in the ranges and of the kind, in
// the order asked (soft-seeking the start). The number of rows copied.
int FillIncidentReport(xb::WorkArea& log, xb::WorkArea& report, const IncidentReportArgs& args);

// The heading lines and a detail line of the report (154 characters, compressed print): Fecha,
// Hora, Usuario, Incidencia, Nombre de Máquina, Usuario de Windows, Empresa.
std::string IncidentHeading();
std::string IncidentRule();
std::string IncidentLine(xb::WorkArea& report);

// DOREPORTINCACCESO: fills the report table and hands it to SELLISTAR (by name, when the program
// has it) with the title "Informe de Incidencias de Acceso", the subtitle and "LSTINCACCESO".
// False when the listing engine is not there.
bool DOREPORTINCACCESO(xb::WorkArea& log, xb::WorkArea& report, const IncidentReportArgs& args);

// Registers LSTINCACCESO (event, row, page): events 1 and 4 the headings (1 after IMPCAB and
// COMPRESSED), 2 and 5 the detail line (LINEALISTADO with the line colour), 17 back to the
// first record of the report table last filled.
void RegisterIncidentReportFunctions(xb::FunctionRegistry& registry);

}  // namespace users
