// The dashboard files the origin's users set up, carried into the destination.
#pragma once

namespace migration {

// ACTUALIZADASHBOARD: when origin\EXE\DashBoard\UI\WorkingArea\ is a folder, copies its
// "WENDRIC.WorkingAreaShell*.xml" and "JORVEL.WorkingAreaShell*.xml" (any case; not those ending
// in "Shell.xml") to the same place in the destination, and every origin
// EXE\DashBoard\Iconos\*.tmp to destination\EXE\DashBoard\Iconos\.
void ACTUALIZADASHBOARD();

}  // namespace migration
