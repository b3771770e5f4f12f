// Data resources written to temporary files.
#include "controls/resource_files.h"

#include <windows.h>

#include "xbase/file_services.h"

namespace controls {

namespace {

// The bytes of the data resource `id` of a module (nullptr: the program); "" when missing.
std::string RcDataOfModule(HMODULE module, int id) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));
  if (!found) return "";
  HGLOBAL loaded = LoadResource(module, found);
  const DWORD size = SizeofResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes || size == 0) return "";
  return std::string(static_cast<const char*>(bytes), size);
}

}  // namespace

std::string GetRcDataEx(int id) { return RcDataOfModule(nullptr, id); }

std::string GetRcDataExFrom(const std::string& library, int id) {
  HMODULE module = LoadLibraryExA(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return "";
  std::string bytes = RcDataOfModule(module, id);
  FreeLibrary(module);
  return bytes;
}

std::string GetTempFileNameTmp() {
  const std::string folder = xb::TempFolder();
  char path[MAX_PATH + 16] = {};
  if (GetTempFileNameA(folder.c_str(), "TMP", 0, path) == 0) return "";
  return path;
}

std::string CExtractFileTmp(int id, const std::string& extension) {
  const std::string temporary = GetTempFileNameTmp();
  if (temporary.empty()) return "";
  return ExtractResourceInto(id, temporary, extension);
}

std::string ExtractResourceInto(int id, const std::string& temporary,
                                const std::string& extension) {
  if (!xb::WriteWholeFile(temporary, GetRcDataEx(id)).ok()) {
    (void)xb::EraseFile(temporary);
    return "";
  }
  if (extension.empty()) return temporary;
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
