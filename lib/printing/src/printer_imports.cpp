// The printer object's imports: a Windows metafile (plain or placeable) played on the page, and
// a raw file sent to the printer as it is.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kit/dc_scopes.h"
#include "printing/documents.h"
#include "printing/metafiles.h"
#include "printing/printer.h"
#include "printing/selection.h"

namespace printing {
namespace {

constexpr DWORD kPlaceableMetafileKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeaderSize = 22;

// A plain or placeable Windows metafile file as a handle (nullptr when it cannot be read).
HMETAFILE ReadWindowsMetafile(const std::string& cFile) {
  FILE* file = fopen(cFile.c_str(), "rb");
  if (!file) return nullptr;
  std::vector<BYTE> data;
  BYTE block[4096];
  for (size_t read; (read = fread(block, 1, sizeof block, file)) > 0;) {
    data.insert(data.end(), block, block + read);
  }
  fclose(file);
  size_t skip = 0;
  DWORD key = 0;
  if (data.size() >= sizeof key) memcpy(&key, data.data(), sizeof key);
  if (key == kPlaceableMetafileKey) skip = kPlaceableHeaderSize;
  if (data.size() <= skip) return nullptr;
  return SetMetaFileBitsEx(static_cast<UINT>(data.size() - skip), data.data() + skip);
}

}  // namespace

void TPrinter::ImportWMF(const std::string& cFile, bool /*lPlaceable*/) {
  if (!hDC || !hDCOut || GetFileAttributesA(cFile.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  HMETAFILE metafile = ReadWindowsMetafile(cFile);
  if (!metafile) return;
  const DevicePoint page = PRNGETSIZE(hDC);
  const kit::SavedDC saved(hDCOut);
  SetMapMode(hDC, MM_ISOTROPIC);
  SetWindowExtEx(hDC, page.x, page.y, nullptr);
  SetViewportExtEx(hDC, page.x, page.y, nullptr);
  if (!lMeta) SetViewportOrgEx(hDCOut, -nXOffset, -nYOffset, nullptr);
  SetBkMode(hDCOut, TRANSPARENT);
  PlayMetaFile(hDCOut, metafile);
  DeleteMetaFile(metafile);
}

void TPrinter::ImportRAW(const std::string& cFile) {
  if (!hDC || GetFileAttributesA(cFile.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  IMPORTRAWFILE(hDC, cFile);
}

}  // namespace printing
