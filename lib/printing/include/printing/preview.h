// The print preview every recorded printout ends in: a maximised window over the printer's page
// files with a button bar and a menu to move between pages, zoom with a factor of 1 to 9, show
// two pages side by side, print all, the current or a range of pages, save them as a PDF file and
// close. One preview at a time; closing it ends the printer (which erases the page files).
#pragma once

#include <memory>
#include <string>

#include "printing/metafile_view.h"
#include "printing/preview_geometry.h"
#include "printing/printer.h"
#include "window/twindow.h"

namespace printing {

// Shows the preview of a recording printer. oReportDialog (optional) is the report's dialog,
// hidden while a modal preview (the printer's lPrvModal) runs. A modal preview returns once it is
// closed, a non-modal one at once.
void QZ_RPREVIEW(TPrinter& oPrinter, window::TWindow* oReportDialog = nullptr);

// The open preview; its commands are what its buttons, menu and keys run.
class Preview {
 public:
  // The open preview, nullptr when none.
  static Preview* Open();
  virtual ~Preview() = default;

  virtual void TopPage() = 0;
  virtual void PrevPage() = 0;
  virtual void NextPage() = 0;
  virtual void BottomPage() = 0;
  virtual void Zoom() = 0;
  virtual void TwoPages() = 0;
  // A factor 1 to 9 as chosen in the factor combo.
  virtual void SetFactor(int nFactor) = 0;
  virtual void PrintPage() = 0;
  virtual void ExportPdf() = 0;
  // A double click on page view 1 or 2 at a point of the view.
  virtual void ZoomAt(int nView, int nX, int nY) = 0;
  // A key pressed on page view 1.
  virtual void ViewKey(int nKey) = 0;
  // Closes the window (the printer ends with it).
  virtual void Close() = 0;

  virtual window::TWindow& Window() = 0;
  virtual TMetaFile& View(int nView) = 0;
  virtual std::string PageLabel() const = 0;
  virtual int nPage() const = 0;
  virtual int nFactor() const = 0;
  virtual bool lZoom() const = 0;
  virtual bool lTwoPages() const = 0;
};

// Prints the page files nFrom..nTo (1-based) of the printer on its own device: one spooler
// document named after the printer's document, a page per file played over the whole page.
void PrintPreviewPages(TPrinter& oPrinter, int nFrom, int nTo);

}  // namespace printing
