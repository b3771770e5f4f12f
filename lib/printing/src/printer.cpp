// The printer object.
#include "printing/printer.h"

#include <direct.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "kit/dc_scopes.h"
#include "kit/gdi_object.h"
#include "kit/message_boxes.h"
#include "xbase/registry.h"
#include "xbase/settings.h"
#include "kit/seam.h"
#include "printing/documents.h"
#include "printing/metafiles.h"
#include "printing/selection.h"

namespace printing {
namespace {

constexpr char kNoPrinterText[] =
    "¡No hay ninguna impresora instalada!\r\nPor favor, salga de la aplicación e instale una "
    "impresora";

bool PrinterFolderExists(const std::string& cFolder) {
  const DWORD attributes = GetFileAttributesA(cFolder.c_str());
  return !cFolder.empty() && attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The temporary folder of the page files: TEMP, else TMP (one trailing backslash removed), else
// the Windows folder.
std::string PageFilesBaseFolder() {
  for (const char* name : {"TEMP", "TMP"}) {
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    if (length == 0 || length >= sizeof value) continue;
    std::string folder(value);
    if (folder.ends_with('\\')) folder.pop_back();
    if (!folder.empty()) return PrinterFolderExists(folder) ? folder : std::string{};
  }
  return {};
}

std::string WindowsFolder() {
  char folder[MAX_PATH] = {};
  GetWindowsDirectoryA(folder, sizeof folder);
  return folder;
}

// A folder of this printer's own below `cBase`, made exclusively (CreateDirectory fails when it
// exists): page files of different jobs never meet.
std::string MakeOwnPageFolder(const std::string& cBase) {
  const DWORD process = GetCurrentProcessId();
  for (unsigned n = 0; n < 10000; ++n) {
    char name[64];
    snprintf(name, sizeof name, "\\Prn%lu_%u", static_cast<unsigned long>(process), n);
    const std::string folder = cBase + name;
    if (CreateDirectoryA(folder.c_str(), nullptr)) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

std::string CurrentFolder() {
  char folder[MAX_PATH] = {};
  return _getcwd(folder, sizeof folder) ? std::string(folder) : std::string{};
}

std::string SelectionModel() { return PRNGETNAME() + "," + PRNGETDRIVE() + "," + PRNGETPORT(); }

TPrinter*& CurrentPrinterSlot() {
  static TPrinter* current = nullptr;
  return current;
}

// The printers the layer made, kept until _PRINTEND ends them (a replaced current printer stays
// alive for whoever still holds it).
std::vector<std::unique_ptr<TPrinter>>& LayerPrinters() {
  static std::vector<std::unique_ptr<TPrinter>> printers;
  return printers;
}

}  // namespace

TPrinter::TPrinter(const PrinterOptions& options) {
  if (options.lUser) {
    hDC = GETPRINTDC(GetActiveWindow());
    if (hDC) cModel = SelectionModel();
  } else if (!options.cModel) {
    hDC = GETPRINTDEFAULT();
    if (hDC) cModel = SelectionModel();
  } else {
    // The model's printer is selected for this process only: the system's default printer is
    // never rewritten.
    const std::string device = options.cModel->substr(0, options.cModel->find(','));
    if (SelectPrinterByName(device)) hDC = GETPRINTDEFAULT();
    cModel = *options.cModel;
  }
  if (hDC) {
    const DevicePoint offset = PRNOFFSET(hDC);
    nXOffset = offset.x;
    nYOffset = offset.y;
    nOrient = PRNGETORIENTATION();
  } else if (COMDLGXERR() != 0) {
    kit::ShowBox(kit::BoxKind::Stop, kNoPrinterText);
  } else {
    nOrient = 1;
  }
  cDocument = options.cDocument;
  lMeta = options.lPreview || options.lToPDF;
  lPrvModal = options.lPrvModal;
  lToPDF = options.lToPDF;
  if (lToPDF) cFilePDF = options.cFilePDF;
  if (lMeta) {
    std::string base = PageFilesBaseFolder();
    if (base.empty()) base = WindowsFolder();
    cDir = MakeOwnPageFolder(base);
    own_folder_ = !cDir.empty();
  } else {
    hDCOut = hDC;
  }
  cCurDir = CurrentFolder();
}

TPrinter::~TPrinter() { End(); }

PrintOffset PrintingOffsetOf(const kit::Printer& device) {
  const auto* printer = dynamic_cast<const TPrinter*>(&device);
  return printer ? PrintOffset{printer->nXOffset, printer->nYOffset} : PrintOffset{};
}

std::string TPrinter::PageFileName(int nPageNumber) const {
  char stem[32];
  snprintf(stem, sizeof stem, "\\tmp%04d", nPageNumber);
  std::string name = cDir + stem + ".emf";
  for (int n = 1; GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES &&
                  !DeleteFileA(name.c_str()) && n < 10000;
       ++n) {
    name = cDir + stem + "_" + std::to_string(n) + ".emf";
  }
  return name;
}

namespace {

// Numbers are formatted without fixed decimals for the scope (the page's own formatting).
class PrinterFixedOff {
 public:
  PrinterFixedOff() : previous_(xb::settings::SetFixed(false)) {}
  ~PrinterFixedOff() { xb::settings::SetFixed(previous_); }
  PrinterFixedOff(const PrinterFixedOff&) = delete;
  PrinterFixedOff& operator=(const PrinterFixedOff&) = delete;

 private:
  bool previous_;
};

}  // namespace

void TPrinter::StartPage() {
  if (!hDC) return;
  PrinterFixedOff fixed_off;
  if (!lMeta && !lStarted) {
    PrnStartDoc(hDC, cDocument);
    lStarted = true;
  }
  ++nPage;
  if (lMeta) {
    aMeta.push_back(PageFileName(nPage));
    hDCOut = CREATEENHMETAFILE(hDC, aMeta.back(), cDocument);
  } else {
    PrnStartPage(hDC);
  }
}

void TPrinter::EndPage() {
  if (!hDC) return;
  if (!lMeta) {
    PrnEndPage(hDC);
    return;
  }
  if (aMeta.empty()) {
    kit::ShowBox(kit::BoxKind::Alert, "The temporal metafile could not be created",
                 "Printer object Error");
    return;
  }
  if (hDCOut) DELETEENHMETAFILE(CLOSEENHMETAFILE(hDCOut), cDocument);
  hDCOut = nullptr;
  if (GetFileAttributesA(aMeta.back().c_str()) == INVALID_FILE_ATTRIBUTES) {
    kit::ShowBox(kit::BoxKind::Alert,
                 "Could not create temporary file: " + aMeta.back() +
                     "\r\n\r\nPlease check your free space on your hard drive \r\nand the amount "
                     "of files handles available.",
                 "Print preview error");
  }
}

void TPrinter::End() {
  if (hDC) {
    if (!lMeta && lStarted) PrnEndDoc(hDC);
    lStarted = false;
    if (lMeta) {
      if (hDCOut) DeleteEnhMetaFile(CloseEnhMetaFile(hDCOut));
      hDCOut = nullptr;
      for (const std::string& file : aMeta) DeleteFileA(file.c_str());
      aMeta.clear();
    }
    // The selection's orientation as it was when the printer was made.
    if (nOrient != 0 && PRNGETORIENTATION() != nOrient) {
      nOrient == 1 ? SetPortrait() : SetLandscape();
    }
    if (hDC) DeleteDC(hDC);
    hDC = nullptr;
  }
  hDCOut = nullptr;
  lStarted = false;
  made_font_.reset();
  font_ = nullptr;
  if (own_folder_) {
    RemoveDirectoryA(cDir.c_str());  // only when empty: files of others stay
    own_folder_ = false;
  }
  // The print-command layer forgets its current printer only when it is this one.
  if (CurrentPrinterSlot() == this) CurrentPrinterSlot() = nullptr;
  if (!cCurDir.empty()) {
    _chdir(cCurDir.c_str());
    cCurDir.clear();
  }
}

void TPrinter::Say(int nRow, int nCol, const std::string& cText, HFONT hFont,
                   std::optional<int> nWidth, std::optional<COLORREF> nClrText, int nBkMode,
                   std::optional<int> nAlign) {
  if (!hDC || !hDCOut) return;
  const int align = nAlign.value_or(nPad);
  const kit::SelectedObject font(hDCOut, hFont);
  SetBkMode(hDCOut, nBkMode);
  if (nClrText) SetTextColor(hDCOut, *nClrText);
  const int length = static_cast<int>(cText.size());
  // Measured on the printer itself: a recording surface answers no extents. The advance of
  // each character goes into the record too, else the page plays back (on the printer, in a
  // PDF) with every character at the text's start.
  SIZE size{};
  std::vector<int> advances(cText.size());
  TEXTMETRICA metrics{};
  {
    const kit::SelectedObject measuring(hDC, hFont);
    GetTextExtentExPointA(hDC, cText.c_str(), length, 0, nullptr, advances.data(), &size);
    GetTextMetricsA(hDC, &metrics);
  }
  for (size_t i = advances.size(); i-- > 1;) advances[i] -= advances[i - 1];
  const INT* dx = advances.empty() ? nullptr : advances.data();
  const SayPlacement place = PlaceSay(nCol, size.cx, nWidth, align);
  if (!nWidth) {
    SetTextAlign(hDCOut, TA_LEFT | TA_TOP);
    ExtTextOutA(hDCOut, place.nCol, nRow, 0, nullptr, cText.c_str(), static_cast<UINT>(length), dx);
  } else {
    const RECT clip{nCol, nRow, nCol + *nWidth, nRow + metrics.tmHeight};
    const UINT mode = place.anchor == SayAnchor::kRight    ? TA_RIGHT
                      : place.anchor == SayAnchor::kCentre ? TA_CENTER
                                                           : TA_LEFT;
    SetTextAlign(hDCOut, mode | TA_TOP);
    ExtTextOutA(hDCOut, place.nCol, nRow, ETO_CLIPPED, &clip, cText.c_str(),
                static_cast<UINT>(length), dx);
    SetTextAlign(hDCOut, TA_LEFT | TA_TOP);
  }
}

void TPrinter::Line(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen) {
  if (!hDCOut) return;
  const kit::SelectedObject pen(hDCOut, hPen);
  MoveToEx(hDCOut, nLeft, nTop, nullptr);
  LineTo(hDCOut, nRight, nBottom);
}

int TPrinter::Box(int nTop, int nLeft, int nBottom, int nRight, HPEN hPen) {
  if (!hDCOut) return 0;
  const kit::SelectedObject pen(hDCOut, hPen);
  MoveToEx(hDCOut, nLeft, nTop, nullptr);
  LineTo(hDCOut, nRight, nTop);
  LineTo(hDCOut, nRight, nBottom);
  LineTo(hDCOut, nLeft, nBottom);
  LineTo(hDCOut, nLeft, nTop);
  return 0;
}

HFONT TPrinter::SetFont(HFONT hFont) {
  if (hFont) {
    // The caller's font stays the caller's; the one the printer made goes, unless it is the
    // font given back.
    if (made_font_ != hFont) made_font_.reset();
    font_ = hFont;
  } else if (!font_) {
    made_font_.reset(CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 FIXED_PITCH | FF_MODERN, "COURIER"));
    font_ = made_font_;
  }
  return font_;
}

int TPrinter::GetTextWidth(const std::string& cText, HFONT hFont) {
  if (!hDC) return 0;
  const kit::SelectedObject font(hDC, SetFont(hFont));
  SIZE size{};
  GetTextExtentPoint32A(hDC, cText.c_str(), static_cast<int>(cText.size()), &size);
  return size.cx;
}

int TPrinter::GetTextHeight(HFONT hFont) {
  LOGFONTA font{};
  GetObjectA(SetFont(hFont), sizeof font, &font);
  return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
}

void TPrinter::CharSay(int nRow, int nCol, const std::string& cText) {
  const int row = (nRow > 1 ? nRow - 1 : 0) * GetTextHeight();
  const int col = (nCol > 1 ? nCol - 1 : 0) * GetTextWidth("B");
  Say(row, col, cText, SetFont());
}

int TPrinter::CharWidth() {
  const int width = GetTextWidth("B");
  return width > 0 ? nHorzRes() / width : 0;
}

int TPrinter::CharHeight() {
  const int height = GetTextHeight();
  return height > 0 ? nVertRes() / height : 0;
}

namespace {

constexpr DWORD kPlaceableMetafileKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeaderSize = 22;

// A plain or placeable Windows metafile file as a handle (nullptr when it cannot be read).
HMETAFILE ReadWindowsMetafile(const std::string& cFile) {
  FILE* file = fopen(cFile.c_str(), "rb");
  if (!file) return nullptr;
  std::vector<BYTE> data;
  BYTE block[4096];
  for (size_t read; (read = fread(block, 1, sizeof block, file)) > 0;) {
    data.insert(data.end(), block, block + read);
  }
  fclose(file);
  size_t skip = 0;
  DWORD key = 0;
  if (data.size() >= sizeof key) memcpy(&key, data.data(), sizeof key);
  if (key == kPlaceableMetafileKey) skip = kPlaceableHeaderSize;
  if (data.size() <= skip) return nullptr;
  return SetMetaFileBitsEx(static_cast<UINT>(data.size() - skip), data.data() + skip);
}

}  // namespace

void TPrinter::ImportWMF(const std::string& cFile, bool /*lPlaceable*/) {
  if (!hDC || !hDCOut || GetFileAttributesA(cFile.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  HMETAFILE metafile = ReadWindowsMetafile(cFile);
  if (!metafile) return;
  const DevicePoint page = PRNGETSIZE(hDC);
  const kit::SavedDC saved(hDCOut);
  SetMapMode(hDC, MM_ISOTROPIC);
  SetWindowExtEx(hDC, page.x, page.y, nullptr);
  SetViewportExtEx(hDC, page.x, page.y, nullptr);
  if (!lMeta) SetViewportOrgEx(hDCOut, -nXOffset, -nYOffset, nullptr);
  SetBkMode(hDCOut, TRANSPARENT);
  PlayMetaFile(hDCOut, metafile);
  DeleteMetaFile(metafile);
}

void TPrinter::ImportRAW(const std::string& cFile) {
  if (!hDC || GetFileAttributesA(cFile.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  IMPORTRAWFILE(hDC, cFile);
}

std::vector<std::string> AGETPRINTERS() {
  std::vector<char> keys(32768);
  const DWORD length =
      GetProfileStringA("Devices", nullptr, "", keys.data(), static_cast<DWORD>(keys.size()));
  std::vector<std::string> names;
  for (DWORD at = 0; at < length;) {
    std::string name(keys.data() + at);
    at += static_cast<DWORD>(name.size()) + 1;
    if (name.size() > 250) name.resize(250);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

bool LISANYPRINTER() {
  char device[512] = {};
  GetProfileStringA("Windows", "Device", "", device, sizeof device);
  const std::string value(device);
  return !value.substr(0, value.find(',')).empty();
}

void TPrinter::SetLandscape() {
  PRNLANDSCAPE();
  Rebuild();
}

void TPrinter::SetPortrait() {
  PRNPORTRAIT();
  Rebuild();
}

void TPrinter::SetCopies(int nCopies) {
  PRNSETCOPIES(nCopies);
  Rebuild();
}

void TPrinter::SetPage(int nPaper) {
  PRNSETPAGE(nPaper);
  Rebuild();
}

void TPrinter::SetBin(int nBin) {
  PRNBINSOURCE(nBin);
  Rebuild();
}

void TPrinter::DraftMode(bool lOn) {
  PrnDraftMode(lOn);
  Rebuild();
}

void TPrinter::Setup() {
  PRINTERSETUP(GetActiveWindow());
  Rebuild();
}

std::string TPrinter::GetModel() const { return PRNGETNAME(); }

int TPrinter::GetOrientation() const { return PRNGETORIENTATION(); }

namespace {

// The product's programs (a product code naming Wendric or the point of sale).
bool PrinterProductIsOurs() {
  const xb::Function* product = xb::Functions().Find("__PRODUCT");
  if (!product) return false;
  const xb::Value code = (*product)({});
  if (!code.IsText()) return false;
  std::string upper(code.AsText());
  CharUpperA(upper.data());
  return upper.find("WENDRIC") != std::string::npos || upper.find("TPV") != std::string::npos;
}

}  // namespace

void TPrinter::Rebuild() {
  if (lStarted) {
    if (!lMeta) PrnEndDoc(hDC);
  }
  if (lMeta && hDCOut) {
    DeleteEnhMetaFile(CloseEnhMetaFile(hDCOut));
    hDCOut = nullptr;
  }
  if (hDC) {
    DeleteDC(hDC);
    hDC = nullptr;
    std::string device = PRNGETNAME();
    std::string upper = device;
    CharUpperA(upper.data());
    // The driver's stored defaults are read again for this very printer (reading the system's
    // default instead would move the job to another printer).
    if (upper.find("LEXMARK") != std::string::npos && lFactura && PrinterProductIsOurs()) {
      SelectPrinterByName(device);
    }
    hDC = GETPRINTDEFAULT();
    lStarted = false;
    lModified = true;
  }
  if (!lMeta && hDC) hDCOut = hDC;
}

TPrinter* CurrentPrinter() { return CurrentPrinterSlot(); }

TPrinter* PrintBegin(const std::string& cDocument, bool lUser, bool lPreview,
                     const PrinterChoice& xModel, bool lPrvModal) {
  PrinterOptions options{
      .cDocument = cDocument, .lUser = lUser, .lPreview = lPreview, .lPrvModal = lPrvModal};
  if (xModel.nEntry || xModel.cText) {
    const std::vector<std::string> printers = AGETPRINTERS();
    std::optional<std::string> found;
    if (xModel.nEntry) {
      if (*xModel.nEntry >= 1 && *xModel.nEntry <= static_cast<int>(printers.size())) {
        found = printers[static_cast<size_t>(*xModel.nEntry - 1)];
      }
    } else {
      std::string wanted = *xModel.cText;
      CharUpperA(wanted.data());
      for (const std::string& name : printers) {
        std::string upper = name;
        CharUpperA(upper.data());
        if (upper.find(wanted) != std::string::npos) {
          found = name;
          break;
        }
      }
    }
    if (found) {
      char value[512] = {};
      GetProfileStringA("Devices", found->c_str(), "", value, sizeof value);
      options.cModel = *found + "," + value;
      options.lUser = false;
    } else {
      MessageBeep(MB_OK);
      options.lUser = true;
    }
  }
  // The previous current printer is replaced, not ended (its owner ends it).
  LayerPrinters().push_back(std::make_unique<TPrinter>(options));
  CurrentPrinterSlot() = LayerPrinters().back().get();
  return CurrentPrinterSlot();
}

TPrinter* ToPdf(const std::string& cFilePDF) {
  PrinterOptions options{.lPreview = true, .lToPDF = true, .cFilePDF = cFilePDF};
  LayerPrinters().push_back(std::make_unique<TPrinter>(options));
  CurrentPrinterSlot() = LayerPrinters().back().get();
  return CurrentPrinterSlot();
}

TPrinter* OPrinter(TPrinter* oPrinter, bool lForget) {
  if (oPrinter) CurrentPrinterSlot() = oPrinter;
  if (lForget) CurrentPrinterSlot() = nullptr;
  return CurrentPrinterSlot();
}

void SETPRINTDEFAULT(const std::string& cName) {
  char value[512] = {};
  GetProfileStringA("Devices", cName.c_str(), "", value, sizeof value);
  // Driver and port: the first two comma-separated parts of the printer's entry.
  std::string entry(value);
  const size_t first = entry.find(',');
  const size_t second = first == std::string::npos ? first : entry.find(',', first + 1);
  const std::string driver = entry.substr(0, first);
  const std::string port =
      first == std::string::npos ? std::string{} : entry.substr(first + 1, second - first - 1);
  WriteProfileStringA("windows", "Device", (cName + "," + driver + "," + port).c_str());
}

namespace {

// One axis's value converted in the 0.1 mm mapping mode of hDC.
int PrinterAxisConverted(int nAxis, int nValue, HDC hDC, bool lToDevice) {
  POINT point = nAxis == 1 ? POINT{nValue, 0} : POINT{0, -nValue};
  SetMapMode(hDC, MM_LOMETRIC);
  if (lToDevice) {
    LPtoDP(hDC, &point, 1);
  } else {
    DPtoLP(hDC, &point, 1);
  }
  SetMapMode(hDC, MM_TEXT);
  return nAxis == 1 ? point.x : point.y;
}

}  // namespace

int MMPIX(int nAxis, double nMm, HDC hDC) {
  return PrinterAxisConverted(nAxis, static_cast<int>(std::lround(nMm * 10)), hDC, true);
}

int PIXMM(int nAxis, int nPixels, HDC hDC) {
  // A tenth of the pixels, read in tenths of a millimetre, is the millimetres of them all.
  return PrinterAxisConverted(nAxis, nPixels / 10, hDC, false);
}

bool PageBegin() {
  if (!CurrentPrinterSlot()) return false;
  CurrentPrinterSlot()->StartPage();
  return true;
}

bool PageEnd() {
  if (!CurrentPrinterSlot()) return false;
  CurrentPrinterSlot()->EndPage();
  return true;
}

bool PrintEnd() {
  TPrinter* printer = CurrentPrinterSlot();
  if (!printer) return false;
  CurrentPrinterSlot() = nullptr;
  RecordedPagesLink& link = kit::Seam<RecordedPagesLink>::Get();
  if (printer->lToPDF) {
    if (!printer->aMeta.empty()) {
      std::string pages;
      for (const std::string& page : printer->aMeta) pages += (pages.empty() ? "" : ";") + page;
      link.EmfToPdf(pages, printer->cFilePDF);
    }
  } else if (printer->lMeta && printer->nPage > 0 && printer->hDC) {
    if (link.Preview(*printer)) return true;  // the open preview ends it when it closes
    // A modal preview has ended it and let it go already.
    const auto& held = LayerPrinters();
    const auto same = [printer](const auto& p) { return p.get() == printer; };
    if (std::none_of(held.begin(), held.end(), same)) return true;
  }
  printer->End();
  ReleaseLayerPrinter(printer);
  return true;
}

void ReleaseLayerPrinter(const TPrinter* oPrinter) {
  std::erase_if(LayerPrinters(), [oPrinter](const auto& held) { return held.get() == oPrinter; });
}

size_t LayerPrinterCount() { return LayerPrinters().size(); }

}  // namespace printing
