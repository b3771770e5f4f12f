// REPORTINCACCESO: the access-incident report's dialog (20090) of the users window, over its view
// (the users table, the incident log and the temporary table TUsr): order, kind, user range
// (each user must exist) and date range (the second not before the first), then
// DOREPORTINCACCESO. True when the report was run.
#pragma once

namespace xb {
class WorkArea;
}

namespace users_ui {

bool REPORTINCACCESO(xb::WorkArea& users, xb::WorkArea& log, xb::WorkArea& report);

}  // namespace users_ui
