// The preview's print dialog (resource 20101): all pages, the current page or a checked range.
#pragma once

#include <optional>

#include "window/twindow.h"

namespace printing {

struct PreviewPrintChoice {
  int nFrom = 1, nTo = 1;
};

// Asks which pages to print; unset when cancelled. A range is accepted only when
// 1 <= from <= to <= nPages (a beep, and the edit keeps the focus, otherwise).
std::optional<PreviewPrintChoice> AskPreviewPrintRange(window::TWindow* oOwner, int nCurrent,
                                                       int nPages);

// Whether a typed range is acceptable: 1 <= nFrom <= nTo <= nPages.
bool PreviewRangeAccepted(int nFrom, int nTo, int nPages);

}  // namespace printing
