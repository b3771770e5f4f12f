/*
 * Lets the user attach a document, either by choosing a file on disk or by scanning an image into
 * a new one. Both ways start from the folder remembered under a configuration key, pass the result
 * to the optional show callback, and store the folder again only when a file was obtained.
 * GETSCANNERIMAGE runs the dialog that calls GOGETSCAN. An empty file name stands for a cancelled,
 * refused or failed choice.
 */
#include "tools/document_picking.h"

#include <memory>
#include <vector>

#include "base/file_dialogs.h"
#include "base/help_service.h"
#include "base/table_access.h"
#include "controls/message_box.h"
#include "stock/tbutton.h"
#include "tools/document_files.h"
#include "tools/twain.h"
#include "window/dialog_items.h"
#include "window/tdialog.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace tools {
namespace {

constexpr const char* kDocumentFilter =
    "Imágenes | *.bmp;*.jpg;*.gif | Documentos Office | *.doc;*.xls;*.rtf;*.txt | "
    "Archivos PDF | *.pdf | Todos | *.*";

// Puts the current folder back when it goes.
class KeptCurrentFolder {
 public:
  KeptCurrentFolder() : folder_(GD_GETCURRENTDIRECTORY()) {}
  ~KeptCurrentFolder() { (void)GD_SETCURRENTDIRECTORY(folder_); }
  // A copy would restore the folder a second time, at the end of its own scope.
  KeptCurrentFolder(const KeptCurrentFolder&) = delete;
  KeptCurrentFolder& operator=(const KeptCurrentFolder&) = delete;

 private:
  std::string folder_;
};

void Show(const ShowInField& show, const std::string& text) {
  if (show) show(text);
}

}  // namespace

bool GETDOCUMENTFROMDISK(std::string& file, const ShowInField& show, const std::string& key,
                         base::ConfigPathMode mode) {
  std::string stored = base::CGETCONFIGPATH(key, mode);
  {
    // The inner block ends right after the dialog, so the folder is put back before any message,
    // callback or configuration write runs.
    KeptCurrentFolder kept;
    file = base::CGETFILEEX({.filter = kDocumentFilter,
                             .title = "Seleccione un documento",
                             .initial_folder = stored.empty() ? base::kComputerFolder : stored});
  }
  if (xb::AllTrim(file).empty()) {
    file.clear();
    Show(show, "");
    return false;
  }
  if (IsExecutableDocument(file)) {
    controls::MSGSTOP("No es posible asociar un archivo ejecutable a un documento.",
                      " Atención, Error");
    file.clear();
    Show(show, "");
    return false;
  }
  file = xb::AllTrim(file);
  Show(show, file);
  // Reached only by an accepted file, so a cancelled or refused choice leaves the remembered
  // folder alone.
  base::SETCONFIGPATH(key, base::FolderOf(file), mode);
  return true;
}

std::string GOGETSCAN(int type, HWND owner, const ShowInField& show, const std::string& key,
                      base::ConfigPathMode mode) {
  // Type 2 asks for JPG; any other number scans to BMP.
  const bool bmp = type != 2;
  std::string file = xb::AllTrim(base::CGETFILEEX(
      {.filter = bmp ? "Archivos BMP (*.bmp) | *.bmp" : "Archivos JPG (*.jpg) | *.jpg",
       .initial_folder = base::CGETCONFIGPATH(key, mode),
       .save = true}));
  if (file.empty()) {
    controls::MSGSTOP("Debe seleccionar una ubicación para almacenar la imagen escaneada.",
                      " Atención, proceso cancelado");
    return "";
  }
  // The extension is added unless the name already carries it.
  const std::string extension = bmp ? ".BMP" : ".JPG";
  // The last four characters are compared in upper case: for a JPG, scan.jpg is kept, scan becomes
  // scan.JPG, and scan.jpeg becomes scan.jpeg.JPG. A name under four characters is compared whole,
  // which keeps substr within range.
  if (xb::Upper(file.size() >= 4 ? file.substr(file.size() - 4) : file) != extension) {
    file += extension;
  }
  TTwain scanner(owner);
  if (scanner.SelectSrc()) {
    const bool scanned = bmp ? scanner.AcquireBMP(file) : scanner.AcquireJPG(file);
    if (!scanned) {
      controls::MSGSTOP("No se pudo escanear", " Atención, error");
      file.clear();
    }
  } else {
    file.clear();
  }
  // Runs whether or not a source was chosen or the scan worked, so the connection opened by the
  // constructor is closed.
  scanner.Release();
  Show(show, file);
  if (!file.empty()) base::SETCONFIGPATH(key, base::FolderOf(file), mode);
  return file;
}

void GETSCANNERIMAGE(std::string& file, const ShowInField& show, const std::string& key,
                     base::ConfigPathMode mode) {
  KeptCurrentFolder kept;
  const std::shared_ptr<window::TDialog> dialog =
      window::TDialog::New({.cResName = kScanTypeDialog, .nHelpId = kScanHelpTopic});
  window::TDialog* dlg = dialog.get();
  // Holds the buttons until Activate returns. The scan action captures this function's locals by
  // reference, so the dialog must not outlive the call.
  std::vector<std::shared_ptr<stock::TButton>> buttons;
  buttons.push_back(stock::TButton::ReDefine(
      kScanRun, dlg, {.bAction = [&](stock::TButton&) {
        const int type = window::DialogItemChecked(dlg->hWnd, kScanJpg) ? 2 : 1;
        // The dialog stays open after a scan, so a second run overwrites file, with an empty name
        // if it fails.
        file = GOGETSCAN(type, dlg->hWnd, show, key, mode);
      }}));
  buttons.push_back(stock::TButton::ReDefine(
      kScanClose, dlg, {.bAction = [dlg](stock::TButton&) { dlg->End(IDCANCEL); }}));
  buttons.push_back(stock::TButton::ReDefine(kScanHelp, dlg, {.bAction = [](stock::TButton&) {
                                               base::HELPTOPIC(xb::Value(kScanHelpTopic));
                                             }}));
  dialog->Activate({.lCentered = true, .bInit = [](window::TDialog& self) {
                      CheckRadioButton(self.hWnd, kScanBmp, kScanJpg, kScanBmp);
                    }});
}

}  // namespace tools
