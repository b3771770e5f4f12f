// The process-wide printer selection (the common print dialog's structure with its device-mode
// and device-names blocks), the print and set-up dialogs, and the selection's settings. The
// selection is filled with the system's default printer on first use and kept for the process;
// PRINTERINIT makes the next use read the default again.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <string>

#include "kit/seam.h"

namespace printing {

// The common dialogs the layer shows: the production one calls comdlg32; tests answer.
class PrintDialogs {
 public:
  virtual ~PrintDialogs() = default;
  // PrintDlgA over the structure (return-default, print or set-up by its flags).
  virtual BOOL Show(PRINTDLGA& pd) = 0;
  // The extended error code of the last dialog (0 when the user cancelled).
  virtual DWORD ExtendedError() = 0;
  static PrintDialogs& Production();
};

// The next use of the selection reads the system's default printer again.
void PRINTERINIT();
// Shows the print dialog owned by hWndOwner; the chosen printer's DC (the choice becomes the
// selection), nullptr on cancel or failure.
HDC GETPRINTDC(HWND hWndOwner);
// Shows the printer set-up dialog (owner: the argument, else the active window) inside the flag
// file; the choice becomes the selection.
void PRINTERSETUP(HWND hWndOwner = nullptr);
// A DC for the selected printer with the selection's settings; nullptr when it has no device.
HDC GETPRINTDEFAULT(HWND hWnd = nullptr);
// The common-dialog extended error code of the last dialog.
DWORD COMDLGXERR();

// The selection's device, driver and port ("" when it has none).
std::string PRNGETNAME();
std::string PRNGETDRIVE();
std::string PRNGETPORT();
// 1 portrait, 2 landscape, 0 without settings.
int PRNGETORIENTATION();

// Settings of the selection; each false (nothing changed) when it has no device mode.
bool PRNLANDSCAPE();
bool PRNPORTRAIT();
bool PRNSETCOPIES(int nCopies);
// User-defined paper of nWidth x nHeight tenths of a millimetre.
bool PRNSETSIZE(int nWidth, int nHeight);
bool PRNSETPAGE(int nPaper);
// The previous paper source (0 without settings); changed to nBin when given (not 0).
int PRNBINSOURCE(int nBin = 0);
bool PrnDraftMode(bool lOn);
// Applies the selection's settings to hDC.
bool RESETDC(HDC hDC);

// Makes the named printer the selection (with its own default settings) without touching the
// system's default printer; false (selection unchanged) when there is no such printer.
bool SelectPrinterByName(const std::string& cPrinter);

}  // namespace printing
