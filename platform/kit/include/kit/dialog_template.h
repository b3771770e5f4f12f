// In-memory dialog templates: the classic DLGTEMPLATE built from pixel rectangles, as the
// dialogs without a resource need. A template is a byte text: the header (CDLG2CHR) followed by
// one item per control (CCTRL2CHR); each part is padded to a DWORD boundary so that the parts
// join by concatenation.
//
// Rectangles convert to dialog units with the dialog base units (GetDialogBaseUnits, through the
// screen-metrics seam): the dialog at 4 x pixels / base width and 8 x pixels / base height, its
// position relative to the owner's window rectangle; the controls at double scale,
// 8 x pixels / base width and 16 x pixels / base height, because their callers pass half sizes.
// No DS_SETFONT: the dialog gets its font when it initialises. Texts are code page 1252 and are
// written in UTF-16.
#pragma once

#include <windows.h>

#include <string>

#include "kit/rect.h"

namespace kit {

using DialogTemplate = std::string;

struct DialogHeader {
  std::string cCaption;
  DWORD nStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  TRect rect;             // pixels
  HWND hOwner = nullptr;  // the position is taken relative to its window rectangle
  int nControls = 0;      // how many items follow
};

struct DialogItem {
  std::string cClass;    // "EDIT", "STATIC", "BUTTON", "COMBOBOX", "LISTBOX" or a registered class
  std::string cCaption;  // "" when unset
  int nId = 0;
  DWORD nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  TRect rect;  // half-size pixels, see above
};

DialogTemplate CDLG2CHR(const DialogHeader& header);
DialogTemplate CCTRL2CHR(const DialogItem& item);

}  // namespace kit
