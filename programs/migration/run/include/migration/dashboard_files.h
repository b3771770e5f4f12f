// The dashboard files the origin's users set up, carried into the destination.
#pragma once

#include <string>

namespace migration {

// Whether a file of the origin's WorkingArea folder is a layout the run carries over:
// "WENDRIC.WorkingAreaShell*" or "JORVEL.WorkingAreaShell*" (any case), not "...Shell.xml".
bool CarriedLayout(const std::string& name);

// ACTUALIZADASHBOARD: when origin\EXE\DashBoard\UI\WorkingArea\ is a folder, copies its
// "WENDRIC.WorkingAreaShell*.xml" and "JORVEL.WorkingAreaShell*.xml" (any case; not those ending
// in "Shell.xml") to the same place in the destination, and every origin
// EXE\DashBoard\Iconos\*.tmp to destination\EXE\DashBoard\Iconos\.
void ACTUALIZADASHBOARD();

}  // namespace migration
