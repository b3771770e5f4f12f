// The printer the kit's report base draws on: rows before columns, device units, an optional
// font or pen. The printing layer's printer object implements it.
#pragma once

#include <windows.h>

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
};

}  // namespace kit
