// The HTML printer: a printer for the default printer that draws nothing but records every text,
// line, box and bitmap as a row of its HTML export's table, positions in millimetres. The report
// plays on it; Activate then writes the pages and asks where they go, End removes the work.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/html_export.h"
#include "printing/printer.h"

namespace printing {

class TQZWebPr final : public TPrinter {
 public:
  // Its export titled cDocument; usable when the export's work folder and table are.
  explicit TQZWebPr(const std::string& cDocument, bool lDocumentBased = false);
  ~TQZWebPr() override;

  bool Ok() const { return oQZWeb && oQZWeb->Ok() && hDC != nullptr; }
  void Activate(bool lNarrow = false) { oQZWeb->Activate(lNarrow); }
  // The export's preview (pages, destination, work removed), then the printer ended.
  void Preview(bool lNarrow = false) {
    oQZWeb->Preview(lNarrow);
    TPrinter::End();
  }
  // Ends the export (its work folder removed), then the printer.
  void End() override;

  void StartPage() override;
  void EndPage() override {}

  void Say(int nRow, int nCol, const std::string& cText, HFONT hFont = nullptr,
           std::optional<int> nWidth = std::nullopt,
           std::optional<COLORREF> nClrText = std::nullopt, int nBkMode = TRANSPARENT,
           std::optional<int> nPad = std::nullopt) override;
  // Records the image file (copied into the work folder) nWidth x nHeight device units; a size
  // of 0 is the picture's own in pixels, as the printer draws it.
  void SayBitmap(int nRow, int nCol, const std::string& cFile, int nSizeX, int nSizeY);
  void SayPicture(int nRow, int nCol, const std::string& cFile, int nWidth, int nHeight) override {
    SayBitmap(nRow, nCol, cFile, nWidth, nHeight);
  }
  // A caller's image has no file to copy: nothing is recorded.
  void SayImage(int, int, const PrinterImage&, int = 0, int = 0, DWORD = SRCCOPY) {}
  void Line(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen = nullptr) override;
  int Box(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen = nullptr) override;

  // The recording itself, in device units.
  void QZTextOut(int nRow, int nCol, const std::string& cText, HFONT hFont, uint32_t nColor,
                 int nPad);
  void QZLine(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen);
  void QZRectangle(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen);
  void QZDibDraw(int nRow, int nCol, const std::string& cFile, int nSizeX, int nSizeY);

  int nHeight() const { return nVertRes(); }
  int nWidth() const { return nHorzRes(); }

  void BeginDocument(const std::string& cTitle, std::vector<std::string> aTo,
                     std::vector<std::string> aCc, std::vector<std::string> aBcc,
                     const std::string& cText, const std::string& cDocName,
                     bool lShowUserInterface = true) {
    oQZWeb->BeginDocument(cTitle, std::move(aTo), std::move(aCc), std::move(aBcc), cText, cDocName,
                          lShowUserInterface);
  }
  void EndDocument() { oQZWeb->EndDocument(); }
  // The folder End makes current again (the export's and the printer's).
  void SetCurDir(const std::string& cFolder) override {
    oQZWeb->SetCurDir(cFolder);
    TPrinter::SetCurDir(cFolder);
  }
  const std::string& GetCurDir() const { return oQZWeb->GetCurDir(); }

  std::unique_ptr<TQZWeb> oQZWeb;

 private:
  double RowMm(double nRow) const;
  double ColMm(double nCol) const;
  // The pen's colour, width in points and style.
  void RecordShape(WebData nType, int nTop, int nLeft, int nBottom, int nRight, HPEN hPen);
};

// The report engine's HTML destination: a new HTML printer for the report titled cTitle, or
// nullptr when its work folder or table cannot be made (the report is then not made).
std::unique_ptr<TQZWebPr> HtmlReportPrinter(const std::string& cTitle, bool lDocumentBased = false);
// Once the report has played on it: the pages and their destination (lNarrow: the report was
// narrowed, landscape pages), then the printer ended and its work folder removed.
void FinishHtmlReport(TQZWebPr& oPrinter, bool lNarrow);

}  // namespace printing
