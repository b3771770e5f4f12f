// Spooler documents, pages, geometry and raw pass-through.
#include "printing/documents.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

namespace printing {
namespace {

constexpr size_t kDocumentNameMax = 31;
// Also the end test of the loop in IMPORTRAWFILE: a block read shorter than this is the last one.
constexpr size_t kPassThroughBlock = 2048;

// The pass-through buffer: a 2-byte count and up to 2048 data bytes, made once and kept.
std::array<char, kPassThroughBlock + 2>* PassThroughBuffer() {
  static auto buffer = std::make_unique<std::array<char, kPassThroughBlock + 2>>();
  return buffer.get();
}

// Asks the driver through QUERYESCSUPPORT, whose input is the number of the escape in question; an
// answer above 0 means supported.
bool DeviceSupportsEscape(HDC hDC, int nEscape) {
  return Escape(hDC, QUERYESCSUPPORT, sizeof nEscape, reinterpret_cast<LPCSTR>(&nEscape), nullptr) >
         0;
}

struct StdioFileCloser {
  void operator()(FILE* file) const { fclose(file); }
};

}  // namespace

int PrnStartDoc(HDC hDC, const std::optional<std::string>& cDocument,
                const std::optional<std::string>& cOutput) {
  // A name is cut to its first 31 characters, and no cDocument gives an empty name. The string has
  // to live until StartDocA returns, since info only points at its characters.
  const std::string name = cDocument ? cDocument->substr(0, kDocumentNameMax) : std::string{};
  DOCINFOA info{};
  info.cbSize = sizeof info;
  info.lpszDocName = name.c_str();
  info.lpszOutput = cOutput ? cOutput->c_str() : nullptr;
  return StartDocA(hDC, &info);
}

int PrnEndDoc(HDC hDC) { return EndDoc(hDC); }
int PrnStartPage(HDC hDC) { return StartPage(hDC); }
int PrnEndPage(HDC hDC) { return EndPage(hDC); }

DevicePoint PRNOFFSET(HDC hDC) {
  return {GetDeviceCaps(hDC, PHYSICALOFFSETX), GetDeviceCaps(hDC, PHYSICALOFFSETY)};
}

DevicePoint PRNGETSIZE(HDC hDC) {
  return {GetDeviceCaps(hDC, PHYSICALWIDTH), GetDeviceCaps(hDC, PHYSICALHEIGHT)};
}

// Returns nullopt when the driver has no PASSTHROUGH, 0 when cFile cannot be opened, and 1 once
// the read loop has run; 1 does not tell whether the device accepted the bytes.
std::optional<int> IMPORTRAWFILE(HDC hDC, const std::string& cFile) {
  if (!DeviceSupportsEscape(hDC, PASSTHROUGH)) return std::nullopt;
  if (DeviceSupportsEscape(hDC, EPSPRINTING)) {
    const WORD on = 1;
    Escape(hDC, EPSPRINTING, sizeof on, reinterpret_cast<LPCSTR>(&on), nullptr);
  }
  std::unique_ptr<FILE, StdioFileCloser> file(fopen(cFile.c_str(), "rb"));
  if (!file) return 0;
  auto* buffer = PassThroughBuffer();
  if (!buffer) return 0;
  size_t count = 0;
  // Each block carries its own byte count in the first two bytes. A 5000-byte file goes out as
  // 2048, 2048 and 904 bytes, the short block ending the loop; a 4096-byte file ends with a block
  // of count 0.
  do {
    count = fread(buffer->data() + 2, 1, kPassThroughBlock, file.get());
    const WORD stored = static_cast<WORD>(count);
    memcpy(buffer->data(), &stored, sizeof stored);
    Escape(hDC, PASSTHROUGH, static_cast<int>(count + 2), buffer->data(), nullptr);
  } while (count == kPassThroughBlock);
  return 1;
}

bool LogPrinterLine(const std::string& cFile, const std::string& cText) {
  // Binary append keeps the explicit CR LF as written; text mode would turn it into CR CR LF.
  std::unique_ptr<FILE, StdioFileCloser> file(fopen(cFile.c_str(), "ab"));
  if (!file) return false;
  const std::string line = cText + "\r\n";
  return fwrite(line.data(), 1, line.size(), file.get()) == line.size();
}

}  // namespace printing
