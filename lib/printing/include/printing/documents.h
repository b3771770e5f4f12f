// Spooler documents and pages over a printer DC, the page's geometry and raw pass-through.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace printing {

// Starts a document named cDocument (its first 31 characters; unset: "") written to cOutput when
// given, else to the printer; the spooler's result (a job number above 0 on success).
int PrnStartDoc(HDC hDC, const std::optional<std::string>& cDocument,
                const std::optional<std::string>& cOutput = std::nullopt);
int PrnEndDoc(HDC hDC);
int PrnStartPage(HDC hDC);
int PrnEndPage(HDC hDC);

struct DevicePoint {
  int x = 0;
  int y = 0;
  bool operator==(const DevicePoint&) const = default;
};
// The non-printable left and top margin in device units ({0, 0} when the device tells none).
DevicePoint PRNOFFSET(HDC hDC);
// The physical page size in device units.
DevicePoint PRNGETSIZE(HDC hDC);

// Sends the file's bytes to the device through the pass-through escape in blocks of up to 2048
// bytes (a size that is a multiple of 2048 ends with an empty block): 1 when sent, 0 when the file
// cannot be opened, unset when the device takes no pass-through data.
std::optional<int> IMPORTRAWFILE(HDC hDC, const std::string& cFile);

// A C-level line logger: appends cText and a line end to cFile (created when missing); false
// when the file cannot be written.
bool LogPrinterLine(const std::string& cFile, const std::string& cText);

}  // namespace printing
