// Where the print-command layer's recorded pages go in the programs: the preview and the PDF
// writer.
#include "printing/pdf_output.h"
#include "printing/preview.h"
#include "printing/printer.h"

namespace printing {
namespace {

class ProductionRecordedPagesLink final : public RecordedPagesLink {
 public:
  bool Preview(TPrinter& printer) override {
    // A second preview is refused: its printer ends as usual. A modal one has ended it already.
    const bool refused = printing::Preview::Open() != nullptr;
    QZ_RPREVIEW(printer);
    return !refused && printing::Preview::Open() != nullptr;
  }
  void EmfToPdf(const std::string& cPages, const std::string& cFilePDF) override {
    WritePdfOrSay(cPages, cFilePDF);
  }
};

}  // namespace

RecordedPagesLink& RecordedPagesLink::Production() {
  static ProductionRecordedPagesLink link;
  return link;
}

}  // namespace printing
