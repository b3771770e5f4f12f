/*
 * Hands a report's page metafiles to a PDF library loaded at run time, and tells the user when the
 * library reports a failure.
 */
#include "printing/pdf_output.h"

#include "kit/dll_function.h"
#include "kit/message_boxes.h"

namespace printing {

std::optional<bool> EMFTOPDF(const std::string& cEmfFiles, const std::string& cPdfFile) {
  const kit::DllFunction<bool(std::string, std::string)> emf_to_pdf("QelbPdf.dll", "EmfToPdf");
  return emf_to_pdf(cEmfFiles, cPdfFile);
}

bool WritePdfOrSay(const std::string& cEmfFiles, const std::string& cPdfFile) {
  const std::optional<bool> written = EMFTOPDF(cEmfFiles, cPdfFile);
  // An empty result shows no box here, yet still returns false.
  if (written && !*written) {
    kit::ShowBox(kit::BoxKind::Stop, "No se pudo escribir el fichero PDF: " + cPdfFile, "Atención");
  }
  return written.value_or(false);
}

// Pages "a.emf" and "b.emf" give "a.emf;b.emf"; no pages give an empty string.
std::string JoinPageFiles(const std::vector<std::string>& aMeta) {
  std::string joined;
  for (const std::string& page : aMeta) {
    if (!joined.empty()) joined += ";";
    joined += page;
  }
  return joined;
}

}  // namespace printing
