/*
 * Prints a mail run: pages are recorded as metafiles under the newest mail document, then each
 * document's pages become one PDF that is mailed to its recipients. EmailPdfBegin makes the run
 * the current printer, NewDocumento must come before the pages it is to hold, and EmailPdfEnd
 * converts, sends and cleans up. One run exists at a time, held in a static pointer that Begin
 * replaces and End empties. Page files live until the run's End, because the PDFs are made from
 * them only in Activate.
 */
#include "printing/email_pdf.h"

#include <direct.h>

#include "base/mail_service.h"
#include "base/support_hooks.h"
#include "kit/message_boxes.h"
#include "kit/message_loop.h"
#include "printing/mail_texts.h"
#include "printing/metafiles.h"
#include "printing/pdf_output.h"
#include "xbase/text_functions.h"

namespace printing {
namespace {

// A folder of that name does not count as the file.
bool EmailPdfFileExists(const std::string& cFile) {
  const DWORD attributes = GetFileAttributesA(cFile.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::unique_ptr<TEmailPDF>& EmailPdfRun() {
  static std::unique_ptr<TEmailPDF> run;
  return run;
}

}  // namespace

TDocumentoPDF::TDocumentoPDF(std::string asunto, std::string cuerpo, std::string destino,
                             std::string file_pdf, bool show_user_interface)
    : cAsunto(std::move(asunto)),
      cCuerpo(std::move(cuerpo)),
      cDestino(std::move(destino)),
      cFilePDF(std::move(file_pdf)),
      lShowUserInterface(show_user_interface) {}

// A document without pages writes no PDF, so SendMail then reports the file as missing unless one
// already stands at that path.
void TDocumentoPDF::EmfToPDF() {
  if (!aMeta.empty()) WritePdfOrSay(JoinPageFiles(aMeta), cFilePDF);
}

void TDocumentoPDF::SendMail() {
  if (!EmailPdfFileExists(cFilePDF)) {
    kit::ShowBox(kit::BoxKind::Stop, "No se generó el fichero PDF: " + cFilePDF, "Atención");
    return;
  }
  // Lets pending window messages run before the mail call takes over.
  kit::SYSREFRESH();
  const int result = base::QELBSENDMAIL({.subject = cAsunto,
                                         .body = cCuerpo,
                                         .show_user_interface = lShowUserInterface,
                                         .recipients = SPLITDEST(xb::AllTrim(cDestino), ";"),
                                         .attachments = {xb::AllTrim(cFilePDF)},
                                         .confirm = true});
  const std::string failure = MailResultText(result);
  if (!failure.empty()) kit::ShowBox(kit::BoxKind::Stop, failure, "Atención");
  // The process's current folder is set again after the send, whether it succeeded or failed.
  _chdir(base::CURDIRS().c_str());
}

TEmailPDF::TEmailPDF(const std::string& cDocument)
    : TPrinter({.cDocument = cDocument, .lPreview = true, .lToPDF = true}) {}

TEmailPDF::~TEmailPDF() { End(); }

// The folder part of cDir without its last backslash: C:\Work\Pages gives C:\Work. With no
// backslash in cDir it is the system's temporary folder, or the current one when that cannot be
// had.
std::string TEmailPDF::TemporaryFolder() const {
  const size_t slash = cDir.find_last_of('\\');
  if (slash != std::string::npos) return cDir.substr(0, slash);
  char folder[MAX_PATH] = {};
  const DWORD length = GetTempPathA(sizeof folder, folder);
  // When the buffer is too small GetTempPathA returns the size it needs, so a length not below the
  // buffer's size counts as failure.
  return length > 0 && length < sizeof folder ? std::string(folder, length) : std::string(".");
}

// The reference points into aDocumentos, so it must not be used after End, which clears the list.
TDocumentoPDF& TEmailPDF::NewDocumento(const std::string& cAsunto, const std::string& cCuerpo,
                                       const std::string& cDestino, const std::string& cName) {
  aDocumentos.emplace_back(cAsunto, cCuerpo, cDestino, MailedPdfPath(TemporaryFolder(), cName),
                           lShowUserInterface);
  return aDocumentos.back();
}

void TEmailPDF::Activate() {
  for (TDocumentoPDF& documento : aDocumentos) {
    documento.EmfToPDF();
    documento.SendMail();
  }
}

void TEmailPDF::StartPage() {
  if (!hDC) return;
  ++nPage;
  // Without a document the page has nowhere to go: EndPage reports it.
  if (aDocumentos.empty()) return;
  TDocumentoPDF& documento = aDocumentos.back();
  // The name is stored before the metafile is made, so EndPage can check for the file and End can
  // erase it even when creation failed.
  documento.aMeta.push_back(PageFileName(nPage));
  hDCOut = CREATEENHMETAFILE(hDC, documento.aMeta.back(), cDocument);
}

void TEmailPDF::EndPage() {
  if (aDocumentos.empty()) return;
  TDocumentoPDF* owner = nullptr;
  // The page belongs to the last document that has any page. If a new document was added after
  // StartPage, it is still empty and the search goes back to the one before it.
  for (auto it = aDocumentos.rbegin(); it != aDocumentos.rend() && !owner; ++it) {
    if (!it->aMeta.empty()) owner = &*it;
  }
  if (!hDC) return;
  if (!owner) {
    kit::ShowBox(kit::BoxKind::Stop, "El metafile temporal no pudo ser creado",
                 "Error en objeto impresora");
    return;
  }
  // Closing the metafile completes its file, so this comes before the check that the file exists.
  if (hDCOut) DELETEENHMETAFILE(CLOSEENHMETAFILE(hDCOut), cDocument);
  hDCOut = nullptr;
  if (!EmailPdfFileExists(owner->aMeta.back())) {
    kit::ShowBox(kit::BoxKind::Stop,
                 "No se pudo crear el fichero temporal: " + owner->aMeta.back() +
                     "\r\n\r\nPor favor, Chequee el espacio libre de su disco duro \r\ny el "
                     "número de manejadores de ficheros disponible.",
                 "error en objeto impresora");
  }
}

// Runs from both EmailPdfEnd and the destructor; with the list cleared, a second call finds no
// page files to erase. The PDFs are left in place.
void TEmailPDF::End() {
  if (hDC) {
    // A page still open is closed first, since its file cannot be erased while it is being
    // recorded. DeleteEnhMetaFile frees only the handle; the file on disk goes with DeleteFileA
    // below.
    if (hDCOut) DeleteEnhMetaFile(CloseEnhMetaFile(hDCOut));
    hDCOut = nullptr;
    for (const TDocumentoPDF& documento : aDocumentos) {
      for (const std::string& page : documento.aMeta) DeleteFileA(page.c_str());
    }
    aDocumentos.clear();
  }
  TPrinter::End();
}

TEmailPDF* EmailPdfBegin(const std::string& cDocument) {
  auto run = std::make_unique<TEmailPDF>(cDocument);
  // The new run becomes the current printer before the old one is destroyed below, so the current
  // printer is not left pointing at a destroyed run. The static pointer keeps ownership; the
  // caller's pointer lasts until the next begin or end.
  OPrinter(run.get());
  // A run left unfinished is ended first (its page files erased).
  EmailPdfRun() = std::move(run);
  return EmailPdfRun().get();
}

bool EmailPdfEnd() {
  // Taking the run out first means a second call made while message boxes or the mail call are
  // handling messages finds none and returns false.
  std::unique_ptr<TEmailPDF> run = std::move(EmailPdfRun());
  if (!run) return false;
  run->Activate();
  run->End();
  // Cleared only if this run is still the current printer, and before the run is destroyed on
  // return; another printer selected meanwhile stays.
  if (CurrentPrinter() == run.get()) OPrinter(nullptr, true);
  return true;
}

}  // namespace printing
