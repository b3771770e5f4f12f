// The printer object: draws straight on a printer DC, or records every page as an enhanced
// metafile page file (tmp0001.emf ...) in a folder of its own for the preview or a PDF file.
// Rows before columns, device units. A printer without DC (no printer installed, a cancelled
// dialog) is inert: every page and drawing method does nothing.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "kit/gdi_object.h"
#include "kit/printer.h"
#include "printing/page_geometry.h"

namespace printing {

struct PrinterOptions {
  std::string cDocument = "Report";
  bool lUser = false;                 // show the print dialog
  bool lPreview = false;              // record the pages
  std::optional<std::string> cModel;  // "device,driver,port": that printer, no dialog
  bool lPrvModal = false;
  bool lToPDF = false;
  std::string cFilePDF;
};

// An image the caller owns, drawn by SayImage.
struct PrinterImage {
  HBITMAP hBitmap = nullptr;
  HPALETTE hPalette = nullptr;
  int nWidth = 0;
  int nHeight = 0;
};

class TPrinter : public kit::Printer, public DeviceCapabilities {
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

  // Say at a position in centimetres (inches) from the page's corner; the width stays in device
  // units.
  void CmSay(double nRow, double nCol, const std::string& cText, HFONT hFont = nullptr,
             std::optional<int> nWidth = std::nullopt,
             std::optional<COLORREF> nClrText = std::nullopt, int nBkMode = TRANSPARENT,
             std::optional<int> nPad = std::nullopt);
  void InchSay(double nRow, double nCol, const std::string& cText, HFONT hFont = nullptr,
               std::optional<int> nWidth = std::nullopt,
               std::optional<COLORREF> nClrText = std::nullopt, int nBkMode = TRANSPARENT,
               std::optional<int> nPad = std::nullopt);

  // A bitmap resource of that number, or of that name when cBitmap is no existing file, else the
  // image file, drawn at (nRow, nCol) nWidth x nHeight (0: the bitmap's own side) with the
  // raster operation; nothing when it does not load.
  void SayBitmap(int nRow, int nCol, const std::string& cBitmap, int nWidth = 0, int nHeight = 0,
                 DWORD nRaster = SRCCOPY);
  void SayBitmap(int nRow, int nCol, int nResId, int nWidth = 0, int nHeight = 0,
                 DWORD nRaster = SRCCOPY);
  // The caller's image drawn the same way; one side given as 0 follows the other's scale.
  void SayImage(int nRow, int nCol, const PrinterImage& oImage, int nWidth = 0, int nHeight = 0,
                DWORD nRaster = SRCCOPY);
  void SayPicture(int nRow, int nCol, const std::string& cFile, int nWidth, int nHeight) override {
    SayBitmap(nRow, nCol, cFile, nWidth, nHeight);
  }

  // A line from (nTop, nLeft) to (nBottom, nRight), with hPen when given.
  void Line(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen = nullptr) override;
  // The outline of four lines.
  int Box(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen = nullptr) override;
  // The current drawing position.
  void SetPos(int nRow, int nCol);
  // GDI's RoundRect with the six numbers in this order: the pen hPen, else a solid black one of
  // width 1; the fill a solid brush of nClrFill, else the surface's current brush.
  void RoundBox(int nLeft, int nTop, int nRight, int nBottom, int nEllipseWidth, int nEllipseHeight,
                HPEN hPen = nullptr, std::optional<COLORREF> nClrFill = std::nullopt);
  // {top, left, bottom, right} filled with the brush.
  void FillRect(const std::array<int, 4>& aRect, HBRUSH hBrush) override;
  // GDI's shapes of the same names, rows as y and columns as x (Pie: GDI's own order).
  void Arc(int nTop, int nLeft, int nBottom, int nRight, int nRowStart, int nColStart, int nRowEnd,
           int nColEnd, HPEN hPen = nullptr);
  void Chord(int nTop, int nLeft, int nBottom, int nRight, int nRowStart, int nColStart,
             int nRowEnd, int nColEnd, HPEN hPen = nullptr);
  void Ellipse(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen = nullptr);
  void Pie(int nLeft, int nTop, int nRight, int nBottom, int nXStart, int nYStart, int nXEnd,
           int nYEnd, HPEN hPen = nullptr);
  // Both set one pixel (a page cannot be read back): GetPixel in nColor, SetPixel in black; the
  // colour set (CLR_INVALID without a page).
  COLORREF GetPixel(int nRow, int nCol, COLORREF nColor);
  COLORREF SetPixel(int nRow, int nCol);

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
  void SetLandscape() override;
  void SetPortrait();
  void SetCopies(int nCopies) override;
  // User-defined paper of nWidth x nHeight tenths of a millimetre.
  void SetSize(int nWidth, int nHeight);
  void SetPage(int nPaper);
  void SetBin(int nBin);
  void DraftMode(bool lOn) override;
  void Setup();
  std::string GetModel() const;
  std::string GetDriver() const;
  std::string GetPort() const;
  int GetOrientation() const override;
  // After a change of the selection: ends a started document (drops the page surface when
  // recording) and makes a new DC for the selection. A Lexmark printer of an invoice under the
  // product's programs drops the changed settings and takes its driver's own again.
  void Rebuild();

  // Centimetres (inches) to device pixels of the printable area, never below 0.
  RowCol Cmtr2Pix(double nRow, double nCol) const;
  RowCol Inch2Pix(double nRow, double nCol) const;
  // {top, left, bottom, right} in centimetres to device pixels of the printable area.
  PageRect CmRect2Pix(const PageRect& aRect) const;
  // {width, height} in inches to device pixels (no offsets); a side not given stays 0.
  PageSize SizeInch2Pix(double nHeight = 0, double nWidth = 0) const;
  // Device pixels to millimetres (inches).
  RowCol Pix2Mmtr(double nRow, double nCol) const;
  RowCol Pix2Inch(double nRow, double nCol) const;
  // The physical page in millimetres ({0, 0} without a device).
  PageSize GetPhySize() const;

  int nVertRes() const override { return Caps(VERTRES); }
  int nHorzRes() const override { return Caps(HORZRES); }
  int nVertSize() const override { return Caps(VERTSIZE); }
  int nHorzSize() const override { return Caps(HORZSIZE); }
  int nLogPixelX() const override { return Caps(LOGPIXELSX); }
  int nLogPixelY() const override { return Caps(LOGPIXELSY); }
  bool HasDevice() const override { return hDC != nullptr; }
  bool IsRecording() const override { return lMeta; }
  std::string DocumentName() const override { return cDocument; }

  // Mapping modes of hDC; each answers the previous mode (0 without a device).
  int SetPixelMode();
  int SetTwipsMode();
  int SetLoInchMode();
  int SetHiInchMode();
  int SetLoMetricMode();
  int SetHiMetricMode();
  int SetIsotropicMode();
  int SetAnisotropicMode();
  // Window and viewport extents of hDC; false without a device.
  bool SetWindowExt(int nX, int nY);
  bool SetViewPortExt(int nX, int nY);

  // The folder End makes current again.
  void SetCurDir(const std::string& cFolder) override { cCurDir = cFolder; }
  const std::string& GetCurDir() const { return cCurDir; }
  void SetModalPreview(bool lModal) override { lPrvModal = lModal; }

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
  PrintOffset Offset() const { return {nXOffset, nYOffset}; }
  int SetMappingMode(int nMode);
  // Draws a loaded bitmap as SayBitmap and SayImage do (the bitmap stays the caller's).
  void DrawPrinterBitmap(int nRow, int nCol, HBITMAP hBitmap, HPALETTE hPalette, DrawSize size,
                         DWORD nRaster);

  bool own_folder_ = false;   // cDir was made by this printer
  HFONT font_ = nullptr;      // the font the printer writes in
  kit::OwnedFont made_font_;  // the one it made when none was given
};

// The printing offsets of a report's device in pixels: those the printer object keeps, none for
// a device that is not one (a text file).
PrintOffset PrintingOffsetOf(const kit::Printer& device);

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
// Finishes the current printer (recording: the preview) and forgets it; false without one. A
// printer left to a non-modal preview is kept until the preview closes.
bool PrintEnd();
// Lets go of a printer the print-command layer made, once its preview has ended it (nothing for
// another printer).
void ReleaseLayerPrinter(const TPrinter* oPrinter);
// The printers the print-command layer holds.
size_t LayerPrinterCount();
TPrinter* CurrentPrinter();
// A recording printer for a PDF file written at PrintEnd; it becomes the current printer.
TPrinter* ToPdf(const std::string& cFilePDF = "");
// The current printer; oPrinter replaces it, lForget forgets it.
TPrinter* OPrinter(TPrinter* oPrinter = nullptr, bool lForget = false);
// Appends the marked call frames to "Debug2.log" in the current folder, innermost first, one a
// line: as many blanks as the level, the name, "(", its line, ")". C++ keeps no names of its own
// stack: the frames are those that mark themselves (base::CallFrame).
void PRINTSTACK();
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
