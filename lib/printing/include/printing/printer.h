// The printer object: draws straight on a printer DC, or records every page as an enhanced
// metafile page file (tmp0001.emf ...) in a folder of its own for the preview or a PDF file.
// Rows before columns, device units. A printer without DC (no printer installed, a cancelled
// dialog) is inert: every page and drawing method does nothing.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/printer.h"

namespace printing {

struct PrinterOptions {
  std::string cDocument = "Report";
  bool lUser = false;     // show the print dialog
  bool lPreview = false;  // record the pages
  std::optional<std::string> cModel;  // "device,driver,port": that printer, no dialog
  bool lPrvModal = false;
  bool lToPDF = false;
  std::string cFilePDF;
};

class TPrinter : public kit::Printer {
 public:
  explicit TPrinter(const PrinterOptions& options = {});
  ~TPrinter() override;
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  void StartPage() override;
  void EndPage() override;
  // Finishes the document, erases the page files and their folder, frees the DC.
  void End() override;

  // Text at a device position; nPad 0 left, 1 right, 2 centre (unset: the printer's nPad); with
  // a width the text is aligned in it and clipped to it.
  void Say(int nRow, int nCol, const std::string& cText, HFONT hFont = nullptr,
           std::optional<int> nWidth = std::nullopt,
           std::optional<COLORREF> nClrText = std::nullopt, int nBkMode = TRANSPARENT,
           std::optional<int> nPad = std::nullopt) override;

  // A line from (nTop, nLeft) to (nBottom, nRight), with hPen when given.
  void Line(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen = nullptr) override;
  // The outline of four lines.
  int Box(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen = nullptr) override;
  // The current font: hFont when given; with none and no current font, a "COURIER" font of
  // height -12 made once for this printer.
  HFONT SetFont(HFONT hFont = nullptr);
  int GetTextWidth(const std::string& cText, HFONT hFont = nullptr) override;
  int GetTextHeight(HFONT hFont = nullptr) override;
  // The character grid of the current font: 1-based rows and columns, a column the width of "B".
  void CharSay(int nRow, int nCol, const std::string& cText);
  int CharWidth();
  int CharHeight();

  // Plays a Windows metafile file (placeable or plain) over the page; nothing when it is missing
  // or unreadable.
  void ImportWMF(const std::string& cFile, bool lPlaceable = true);
  // Sends the file's bytes to the printer unchanged; nothing when it is missing.
  void ImportRAW(const std::string& cFile);

  // Selection settings, each followed by Rebuild.
  void SetLandscape();
  void SetPortrait();
  void SetCopies(int nCopies);
  void SetPage(int nPaper);
  void SetBin(int nBin);
  void DraftMode(bool lOn);
  void Setup();
  std::string GetModel() const;
  int GetOrientation() const;
  // After a change of the selection: ends a started document (drops the page surface when
  // recording) and makes a new DC for the selection. A Lexmark printer of an invoice under the
  // product's programs drops the changed settings and takes its driver's own again.
  void Rebuild();

  // Centimetres (inches) to device pixels of the printable area, never below 0.
  POINT Cmtr2Pix(double nRow, double nCol) const;
  POINT Inch2Pix(double nRow, double nCol) const;

  int nVertRes() const override { return Caps(VERTRES); }
  int nHorzRes() const override { return Caps(HORZRES); }
  int nVertSize() const override { return Caps(VERTSIZE); }
  int nHorzSize() const override { return Caps(HORZSIZE); }

  HDC hDC = nullptr;
  HDC hDCOut = nullptr;
  std::vector<std::string> aMeta;
  std::string cDir;
  std::string cDocument;
  std::string cModel;
  int nPage = 0;
  int nXOffset = 0;
  int nYOffset = 0;
  int nPad = 0;
  int nOrient = 0;
  bool lMeta = false;
  bool lStarted = false;
  bool lModified = false;
  bool lPrvModal = false;
  bool lFactura = false;
  bool lToPDF = false;
  std::string cFilePDF;
  std::string cCurDir;

 protected:
  // The next free page file's name in cDir (tmp0001.emf ...).
  std::string PageFileName(int nPage) const;

 private:
  int Caps(int nIndex) const { return hDC ? GetDeviceCaps(hDC, nIndex) : 0; }

  bool own_folder_ = false;  // cDir was made by this printer
  HFONT font_ = nullptr;
  bool own_font_ = false;  // font_ was made by this printer
};

// The print-command layer: one current printer for the process.
// _PRINTBEGIN: xModel unset: the selected printer; a number: that entry of the system's printer
// list (1-based); a text: the first entry containing it (any case). Not found: a beep and the
// print dialog.
struct PrinterChoice {
  std::optional<int> nEntry;
  std::optional<std::string> cText;
};
TPrinter* PrintBegin(const std::string& cDocument, bool lUser, bool lPreview,
                     const PrinterChoice& xModel = {}, bool lPrvModal = false);
// StartPage / EndPage of the current printer; false (nothing done) without one.
bool PageBegin();
bool PageEnd();
// Finishes the current printer (recording: the preview) and forgets it; false without one.
bool PrintEnd();
TPrinter* CurrentPrinter();
// A recording printer for a PDF file written at PrintEnd; it becomes the current printer.
TPrinter* ToPdf(const std::string& cFilePDF = "");
// The current printer; oPrinter replaces it, lForget forgets it.
TPrinter* OPrinter(TPrinter* oPrinter = nullptr, bool lForget = false);
// Makes cName the system's default printer (asked for explicitly: the only writer of it here).
void SETPRINTDEFAULT(const std::string& cName);
// Millimetres to device pixels on one axis of hDC (1 horizontal, 2 vertical), and back.
int MMPIX(int nAxis, double nMm, HDC hDC);
int PIXMM(int nAxis, int nPixels, HDC hDC);

// The printer names of the system's "Devices" list.
std::vector<std::string> AGETPRINTERS();
// True when the system has a default printer.
bool LISANYPRINTER();

// Where recorded pages go at the end of a job: the preview (it returns once it is closed and the
// printer is ended afterwards, unless a non-modal preview keeps it) and the PDF writer (page files
// joined with ";"). Production: the preview window and the PDF writer (a file it did not write is
// reported).
class RecordedPagesLink {
 public:
  virtual ~RecordedPagesLink() = default;
  // True when the preview still runs and ends the printer itself when it closes (non-modal).
  virtual bool Preview(TPrinter& /*printer*/) { return false; }
  virtual void EmfToPdf(const std::string& /*cPages*/, const std::string& /*cFilePDF*/) {}
  static RecordedPagesLink& Production();
};

}  // namespace printing
