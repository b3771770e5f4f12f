// TQZRFile: the pseudo-printer that writes a report as plain text. The report engines lay the
// report out in character cells on it (every size 1 per character, 64 rows of 80 columns,
// landscape); each finished page goes to the file as rows of text. Drawing does nothing.
#pragma once

#include <string>
#include <utility>

#include "kit/printer.h"
#include "printing/text_pages.h"

namespace printing {

class TQZRFile final : public kit::Printer {
 public:
  // Creates (or truncates) cFile; without it (hDC 0) the reports are not created.
  explicit TQZRFile(const std::string& cFile)
      : pages_(cFile), hDC(pages_.Ok() ? 1 : 0), hDCOut(hDC) {}

  void StartPage() override { pages_.StartPage(); }
  void EndPage() override { pages_.EndPage(); }
  void End() override { pages_.End(); }
  void Say(int nRow, int nCol, const std::string& cText, HFONT = nullptr,
           std::optional<int> nWidth = std::nullopt, std::optional<COLORREF> = std::nullopt,
           int = TRANSPARENT, std::optional<int> = std::nullopt) override {
    pages_.Say(nRow, nCol, cText, nWidth.value_or(-1));
  }
  void CmSay(int nRow, int nCol, const std::string& cText) { pages_.Say(nRow, nCol, cText); }
  void CharSay(int nRow, int nCol, const std::string& cText) { pages_.Say(nRow, nCol, cText); }
  void SetHeight(int nRows) { pages_.SetHeight(nRows); }
  void SetSize(int nWidth, int nHeight) { pages_.SetSize(nWidth, nHeight); }

  void Line(int, int, int, int, HPEN = nullptr) override {}
  int Box(int, int, int, int, HPEN = nullptr) override { return 0; }
  int GetTextWidth(const std::string& cText, HFONT = nullptr) override {
    return static_cast<int>(cText.size());
  }
  int GetTextHeight(HFONT = nullptr) override { return 1; }
  int CharWidth() const { return 1; }
  int CharHeight() const { return 1; }
  int nVertRes() const override { return pages_.nHeight; }
  int nHorzRes() const override { return pages_.nWidth; }
  int nVertSize() const override { return static_cast<int>(pages_.nHeight * 25.4); }
  int nHorzSize() const override { return static_cast<int>(pages_.nWidth * 25.4); }
  int nLogPixelX() const override { return 1; }
  int nLogPixelY() const override { return 1; }
  bool HasDevice() const override { return hDC != 0; }
  bool IsTextFile() const override { return true; }
  void WidenRows(int nColumns) override { pages_.SetWidth(nColumns); }
  int GetOrientation() const override { return 2; }
  std::string DocumentName() const override { return pages_.cDocument; }

  // The folder End makes current again.
  void SetCurDir(const std::string& cFolder) override { pages_.cCurDir = cFolder; }
  const std::string& GetCurDir() const { return pages_.cCurDir; }
  // {width, height} in characters; a position in characters is itself.
  std::pair<int, int> GetPhySize() const { return {pages_.nWidth, pages_.nHeight}; }
  std::pair<double, double> Cmtr2Pix(double nRow, double nCol) const { return {nRow, nCol}; }

  // What a printer draws or sets and a text file has no place for: nothing.
  void SayBitmap(int, int, const std::string&, int = 0, int = 0) {}
  void SetPos(int, int) {}
  int SetPixelMode() { return 0; }
  int SetTwipsMode() { return 0; }
  int SetLoInchMode() { return 0; }
  int SetHiInchMode() { return 0; }
  int SetLoMetricMode() { return 0; }
  int SetHiMetricMode() { return 0; }
  int SetIsotropicMode() { return 0; }
  int SetAnisotropicMode() { return 0; }
  bool SetWindowExt(int, int) { return false; }
  bool SetViewPortExt(int, int) { return false; }
  void SetPortrait() {}
  void SetCopies(int) override {}
  void Setup() {}
  void Rebuild() {}
  HFONT Font(HFONT = nullptr) { return nullptr; }
  std::pair<double, double> Inch2Pix(double nRow, double nCol) const { return {nRow, nCol}; }
  void DraftMode(bool) override {}

  TextPages& Pages() { return pages_; }

 private:
  TextPages pages_;

 public:
  int hDC;
  int hDCOut;
  bool lPrvModal = false;
};

}  // namespace printing
