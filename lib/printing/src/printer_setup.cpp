// The printer object's setup: orientation, copies, paper, bin, draft mode and the setup dialog,
// each followed by the printer made again on the changed selection; and the system's printers:
// their list, whether there is a default one, and making one the default.
#include <string>
#include <vector>

#include "printing/documents.h"
#include "printing/printer.h"
#include "printing/selection.h"
#include "xbase/registry.h"

namespace printing {

std::vector<std::string> AGETPRINTERS() {
  std::vector<char> keys(32768);
  const DWORD length =
      GetProfileStringA("Devices", nullptr, "", keys.data(), static_cast<DWORD>(keys.size()));
  std::vector<std::string> names;
  for (DWORD at = 0; at < length;) {
    std::string name(keys.data() + at);
    at += static_cast<DWORD>(name.size()) + 1;
    if (name.size() > 250) name.resize(250);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

bool LISANYPRINTER() {
  char device[512] = {};
  GetProfileStringA("Windows", "Device", "", device, sizeof device);
  const std::string value(device);
  return !value.substr(0, value.find(',')).empty();
}

void TPrinter::SetLandscape() {
  PRNLANDSCAPE();
  Rebuild();
}

void TPrinter::SetPortrait() {
  PRNPORTRAIT();
  Rebuild();
}

void TPrinter::SetCopies(int nCopies) {
  PRNSETCOPIES(nCopies);
  Rebuild();
}

void TPrinter::SetPage(int nPaper) {
  PRNSETPAGE(nPaper);
  Rebuild();
}

void TPrinter::SetBin(int nBin) {
  PRNBINSOURCE(nBin);
  Rebuild();
}

void TPrinter::DraftMode(bool lOn) {
  PrnDraftMode(lOn);
  Rebuild();
}

void TPrinter::Setup() {
  PRINTERSETUP(GetActiveWindow());
  Rebuild();
}

std::string TPrinter::GetModel() const { return PRNGETNAME(); }

int TPrinter::GetOrientation() const { return PRNGETORIENTATION(); }

namespace {

// The product's programs (a product code naming Wendric or the point of sale).
bool PrinterProductIsOurs() {
  const xb::Function* product = xb::Functions().Find("__PRODUCT");
  if (!product) return false;
  const xb::Value code = (*product)({});
  if (!code.IsText()) return false;
  std::string upper(code.AsText());
  CharUpperA(upper.data());
  return upper.find("WENDRIC") != std::string::npos || upper.find("TPV") != std::string::npos;
}

}  // namespace

void TPrinter::Rebuild() {
  if (lStarted) {
    if (!lMeta) PrnEndDoc(hDC);
  }
  if (lMeta && hDCOut) {
    DeleteEnhMetaFile(CloseEnhMetaFile(hDCOut));
    hDCOut = nullptr;
  }
  if (hDC) {
    DeleteDC(hDC);
    hDC = nullptr;
    std::string device = PRNGETNAME();
    std::string upper = device;
    CharUpperA(upper.data());
    // The driver's stored defaults are read again for this very printer (reading the system's
    // default instead would move the job to another printer).
    if (upper.find("LEXMARK") != std::string::npos && lFactura && PrinterProductIsOurs()) {
      SelectPrinterByName(device);
    }
    hDC = GETPRINTDEFAULT();
    lStarted = false;
    lModified = true;
  }
  if (!lMeta && hDC) hDCOut = hDC;
}

void SETPRINTDEFAULT(const std::string& cName) {
  char value[512] = {};
  GetProfileStringA("Devices", cName.c_str(), "", value, sizeof value);
  // Driver and port: the first two comma-separated parts of the printer's entry.
  std::string entry(value);
  const size_t first = entry.find(',');
  const size_t second = first == std::string::npos ? first : entry.find(',', first + 1);
  const std::string driver = entry.substr(0, first);
  const std::string port =
      first == std::string::npos ? std::string{} : entry.substr(first + 1, second - first - 1);
  WriteProfileStringA("windows", "Device", (cName + "," + driver + "," + port).c_str());
}

}  // namespace printing
