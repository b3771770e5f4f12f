// The print-command layer: one current printer for the process, the printers it made kept until
// the job's end, and the job's end handing recorded pages to the preview or the PDF writer.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/seam.h"
#include "printing/printer.h"
#include "print_command_layer.h"

namespace printing {
namespace {

// The printers the layer made, kept until _PRINTEND ends them (a replaced current printer stays
// alive for whoever still holds it).
std::vector<std::unique_ptr<TPrinter>>& LayerPrinters() {
  static std::vector<std::unique_ptr<TPrinter>> printers;
  return printers;
}

}  // namespace

TPrinter*& CurrentPrinterSlot() {
  static TPrinter* current = nullptr;
  return current;
}

TPrinter* CurrentPrinter() { return CurrentPrinterSlot(); }

TPrinter* PrintBegin(const std::string& cDocument, bool lUser, bool lPreview,
                     const PrinterChoice& xModel, bool lPrvModal) {
  PrinterOptions options{
      .cDocument = cDocument, .lUser = lUser, .lPreview = lPreview, .lPrvModal = lPrvModal};
  if (xModel.nEntry || xModel.cText) {
    const std::vector<std::string> printers = AGETPRINTERS();
    std::optional<std::string> found;
    if (xModel.nEntry) {
      if (*xModel.nEntry >= 1 && *xModel.nEntry <= static_cast<int>(printers.size())) {
        found = printers[static_cast<size_t>(*xModel.nEntry - 1)];
      }
    } else {
      std::string wanted = *xModel.cText;
      CharUpperA(wanted.data());
      for (const std::string& name : printers) {
        std::string upper = name;
        CharUpperA(upper.data());
        if (upper.find(wanted) != std::string::npos) {
          found = name;
          break;
        }
      }
    }
    if (found) {
      char value[512] = {};
      GetProfileStringA("Devices", found->c_str(), "", value, sizeof value);
      options.cModel = *found + "," + value;
      options.lUser = false;
    } else {
      MessageBeep(MB_OK);
      options.lUser = true;
    }
  }
  // The previous current printer is replaced, not ended (its owner ends it).
  LayerPrinters().push_back(std::make_unique<TPrinter>(options));
  CurrentPrinterSlot() = LayerPrinters().back().get();
  return CurrentPrinterSlot();
}

TPrinter* ToPdf(const std::string& cFilePDF) {
  PrinterOptions options{.lPreview = true, .lToPDF = true, .cFilePDF = cFilePDF};
  LayerPrinters().push_back(std::make_unique<TPrinter>(options));
  CurrentPrinterSlot() = LayerPrinters().back().get();
  return CurrentPrinterSlot();
}

TPrinter* OPrinter(TPrinter* oPrinter, bool lForget) {
  if (oPrinter) CurrentPrinterSlot() = oPrinter;
  if (lForget) CurrentPrinterSlot() = nullptr;
  return CurrentPrinterSlot();
}
bool PageBegin() {
  if (!CurrentPrinterSlot()) return false;
  CurrentPrinterSlot()->StartPage();
  return true;
}

bool PageEnd() {
  if (!CurrentPrinterSlot()) return false;
  CurrentPrinterSlot()->EndPage();
  return true;
}

bool PrintEnd() {
  TPrinter* printer = CurrentPrinterSlot();
  if (!printer) return false;
  CurrentPrinterSlot() = nullptr;
  RecordedPagesLink& link = kit::Seam<RecordedPagesLink>::Get();
  if (printer->lToPDF) {
    if (!printer->aMeta.empty()) {
      std::string pages;
      for (const std::string& page : printer->aMeta) pages += (pages.empty() ? "" : ";") + page;
      link.EmfToPdf(pages, printer->cFilePDF);
    }
  } else if (printer->lMeta && printer->nPage > 0 && printer->hDC) {
    if (link.Preview(*printer)) return true;  // the open preview ends it when it closes
    // A modal preview has ended it and let it go already.
    const auto& held = LayerPrinters();
    const auto same = [printer](const auto& p) { return p.get() == printer; };
    if (std::none_of(held.begin(), held.end(), same)) return true;
  }
  printer->End();
  ReleaseLayerPrinter(printer);
  return true;
}

void ReleaseLayerPrinter(const TPrinter* oPrinter) {
  std::erase_if(LayerPrinters(), [oPrinter](const auto& held) { return held.get() == oPrinter; });
}

size_t LayerPrinterCount() { return LayerPrinters().size(); }

}  // namespace printing
