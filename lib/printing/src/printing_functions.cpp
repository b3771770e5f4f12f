// The device layer's functions by name.
#include "printing/printing_functions.h"

#include <optional>

#include "printing/email_pdf.h"
#include "printing/flag_file.h"
#include "printing/mail_texts.h"

namespace printing {

// The unary plus turns each captureless lambda into a plain function pointer before it is handed
// to the registry.
void RegisterPrintingFunctions(xb::FunctionRegistry& registry) {
  registry.Add(
      "SETUSER", +[](std::string cUser) { SETUSER(cUser); });
  registry.Add(
      "FLAGFILE", +[]() { return FLAGFILE(); });
  registry.Add(
      "QZFLAGC", +[]() { QZFLAGC(); });
  // A call without a document name uses "Report". The pointer that comes back is reduced to
  // whether there is one.
  registry.Add(
      "_EMAILPDFBEGIN", +[](std::optional<std::string> cDocument) {
        return EmailPdfBegin(cDocument.value_or("Report")) != nullptr;
      });
  registry.Add(
      "_EMAILPDFEND", +[]() { return EmailPdfEnd(); });
  registry.Add(
      "CERRORCODE", +[](int nCode) { return CERRORCODE(nCode); });
}

}  // namespace printing
