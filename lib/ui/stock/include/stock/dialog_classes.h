// The window classes of our own controls that the programs' resource dialogs hold ("TWBROWSE",
// "TMETER", "TBITMAP"). A dialog whose template names a class Windows does not know is not
// created at all, so these classes must exist before "DLGINS" or "ESPERAR" is created. The
// owners of those controls add their own registration here; RegisterDialogClasses runs it and
// registers any class still missing the way TWindow::Register does, so that the control objects
// redefined over those children find a window of their class either way.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace stock {

// The class names of our own controls inside the programs' resource dialogs.
const std::vector<std::string>& ResourceControlClasses();

// Adds a registration hook for a window class (the browse, the meter, the bitmap ...); the hook
// answers true when the class is known afterwards. Adding a hook for a class that has one
// replaces it. Hooks run in the order added.
void AddDialogClassHook(const std::string& cClassName, std::function<bool()> registrar);
// Forgets every hook (tests).
void ClearDialogClassHooks();

// Runs every hook, then registers each class of ResourceControlClasses() that Windows still
// does not know (global class, double clicks, arrow cursor, the system window colour, the default
// window procedure). True when every hook succeeded and every class is known afterwards.
// Call it before creating a resource dialog; calling it again is harmless.
bool RegisterDialogClasses();

}  // namespace stock
