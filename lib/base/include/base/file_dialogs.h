// Choosing a file or a folder: the classic dialogs of the kit, the shell's folder browser, or the
// newer dialogs of the maker's Dialvern.dll when the starting place is the computer's drives on
// a Windows newer than 5.2. Every function answers "" when the user cancels (or the DLL is
// missing).
#pragma once

#include <string>

#include "xbase/registry_fwd.h"

namespace base {

// The shell folder that lists the drives ("Computer").
inline constexpr const char* kComputerFolder = "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";

struct FileChoice {
  std::string filter = "*.*";  // "*.ext" is shown as "Ficheros ( *.ext ) | *.ext"
  std::string title;
  int filter_index = 1;
  std::string initial_folder;  // not an existing folder: the computer's drives
  bool save = false;
  std::string default_name;
};

std::string CGETFILEEX(const FileChoice& choice = {});
std::string CGETFOLDEREX(const std::string& title = "", const std::string& initial_folder = "");

// Dialvern.dll's dialogs (a 500-byte answer buffer each).
std::string W7CGETFILEOPEN(const std::string& title, const std::string& folder,
                           const std::string& name, const std::string& filter, int filter_index);
std::string W7CGETFILESAVE(const std::string& title, const std::string& folder,
                           const std::string& name, const std::string& filter, int filter_index);
std::string W7OPENAFOLDER(const std::string& title, const std::string& folder);

// The shell's folder browser: with an edit box and an initial selection (the folder when it
// exists, else the drives); and the plain one without either.
std::string CGETFOLDER(const std::string& title, const std::string& initial_folder = ".\\");
std::string CGETDIR(const std::string& title);
std::string QZCGETDIR(const std::string& title);

// True on Windows 5.2 or older, where the maker's newer dialogs are not used.
bool ClassicWindows();

void RegisterFileDialogFunctions(xb::FunctionRegistry& registry);

}  // namespace base
