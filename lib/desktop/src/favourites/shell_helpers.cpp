/*
 * Finds out how Windows treats a kind of file (its icon and opening command) and opens files with
 * it. The lookups by extension take two steps under HKEY_CLASSES_ROOT: the extension's key names a
 * file type, and the type's subkeys hold the answer. OpenWithShell tries the registered program
 * first and turns to OPENAS when there is none; OPENAS reaches the dialog through kit::Seam, so
 * another OpenWithDialog can take its place.
 */
#include "desktop/shell_helpers.h"

#include <shellapi.h>

#include <cctype>
#include <optional>

#include "kit/processes.h"
#include "kit/registry.h"
#include "xbase/text_functions.h"

namespace desktop {
namespace {

std::optional<std::string> ShellKeyDefault(const std::string& cKey) {
  kit::TReg32 key(HKEY_CLASSES_ROOT, cKey);
  if (!key.IsOpen()) return std::nullopt;
  return key.Get("");
}

// The file-type name registered for the extension; "" when none.
std::string ShellTypeOfExt(const std::string& cExt) {
  if (cExt.empty()) return "";
  // Both "pdf" and ".pdf" look up the key ".pdf".
  const std::string ext = cExt.front() == '.' ? cExt : "." + cExt;
  return xb::AllTrim(ShellKeyDefault(ext).value_or(""));
}

class ShellOpenWithDialog final : public OpenWithDialog {
 public:
  bool OpenAs(HWND hWnd, const std::string& cFile) override {
    using OpenAsProc = void(WINAPI*)(HWND, HINSTANCE, LPCSTR, int);
    HMODULE shell = LoadLibraryA("SHELL32.DLL");
    if (!shell) return false;
    auto proc = reinterpret_cast<OpenAsProc>(
        reinterpret_cast<void*>(GetProcAddress(shell, "OpenAs_RunDLLA")));
    if (proc) proc(hWnd, nullptr, cFile.c_str(), SW_SHOWNORMAL);
    FreeLibrary(shell);
    return proc != nullptr;
  }
};

}  // namespace

std::string CFILEEXTEX(const std::string& cFile) {
  const size_t dot = cFile.rfind('.');
  // A name without a dot, or one ending in a dot, has no extension; "a.tar.gz" gives "gz".
  if (dot == std::string::npos || dot + 1 >= cFile.size()) return "";
  return xb::AllTrim(cFile.substr(dot + 1));
}

std::string CAPITALIZE(const std::string& cText) {
  std::string out = cText;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    out[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return out;
}

std::string REMOVE0(std::string cText) {
  for (char& c : cText) {
    if (c == '\0') c = ' ';
  }
  return cText;
}

std::string ICON4EXT(const std::string& cExt) {
  const std::string type = ShellTypeOfExt(cExt);
  if (type.empty()) return "";
  return ShellKeyDefault(type + "\\DefaultIcon").value_or("");
}

std::string APP4EXT(const std::string& cExt) {
  const std::string type = ShellTypeOfExt(cExt);
  if (type.empty()) return "";
  std::string command = ShellKeyDefault(type + "\\shell\\open\\command").value_or("");
  // Cuts the file placeholder off the command. app.exe %1 loses its tail here, while
  // "C:\App\app.exe" "%1" has a quote before the percent sign and is cut by the next line, which
  // leaves the quoted program path.
  if (const size_t at = command.rfind(" %1"); at != std::string::npos) command.resize(at);
  if (const size_t at = command.rfind("\"%"); at != std::string::npos) command.resize(at);
  return xb::AllTrim(command);
}

HICON GETICONEXT(const std::string& cFile, bool lSmall) {
  SHFILEINFOA info{};
  const UINT flags =
      SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | (lSmall ? SHGFI_SMALLICON : SHGFI_LARGEICON);
  // With SHGFI_USEFILEATTRIBUTES the icon is chosen from the name alone, so the file need not
  // exist. The caller owns the icon and must destroy it.
  if (!SHGetFileInfoA(cFile.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info, flags)) {
    return nullptr;
  }
  return info.hIcon;
}

bool DRAWICONEX(HDC hDC, int nRow, int nCol, HICON hIcon, int nWidth, int nHeight) {
  if (!hIcon) return false;
  // The row comes first in this function's parameters, but DrawIconEx takes x first, hence the
  // swap.
  return DrawIconEx(hDC, nCol, nRow, hIcon, nWidth, nHeight, 0, nullptr, DI_NORMAL) != FALSE;
}

OpenWithDialog& OpenWithDialog::Production() {
  static ShellOpenWithDialog dialog;
  return dialog;
}

bool OPENAS(HWND hWnd, const std::string& cFile) {
  return kit::Seam<OpenWithDialog>::Get().OpenAs(hWnd, cFile);
}

bool OpenWithShell(HWND hWnd, const std::string& cFile) {
  const intptr_t answer = kit::SHELLEXECUTE(hWnd, "open", cFile, "", "", SW_SHOWNORMAL);
  if (answer == SE_ERR_NOASSOC) return OPENAS(hWnd, cFile);
  // ShellExecute reports success as a value above 32; lower values are error codes.
  return answer > 32;
}

}  // namespace desktop
