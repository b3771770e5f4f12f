// Data resources written to temporary files.
#include "controls/resource_files.h"

#include <windows.h>

#include "xbase/file_services.h"

namespace controls {

std::string GetRcDataEx(int id) {
  // Type 10 is RT_RCDATA, and the null module means the program's own executable.
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));
  if (!found) return "";
  HGLOBAL loaded = LoadResource(nullptr, found);
  const DWORD size = SizeofResource(nullptr, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes || size == 0) return "";
  // The size is passed explicitly, so zero bytes inside the data are kept.
  return std::string(static_cast<const char*>(bytes), size);
}

std::string GetTempFileNameTmp() {
  const std::string folder = xb::TempFolder();
  char path[MAX_PATH + 16] = {};
  // The 0 asks Windows for a unique name and makes it create the file, so the name is already
  // taken on disk.
  if (GetTempFileNameA(folder.c_str(), "TMP", 0, path) == 0) return "";
  return path;
}

std::string CExtractFileTmp(int id, const std::string& extension) {
  const std::string temporary = GetTempFileNameTmp();
  if (temporary.empty()) return "";
  return ExtractResourceInto(id, temporary, extension);
}

// Returns the path of the written file, or an empty string after removing the temporary one.
std::string ExtractResourceInto(int id, const std::string& temporary,
                                const std::string& extension) {
  if (!xb::WriteWholeFile(temporary, GetRcDataEx(id)).ok()) {
    (void)xb::EraseFile(temporary);
    return "";
  }
  if (extension.empty()) return temporary;
  // Drops the four characters of ".tmp": "TMP1A.tmp" with extension "bmp" becomes "TMP1A.bmp".
  const std::string target =
      temporary.substr(0, temporary.size() >= 4 ? temporary.size() - 4 : 0) + "." + extension;
  if (!xb::RenameFile(temporary, target).ok()) {
    // A file of that name left by an earlier run: it goes, and the rename is tried once more.
    (void)xb::EraseFile(target);
    if (!xb::RenameFile(temporary, target).ok()) {
      (void)xb::EraseFile(temporary);
      return "";
    }
  }
  return target;
}

}  // namespace controls
