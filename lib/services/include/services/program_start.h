// The start-up wiring both update programs share: every link, seam, window class and by-name
// function that the library's layers expect a program to install before its first window.
#pragma once

#include <string>
#include <vector>

namespace services {

// Installs it all: the error policy, the system's message boxes, the window classes of the
// resource dialogs' controls, and the functions stored expressions call by name (the base's, the
// message boxes', the browse's, the document folder's, the menu rights and the window
// arrangements). Call once, before the first window; calling it again is harmless. A program
// registers its own hooks afterwards.
void InstallLibraryLinks();

// The table settings of both update programs: collation "ESWIN", the CDX driver by default, the
// date epoch 1950.
void UpdateProgramTableSettings();

// What a program must have installed, one line each, and whether it is now.
struct LibraryLink {
  std::string name;
  bool installed = false;
};
std::vector<LibraryLink> LibraryLinks();

}  // namespace services
