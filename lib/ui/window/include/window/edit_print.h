// The narrow interface through which a memo prints its lines: the print-command layer as the
// memo uses it. The printing subsystem installs the real one; until then the production printer
// is not installed and a memo's Print does nothing.
#pragma once

#include <string>

#include "kit/seam.h"

namespace window {

class MemoPrinter {
 public:
  virtual ~MemoPrinter() = default;
  // False while no printing layer is installed: printing then does nothing at all.
  virtual bool Installed() const = 0;
  // Opens a print job on the default printer, in the default font; false when the printer has
  // no device context (the memo says "Impresora no preparada").
  virtual bool PrintBegin(const std::string& cDocument) = 0;
  // The height of a printed line: the printer's vertical resolution / 60.
  virtual int RowHeight() = 0;
  virtual void PageBegin() = 0;
  virtual void Say(int nRow, int nCol, const std::string& cText) = 0;
  virtual void PageEnd() = 0;
  virtual void PrintEnd() = 0;
  static MemoPrinter& Production();
};

}  // namespace window
