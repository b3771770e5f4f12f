// Leaving the application: the exit question, the backup-copies dialog and the closing hook.
#pragma once

#include "xbase/registry_fwd.h"

namespace users_ui {

// LTERMINAR: with `ask`, the exit question (20074, touch 20075); on yes the window tabs are
// closed (CERRARTODASWND, by name) and the backup-copies dialog is offered when the user wants
// it and the show flag is on. On yes (also without asking) the online client is closed
// (TRAZMEN_GLOBAL_LOGOUT, by name, when the program has it). Answers whether the application
// may end.
bool LTERMINAR(bool ask = true);

// DLGCOPIAS: the backup-copies dialog (20300); "Realizar copias" sets the copies-requested flag,
// the other button clears it; both store the check box "do not offer again" in NOCOPIAS.
void DLGCOPIAS();

// CIERRE: ends the product's printer object (IMPRESORA, by name, when the program has it); when
// copies were requested, starts CPATHEXE()\DunveskW.exe "/PROC=" + the process id by its full
// quoted path (nothing when the program is missing). True when it was started.
bool CIERRE();

// TERMINAR: ends the main window (OWND():End, by name).
void TERMINAR();

void RegisterExitFunctions(xb::FunctionRegistry& registry);

}  // namespace users_ui
