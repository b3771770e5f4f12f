// The printer object: made on the selected, the asked-for or a chosen printer, its pages drawn
// straight on the printer or recorded as page files in a folder of its own, and its end.
#include "printing/printer.h"

#include <direct.h>

#include <string>

#include "kit/message_boxes.h"
#include "printing/documents.h"
#include "printing/metafiles.h"
#include "printing/selection.h"
#include "xbase/settings.h"
#include "print_command_layer.h"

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
    // A root loses its "\" too ("C:\" -> "C:"): the page folder's name comes with its own "\".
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

}  // namespace printing
