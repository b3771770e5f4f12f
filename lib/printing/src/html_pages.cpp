// Writing the HTML pages of the recorded rows: the placeholders first, then every page file and
// the navigation page of each document, under a progress box.
#include <fstream>

#include "base/program_hooks.h"
#include "controls/tmeter.h"
#include "controls/tsay.h"
#include "kit/message_loop.h"
#include "printing/html_export.h"
#include "printing/printer.h"
#include "window/tdialog.h"

namespace printing {
namespace {

// Binary mode writes the text byte for byte, without changing line ends. An existing file is
// emptied first, which is how a finished page replaces its placeholder.
bool WriteWebFile(const std::string& cFile, const std::string& cText) {
  std::ofstream out(cFile, std::ios::binary | std::ios::trunc);
  out << cText;
  // Flushing before the test lets a write error that was still in the buffer show in the result.
  return static_cast<bool>(out.flush());
}

}  // namespace

struct HtmlGeneration::Parts {
  std::shared_ptr<window::TDialog> dialog;
  std::shared_ptr<controls::TSay> label;
  std::shared_ptr<controls::TMeter> meter;
};

// The meter gets a total of at least 1, so an unknown page count of 0 still gives it a range. The
// box is not modal: the constructor returns and the pages are written while it shows.
HtmlGeneration::HtmlGeneration(int nTotal) : parts_(std::make_unique<Parts>()) {
  parts_->dialog = window::TDialog::New(
      {.cCaption = "Generando", .lPixels = true, .nWidth = 200, .nHeight = 75});
  window::TDialog* dialog = parts_->dialog.get();
  parts_->label = controls::TSay::New({.nRow = 6,
                                       .nCol = 10,
                                       .bText = [] { return xb::Value("Generando páginas..."); },
                                       .oWnd = dialog,
                                       .lPixel = true,
                                       .nWidth = 170,
                                       .nHeight = 14});
  parts_->meter = controls::TMeter::New({.nRow = 24,
                                         .nCol = 10,
                                         .bSetGet = controls::HeldValue(xb::Value(0)),
                                         .nTotal = static_cast<double>(nTotal > 0 ? nTotal : 1),
                                         .oWnd = dialog,
                                         .nWidth = 170,
                                         .nHeight = 16,
                                         .lPixel = true});
  parts_->dialog->Activate({.lCentered = true, .lModal = false});
  kit::SYSREFRESH();
}

HtmlGeneration::~HtmlGeneration() {
  // The window may already be gone by now, so its handle is tested before the dialog is ended; Set
  // does the same with the meter.
  if (parts_->dialog->hWnd) parts_->dialog->End(IDOK);
  kit::SYSREFRESH();
}

void HtmlGeneration::Set(int nValue) {
  if (parts_->meter->hWnd) parts_->meter->Set(nValue);
  kit::SYSREFRESH();
}

void TQZWeb::Activate(bool lNarrow) {
  if (!lOk) return;
  const std::vector<WebRow> rows = Rows();
  // The total serves only the progress box. WritePages counts the real pages from the rows, so a 0
  // here loses no page.
  if (nTipo == 2 && oPrinter) {
    nTotalPages = oPrinter->nPage;
  } else if (base::HookSupplied("NPAGINAL")) {
    const xb::Value pages = base::CallHook("NPAGINAL");
    nTotalPages = pages.IsNumber() ? static_cast<int>(pages.AsNumber()) : 0;
  } else {
    nTotalPages = 0;
  }
  WritePages(rows, lNarrow);
}

// Expects the rows sorted by document and page, as Rows gives them. The index i passes over them
// once; a document whose rows were split apart would be treated as two, and the second run would
// write over the files of the first.
void TQZWeb::WritePages(const std::vector<WebRow>& aRows, bool lNarrow) {
  if (nTipo == 2) lApaisado = lApaisado || lNarrow;
  std::vector<WebFont> fonts;
  for (const WebFontEntry& entry : acFonts) fonts.push_back(entry.oStyle);

  // Lives until this method returns, so the box is still up during the destination dialog or the
  // mailing at the end.
  HtmlGeneration progress(nTotalPages);
  size_t i = 0;
  while (i < aRows.size()) {
    // A document: its pages counted, written first as placeholders, and its navigation page.
    const int document = aRows[i].nDocument;
    size_t end = i;
    int pages = 0;
    // Counts the runs of equal page numbers, not the highest number: recorded pages 1, 1, 3 give 2
    // pages. Starting at -1 makes the first row open a run.
    for (int last_page = -1; end < aRows.size() && aRows[end].nDocument == document; ++end) {
      if (aRows[end].nPage != last_page) ++pages;
      last_page = aRows[end].nPage;
    }
    if (WebDocument* owner = DocumentOf(document)) owner->nPages = pages;
    for (int page = 1; page <= pages; ++page) {
      // The full path goes into aPages, from which SetUbication moves the file and EraseWork
      // deletes it.
      aPages.push_back(cPage(document, page, true));
      WriteWebFile(aPages.back(), HtmlPlaceholderPage());
    }
    const std::string navigation = DocumentFolder(document) + WebNavigationFileName(document);
    WriteWebFile(navigation, HtmlNavigationPage(cTitle, document, pages, cWebSite));
    // A separate document keeps its own navigation page for its mail; otherwise the page goes to
    // cNavigator, without which SetUbication does nothing.
    if (WebDocument* owner = DocumentOf(document)) {
      owner->cNavega = navigation;
    } else {
      cNavigator = navigation;
    }
    // Its pages, one file per recorded page number, counted from 1.
    int page = 0;
    while (i < end) {
      const int recorded = aRows[i].nPage;
      ++page;
      std::string text = HtmlPageStart(cTitle, page, lApaisado, fonts);
      // Takes the whole run of one recorded page and moves i on by at least one row, so the loops
      // around it come to an end. With recorded pages 1 and 3, the rows of page 3 go to file 2.
      for (; i < end && aRows[i].nPage == recorded; ++i) {
        text += HtmlElement(aRows[i], GetFont(aRows[i].nFont).cClass);
      }
      text += HtmlPageEnd();
      WriteWebFile(cPage(document, page, true), text);
      progress.Set(page);
    }
  }
  // Comes after all files are complete, since both ways attach or move them from disk.
  if (lDocumentBased) {
    SendDocumentsViaEmail();
  } else {
    SetUbication();
  }
}

}  // namespace printing
