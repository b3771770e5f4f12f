// Mailed PDF documents: a recording printer that keeps several documents in one print run, each
// with its own pages, turned into its own PDF file and mailed to its own recipients.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "printing/printer.h"

namespace printing {

// One document of a mail run: its mail and its pages.
class TDocumentoPDF {
 public:
  TDocumentoPDF(std::string cAsunto, std::string cCuerpo, std::string cDestino,
                std::string cFilePDF, bool lShowUserInterface = true);

  // The PDF file of its pages (nothing without pages); a file the writer did not write is
  // reported.
  void EmfToPDF();
  // Mails the PDF file to the recipients (";"-separated); a missing PDF file, a mail service
  // error or a mail service that is not there is reported and nothing is sent. The program's
  // folder is the current folder afterwards.
  void SendMail();

  std::string cAsunto;
  std::string cCuerpo;
  std::string cDestino;
  std::string cFilePDF;
  std::vector<std::string> aMeta;
  bool lShowUserInterface = true;
};

class TEmailPDF final : public TPrinter {
 public:
  // A recording printer for PDF output on the default printer; no documents yet.
  explicit TEmailPDF(const std::string& cDocument = "Report");
  ~TEmailPDF() override;

  // A new document; the pages recorded from now on are its own. Its PDF file is named after
  // cName in the temporary folder.
  TDocumentoPDF& NewDocumento(const std::string& cAsunto, const std::string& cCuerpo,
                              const std::string& cDestino, const std::string& cName);
  // Every document in order: its PDF file, then its mail.
  void Activate();
  void StartPage() override;
  // A page finished after a new document was added belongs to the nearest earlier document with
  // pages.
  void EndPage() override;
  // Erases the page files of every document (the PDF files stay) and ends the printer.
  void End() override;

  std::vector<TDocumentoPDF> aDocumentos;
  bool lShowUserInterface = true;

 private:
  // The page files' temporary folder (the one the printer's own folder was made in).
  std::string TemporaryFolder() const;
};

// The print-command layer's mail run: a new TEmailPDF becomes the current printer.
TEmailPDF* EmailPdfBegin(const std::string& cDocument);
// Converts and mails every document, ends the printer and forgets it; false without a run.
bool EmailPdfEnd();

}  // namespace printing
