// The process-wide printer selection and its settings.
#include "printing/selection.h"

#include <winspool.h>

#include <vector>

#include "printing/flag_file.h"

namespace printing {

namespace {

class SystemPrintDialogs final : public PrintDialogs {
 public:
  BOOL Show(PRINTDLGA& pd) override { return PrintDlgA(&pd); }
  DWORD ExtendedError() override { return CommDlgExtendedError(); }
};

// The handles in pd are owned here: whoever replaces one frees the old block through
// ReplaceSelectionBlock.
struct PrinterSelection {
  PRINTDLGA pd{};
  // True once a fill has been tried, even when it found no printer; PRINTERINIT clears it.
  bool ready = false;
  DWORD last_error = 0;
};

PrinterSelection& Selection() {
  static PrinterSelection selection;
  return selection;
}

PrintDialogs& SelectionDialogs() { return kit::Seam<PrintDialogs>::Get(); }

// Passing the handle already held changes nothing, so a block is never freed while it stays in the
// selection.
void ReplaceSelectionBlock(HGLOBAL& held, HGLOBAL replacement) {
  if (held && held != replacement) GlobalFree(held);
  held = replacement;
}

// Runs a dialog over the selection and keeps its error code.
BOOL RunSelectionDialog(PRINTDLGA& pd) {
  const BOOL ok = SelectionDialogs().Show(pd);
  // The extended error is read right after the failed call, before another common dialog can
  // overwrite it. A dialog the user cancels also returns false, but its code is 0.
  Selection().last_error = ok ? 0 : SelectionDialogs().ExtendedError();
  return ok;
}

// Fills the selection with the system's default printer when it is not ready.
PRINTDLGA& FilledSelection() {
  FlagFileScope flag;
  PrinterSelection& selection = Selection();
  if (!selection.ready) {
    // Set before the dialog runs, so a system without a default printer is asked once and not on
    // every query. The handles then stay null and the callers answer with their empty results
    // until PRINTERINIT.
    selection.ready = true;
    // Both blocks are freed before the structure is cleared, since clearing it first would lose
    // their handles.
    ReplaceSelectionBlock(selection.pd.hDevMode, nullptr);
    ReplaceSelectionBlock(selection.pd.hDevNames, nullptr);
    selection.pd = PRINTDLGA{};
    selection.pd.lStructSize = sizeof(PRINTDLGA);
    selection.pd.hwndOwner = GetActiveWindow();
    // Returns the default printer's blocks without showing a dialog. PrintDlg demands that
    // hDevMode and hDevNames be null for this, which the reset above ensures.
    selection.pd.Flags = PD_RETURNDEFAULT;
    selection.pd.nFromPage = 1;
    selection.pd.nToPage = 65535;
    RunSelectionDialog(selection.pd);
  }
  return selection.pd;
}

// The device-mode block of the selection, locked for a scope (null when there is none).
class LockedDevMode {
 public:
  explicit LockedDevMode(HGLOBAL hDevMode)
      : block_(hDevMode),
        mode_(hDevMode ? static_cast<DEVMODEA*>(GlobalLock(hDevMode)) : nullptr) {}
  // Unlocks only what was really locked, so the lock count stays balanced when there is no block
  // or GlobalLock failed.
  ~LockedDevMode() {
    if (mode_) GlobalUnlock(block_);
  }
  LockedDevMode(const LockedDevMode&) = delete;
  LockedDevMode& operator=(const LockedDevMode&) = delete;
  DEVMODEA* get() const { return mode_; }

 private:
  HGLOBAL block_;
  DEVMODEA* mode_;
};

// One of the names of the device-names block ("" when there is none).
std::string DevNamesText(HGLOBAL hDevNames, WORD DEVNAMES::*offset) {
  if (!hDevNames) return {};
  const auto* names = static_cast<const DEVNAMES*>(GlobalLock(hDevNames));
  if (!names) return {};
  // The offsets count characters from the start of the block, and in the ANSI structure a
  // character is a byte. The text is copied before the unlock, as the pointer may not be used
  // after it.
  std::string text(reinterpret_cast<const char*>(names) + names->*offset);
  GlobalUnlock(hDevNames);
  return text;
}

// Changes the selection's device mode; false when it has none.
template <typename Change>
bool ChangeDevMode(Change change) {
  // The block stays locked while the change runs, so the reference given to it must not be kept
  // afterwards.
  LockedDevMode mode(FilledSelection().hDevMode);
  if (!mode.get()) return false;
  change(*mode.get());
  return true;
}

// Makes a movable block, the kind the print dialogs expect in hDevMode and hDevNames. The caller
// owns it; null means that the allocation failed.
HGLOBAL GlobalCopyOf(const void* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return nullptr;
  void* target = GlobalLock(block);
  memcpy(target, data, size);
  GlobalUnlock(block);
  return block;
}

HGLOBAL DevNamesBlockFor(const std::string& cDriver, const std::string& cDevice,
                         const std::string& cPort) {
  // The space for the header comes first, so each append returns an offset from the start of the
  // block. With an 8-byte header and the driver "winspool", the driver is at 8 and the device at 8
  // + 8 + 1 = 17.
  std::vector<char> data(sizeof(DEVNAMES));
  auto append = [&data](const std::string& text) {
    const WORD at = static_cast<WORD>(data.size());
    data.insert(data.end(), text.begin(), text.end());
    data.push_back('\0');
    return at;
  };
  DEVNAMES names{};
  names.wDriverOffset = append(cDriver);
  names.wDeviceOffset = append(cDevice);
  names.wOutputOffset = append(cPort);
  // The header is written last because its offsets are known only after the appends, which may
  // also have moved the vector's storage.
  memcpy(data.data(), &names, sizeof names);
  return GlobalCopyOf(data.data(), data.size());
}

}  // namespace

PrintDialogs& PrintDialogs::Production() {
  static SystemPrintDialogs dialogs;
  return dialogs;
}

// Only marks the selection as stale: the next function that needs it frees the old blocks and
// reads the default printer again, dropping every setting made so far.
void PRINTERINIT() { Selection().ready = false; }

// Shows the print dialog on the current selection. The choices made there stay in the selection,
// and the caller owns the returned DC; null means cancelled or failed.
HDC GETPRINTDC(HWND hWndOwner) {
  PRINTDLGA& pd = FilledSelection();
  pd.hwndOwner = hWndOwner;
  pd.Flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
  pd.hDC = nullptr;
  return RunSelectionDialog(pd) ? pd.hDC : nullptr;
}

namespace {
// Returning 0 leaves every message to the dialog's own handling.
UINT_PTR CALLBACK SetupHookHandlesNothing(HWND, UINT, WPARAM, LPARAM) { return 0; }
}  // namespace

void PRINTERSETUP(HWND hWndOwner) {
  PRINTDLGA& pd = FilledSelection();
  FlagFileScope flag;
  pd.hwndOwner = hWndOwner ? hWndOwner : GetActiveWindow();
  pd.Flags = PD_PRINTSETUP | PD_USEDEVMODECOPIES | PD_ENABLESETUPHOOK;
  pd.lpfnSetupHook = SetupHookHandlesNothing;
  RunSelectionDialog(pd);
}

// Creates a DC from the selection without a dialog, so settings must be changed before this call,
// or applied later with RESETDC. The caller owns the DC. The window argument is ignored.
HDC GETPRINTDEFAULT(HWND) {
  PRINTDLGA& pd = FilledSelection();
  const std::string device = DevNamesText(pd.hDevNames, &DEVNAMES::wDeviceOffset);
  if (device.empty()) return nullptr;
  const std::string driver = DevNamesText(pd.hDevNames, &DEVNAMES::wDriverOffset);
  const std::string port = DevNamesText(pd.hDevNames, &DEVNAMES::wOutputOffset);
  // The lock lasts until the function returns, so the mode pointer is valid throughout CreateDCA.
  // A null mode makes the driver use its own defaults.
  LockedDevMode mode(pd.hDevMode);
  return CreateDCA(driver.c_str(), device.c_str(), port.c_str(), mode.get());
}

// Reports the last dialog run over the selection and does not fill the selection itself.
DWORD COMDLGXERR() { return Selection().last_error; }

std::string PRNGETNAME() {
  PRINTDLGA& pd = FilledSelection();
  FlagFileScope flag;
  return DevNamesText(pd.hDevNames, &DEVNAMES::wDeviceOffset);
}

std::string PRNGETDRIVE() {
  return DevNamesText(FilledSelection().hDevNames, &DEVNAMES::wDriverOffset);
}

std::string PRNGETPORT() {
  return DevNamesText(FilledSelection().hDevNames, &DEVNAMES::wOutputOffset);
}

int PRNGETORIENTATION() {
  LockedDevMode mode(FilledSelection().hDevMode);
  return mode.get() ? mode.get()->dmOrientation : 0;
}

bool PRNLANDSCAPE() {
  return ChangeDevMode([](DEVMODEA& dm) { dm.dmOrientation = DMORIENT_LANDSCAPE; });
}

bool PRNPORTRAIT() {
  return ChangeDevMode([](DEVMODEA& dm) { dm.dmOrientation = DMORIENT_PORTRAIT; });
}

bool PRNSETCOPIES(int nCopies) {
  return ChangeDevMode([nCopies](DEVMODEA& dm) {
    dm.dmCopies = static_cast<short>(nCopies);
    dm.dmFields |= DM_COPIES;
  });
}

// Sizes are in tenths of a millimetre, as the device mode has them: 2100 by 1480 is a sheet of 210
// x 148 mm.
bool PRNSETSIZE(int nWidth, int nHeight) {
  return ChangeDevMode([nWidth, nHeight](DEVMODEA& dm) {
    dm.dmPaperSize = DMPAPER_USER;
    dm.dmPaperWidth = static_cast<short>(nWidth);
    dm.dmPaperLength = static_cast<short>(nHeight);
    dm.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
  });
}

bool PRNSETPAGE(int nPaper) {
  return ChangeDevMode([nPaper](DEVMODEA& dm) {
    dm.dmPaperSize = static_cast<short>(nPaper);
    dm.dmFields |= DM_PAPERSIZE;
  });
}

// Returns the bin in force before the call. With 0 it only reads, and without a device mode it
// returns 0.
int PRNBINSOURCE(int nBin) {
  int previous = 0;
  ChangeDevMode([&previous, nBin](DEVMODEA& dm) {
    previous = dm.dmDefaultSource;
    if (nBin != 0) {
      dm.dmDefaultSource = static_cast<short>(nBin);
      dm.dmFields |= DM_DEFAULTSOURCE;
    }
  });
  return previous;
}

bool PrnDraftMode(bool lOn) {
  return ChangeDevMode([lOn](DEVMODEA& dm) {
    dm.dmFields |= DM_PRINTQUALITY;
    dm.dmPrintQuality = static_cast<short>(lOn ? DMRES_DRAFT : DMRES_HIGH);
  });
}

// Applies the selection's present settings to a DC that already exists; Windows refuses this
// between StartPage and EndPage.
bool RESETDC(HDC hDC) {
  LockedDevMode mode(FilledSelection().hDevMode);
  return mode.get() && ResetDCA(hDC, mode.get()) != nullptr;
}

bool SelectPrinterByName(const std::string& cPrinter) {
  // Filling first also marks the selection as ready, so the next query does not replace the chosen
  // printer with the default one.
  PRINTDLGA& pd = FilledSelection();
  HANDLE hPrinter = nullptr;
  if (!OpenPrinterA(const_cast<char*>(cPrinter.c_str()), &hPrinter, nullptr)) return false;
  DWORD needed = 0;
  // Called without a buffer, it fails but reports the bytes needed.
  GetPrinterA(hPrinter, 2, nullptr, 0, &needed);
  std::vector<BYTE> buffer(needed);
  bool found = needed > 0 && GetPrinterA(hPrinter, 2, buffer.data(), needed, &needed);
  HGLOBAL mode_block = nullptr;
  HGLOBAL names_block = nullptr;
  if (found) {
    const auto* info = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    // With no buffers and no mode flags, this returns the size of the full device mode, including
    // the driver's private data behind the public structure.
    const LONG size = DocumentPropertiesA(nullptr, hPrinter, const_cast<char*>(cPrinter.c_str()),
                                          nullptr, nullptr, 0);
    if (size > 0) {
      std::vector<BYTE> mode(static_cast<size_t>(size));
      if (DocumentPropertiesA(nullptr, hPrinter, const_cast<char*>(cPrinter.c_str()),
                              reinterpret_cast<DEVMODEA*>(mode.data()), nullptr,
                              DM_OUT_BUFFER) == IDOK) {
        mode_block = GlobalCopyOf(mode.data(), mode.size());
      }
    }
    names_block = DevNamesBlockFor("winspool", cPrinter, info->pPortName ? info->pPortName : "");
    found = mode_block && names_block;
  }
  ClosePrinter(hPrinter);
  // Either block may have been made without the other, so each is freed on its own. The selection
  // has not been touched yet and keeps its earlier printer.
  if (!found) {
    if (mode_block) GlobalFree(mode_block);
    if (names_block) GlobalFree(names_block);
    return false;
  }
  ReplaceSelectionBlock(pd.hDevMode, mode_block);
  ReplaceSelectionBlock(pd.hDevNames, names_block);
  return true;
}

}  // namespace printing
