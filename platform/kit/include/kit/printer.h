// The printer the kit's report base draws on: rows before columns, device units, an optional
// font or pen. The printing layer's printer object implements it.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

namespace kit {

class Printer {
 public:
  virtual ~Printer() = default;
  virtual void StartPage() = 0;
  virtual void EndPage() = 0;
  // Finishes the document and frees the device.
  virtual void End() = 0;
  // nPad 0 left, 1 right, 2 centre (unset: the printer's own); a width aligns and clips.
  virtual void Say(int nRow, int nCol, const std::string& cText, HFONT hFont = nullptr,
                   std::optional<int> nWidth = std::nullopt,
                   std::optional<COLORREF> nClrText = std::nullopt, int nBkMode = TRANSPARENT,
                   std::optional<int> nPad = std::nullopt) = 0;
  virtual void Line(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen = nullptr) = 0;
  virtual int Box(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen = nullptr) = 0;
  virtual int GetTextWidth(const std::string& cText, HFONT hFont = nullptr) = 0;
  virtual int GetTextHeight(HFONT hFont = nullptr) = 0;
  // The device's resolution (pixels) and size (millimetres).
  virtual int nVertRes() const = 0;
  virtual int nHorzRes() const = 0;
  virtual int nVertSize() const = 0;
  virtual int nHorzSize() const = 0;
  // Pixels per logical inch (0 without a device).
  virtual int nLogPixelX() const { return 0; }
  virtual int nLogPixelY() const { return 0; }

  // What a report asks of its device; the defaults suit a plain device.
  // True when there is something to draw on (a device context, an open file).
  virtual bool HasDevice() const { return true; }
  // True when the pages are recorded for the preview rather than printed.
  virtual bool IsRecording() const { return false; }
  // True for a device in character cells: lines become text, drawing does nothing.
  virtual bool IsTextFile() const { return false; }
  // A text-file device takes rows this wide; others ignore it.
  virtual void WidenRows(int /*nColumns*/) {}
  // DMORIENT_PORTRAIT (1) or DMORIENT_LANDSCAPE (2); 0 unknown.
  virtual int GetOrientation() const { return 0; }
  virtual void SetLandscape() {}
  // {top, left, bottom, right} filled with the brush.
  virtual void FillRect(const std::array<int, 4>& /*aRect*/, HBRUSH /*hBrush*/) {}
  virtual std::string DocumentName() const { return ""; }
  // The folder the device makes current again when it ends.
  virtual void SetCurDir(const std::string& /*cFolder*/) {}
  // Copies to print; a device that does not print ignores it.
  virtual void SetCopies(int /*nCopies*/) {}
  // Recorded pages shown in a modal preview (the caller waits until it closes).
  virtual void SetModalPreview(bool /*lModal*/) {}
  virtual void DraftMode(bool /*lOn*/) {}
  // A picture file placed at (nRow, nCol), nWidth x nHeight; a device without pictures ignores
  // it.
  virtual void SayPicture(int /*nRow*/, int /*nCol*/, const std::string& /*cFile*/, int /*nWidth*/,
                          int /*nHeight*/) {}
};

}  // namespace kit
