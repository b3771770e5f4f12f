// The common-dialogs seam: the open and save file dialogs, the folder browser, and the colour,
// font and find dialogs. Production shows the Win32 dialogs; tests answer as scripted.
#pragma once

#include <windows.h>
// After windows.h, which they build on:
#include <commdlg.h>
#include <shlobj.h>

#include <optional>
#include <string>

#include "kit/seam.h"

namespace kit {

struct FileDialogRequest {
  HWND hOwner = nullptr;
  // "Description | pattern | Description | pattern ...", or a lone pattern ("*.dbf");
  // blanks around the parts do not count.
  std::string cFilter = "*.*";
  std::string cTitle;
  int nFilterIndex = 1;
  std::string cInitialDir;
  std::string cDefaultName;
  bool lSave = false;
  DWORD nFlags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;  // OFN_ flags
};

struct FolderDialogRequest {
  HWND hOwner = nullptr;
  std::string cTitle;
  // Selected when the browser opens if it is an existing folder, else the computer's drives;
  // "" selects nothing.
  std::string cInitialDir;
  UINT nFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;  // BIF_ flags
};

struct FontDialogRequest {
  HWND hOwner = nullptr;
  std::optional<LOGFONTA> logFont;  // the font to start from
  COLORREF nColor = 0;
  HDC hPrinterDC = nullptr;       // given: the printer's fonts are offered too
  DWORD nFlags = CF_SCREENFONTS;  // CF_ flags; CF_INITTOLOGFONTSTRUCT is added with a font
};

struct FontChoice {
  LOGFONTA logFont{};
  COLORREF nColor = 0;
};

struct FindDialogRequest {
  HWND hOwner = nullptr;  // receives the find messages (FindDialogMessage())
  std::string cFindWhat;
  DWORD nFlags = FR_DOWN;
};

class CommonDialogs {
 public:
  virtual ~CommonDialogs() = default;
  // The chosen file's full path; unset when cancelled.
  virtual std::optional<std::string> AskFile(const FileDialogRequest& request) = 0;
  // The chosen folder; unset when cancelled.
  virtual std::optional<std::string> AskFolder(const FolderDialogRequest& request) = 0;
  // The chosen colour, starting from `nColor`; unset when cancelled.
  virtual std::optional<COLORREF> AskColour(HWND hOwner, COLORREF nColor) = 0;
  // The chosen font and colour; unset when cancelled.
  virtual std::optional<FontChoice> AskFont(const FontDialogRequest& request) = 0;
  // Opens the modeless find dialog (one at a time: a second one replaces the first); its window,
  // nullptr when it could not be opened.
  virtual HWND OpenFind(const FindDialogRequest& request) = 0;
  static CommonDialogs& Production();
};

// The Win32 filter text ("Description\0pattern\0...\0\0") of a filter in the kit's form.
std::string FileDialogFilter(const std::string& cFilter);

// The registered message (FINDMSGSTRING) by which the find dialog talks to its owner; its lParam
// is a FINDREPLACEA*.
UINT FindDialogMessage();

// Shorthands over the installed dialogs.
std::optional<std::string> AskFile(const FileDialogRequest& request);
std::optional<std::string> AskFolder(const FolderDialogRequest& request);
std::optional<COLORREF> AskColour(HWND hOwner, COLORREF nColor);
std::optional<FontChoice> AskFont(const FontDialogRequest& request);
HWND OpenFind(const FindDialogRequest& request);

}  // namespace kit
