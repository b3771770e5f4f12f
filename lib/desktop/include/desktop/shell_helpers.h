// Small shell and registry helpers of the favourites: file extensions and names, the icon and the
// program registered for a file type, the shell's icon of a file, and the shell's open-with
// dialog behind its own seam. GUI thread only.
#pragma once

#include <windows.h>

#include <string>

#include "kit/seam.h"

namespace desktop {

// CFILEEXTEX: the text after the last "." when there is one and something follows it, trimmed;
// else "".
std::string CFILEEXTEX(const std::string& cFile);
// CAPITALIZE: the first letter upper case, the rest lower case.
std::string CAPITALIZE(const std::string& cText);
// REMOVE0: every zero byte becomes a blank.
std::string REMOVE0(std::string cText);
// ICON4EXT: the "DefaultIcon" of the file type registered for the extension ("." added when
// missing); "" when the extension or the type has none.
std::string ICON4EXT(const std::string& cExt);
// APP4EXT: the type's "shell\open\command", cut before its last " %1" and before its last
// double quote followed by "%", trimmed; "" when none.
std::string APP4EXT(const std::string& cExt);
// GETICONEXT: the shell's icon for the file (small when asked); the caller destroys it; nullptr
// when the shell gives none.
HICON GETICONEXT(const std::string& cFile, bool lSmall = false);
// DRAWICONEX: draws the icon at (x = nCol, y = nRow) in that size (0: its own).
bool DRAWICONEX(HDC hDC, int nRow, int nCol, HICON hIcon, int nWidth = 0, int nHeight = 0);

// The shell's open-with dialog for a file.
class OpenWithDialog {
 public:
  virtual ~OpenWithDialog() = default;
  // Shows the dialog for the file; false when it could not be shown.
  virtual bool OpenAs(HWND hWnd, const std::string& cFile) = 0;
  // OpenAs_RunDLLA of SHELL32, loaded by name.
  static OpenWithDialog& Production();
};

// OPENAS: the open-with dialog of the installed seam.
bool OPENAS(HWND hWnd, const std::string& cFile);

// Opens a file with the shell ("open", shown normal); when no program is associated with it
// (the shell answers 31) the open-with dialog is shown instead. True when either went.
bool OpenWithShell(HWND hWnd, const std::string& cFile);

}  // namespace desktop
