// The window layer's print links over the print-command layer.
#include "printing/window_links.h"

#include "kit/seam.h"
#include "printing/list_report.h"
#include "printing/printer.h"
#include "window/edit_print.h"
#include "window/links.h"

namespace printing {
namespace {

// One job of one page around a window image.
class CommandLayerPrintLink final : public window::PrintLink {
 public:
  HDC Begin(const std::string& cTitle, bool lUser) override {
    TPrinter* printer = PrintBegin(cTitle, lUser, false);
    // A run without a DC is ended here, so the caller needs to call End only after a non-null
    // result.
    if (!printer->hDC) {
      PrintEnd();
      return nullptr;
    }
    PageBegin();
    return printer->hDCOut;
  }
  // Mirrors Begin: the page must be closed before the job that holds it.
  void End() override {
    PageEnd();
    PrintEnd();
  }
};

// Memo printing on the default printer in the printer's default font.
class CommandLayerMemoPrinter final : public window::MemoPrinter {
 public:
  bool Installed() const override { return true; }
  bool PrintBegin(const std::string& cDocument) override {
    // The qualified name is needed: inside this class a plain PrintBegin means this method.
    printer_ = printing::PrintBegin(cDocument, false, false);
    return printer_->hDC != nullptr;
  }
  // Divides the page into 60 rows: a height of 3000 pixels gives rows of 50.
  int RowHeight() override { return printer_ ? printer_->nVertRes() / 60 : 0; }
  void PageBegin() override { printing::PageBegin(); }
  void Say(int nRow, int nCol, const std::string& cText) override {
    // The pointer is compared with the current printer before it is used, so text is dropped once
    // another run has taken over.
    if (printer_ && CurrentPrinter() == printer_) printer_->Say(nRow, nCol, cText);
  }
  void PageEnd() override { printing::PageEnd(); }
  void PrintEnd() override {
    printing::PrintEnd();
    printer_ = nullptr;
  }

 private:
  TPrinter* printer_ = nullptr;
};

}  // namespace

void InstallPrintingLinks() {
  // Static because the seams are given their addresses, which must stay valid after this function
  // returns.
  static CommandLayerPrintLink print_link;
  static CommandLayerMemoPrinter memo_printer;
  kit::Seam<window::PrintLink>::Install(&print_link);
  kit::Seam<window::MemoPrinter>::Install(&memo_printer);
  InstallBrowseReport();
}

}  // namespace printing
