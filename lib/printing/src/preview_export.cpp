/*
 * Saves the pages recorded by a printer object as one PDF under a name the user picks. The folder
 * last used comes from the configuration to open the dialog, and is stored again once the name is
 * settled. The page files are then joined and handed to the PDF writer, whose result becomes the
 * answer.
 */
#include "printing/preview_export.h"

#include "base/config_paths.h"
#include "base/file_dialogs.h"
#include "kit/message_boxes.h"
#include "printing/pdf_output.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"

namespace printing {
namespace {

constexpr char kPdfFolderKey[] = "preview.saveto.pdf";

bool ExportNameIsPdf(const std::string& cFile) {
  const size_t dot = cFile.find_last_of('.');
  const size_t slash = cFile.find_last_of("\\/");
  // A dot before the last separator belongs to a folder: "C:\v1.2\report" counts as having no
  // extension and becomes "C:\v1.2\report.pdf".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  return xb::Upper(cFile.substr(dot + 1)) == "PDF";
}

bool ExportFileExists(const std::string& cFile) {
  return GetFileAttributesA(cFile.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool EXPORTPDF(TPrinter& oPrinter) {
  std::string folder = base::CGETCONFIGPATH(kPdfFolderKey);
  if (folder.empty()) folder = base::kComputerFolder;
  if (oPrinter.aMeta.empty()) return false;
  std::string file = base::CGETFILEEX({.filter = "Formato PDF|*.PDF",
                                       .title = "Guardar fichero PDF",
                                       .initial_folder = folder,
                                       .save = true});
  if (file.empty()) {
    kit::ShowBox(kit::BoxKind::Stop, "Proceso cancelado", "Atención");
    return false;
  }
  if (!ExportNameIsPdf(file)) file += ".pdf";
  // Tested after the extension is added, so the question concerns the very name to be written; a
  // refusal leaves the stored folder unchanged.
  if (ExportFileExists(file) &&
      !kit::AskBox(kit::BoxKind::YesNo, xb::AllTrim(file) + " ya existe.\n\r¿Desea reemplazarlo?",
                   "Guardar fichero PDF")) {
    return false;
  }
  const size_t slash = file.find_last_of('\\');
  base::SETCONFIGPATH(kPdfFolderKey, slash == std::string::npos ? "" : file.substr(0, slash));
  return WritePdfOrSay(JoinPageFiles(oPrinter.aMeta), file);
}

}  // namespace printing
