/*
 * Keeps one set of test printers for the whole program and starts and ends each test with the
 * selection read afresh. PrintPages runs a direct job from document start to end and returns what
 * reached the port.
 */
#include "printer_fixture.h"

#include "printing/documents.h"

namespace printing_tests {

support::TestPrinters& Printers() {
  static base::testing::ScratchFolder folder;
  // Built after the folder, so destroyed before it.
  static support::TestPrinters printers(folder.path());
  return printers;
}

PrinterTest::PrinterTest() {
  EXPECT_TRUE(Printers().Ready());
  SetDefaultPrinterA(support::kTestPrinterA4);
  printing::PRINTERINIT();
}

PrinterTest::~PrinterTest() { printing::PRINTERINIT(); }

std::string PrinterTest::PrintPages(HDC hDC, const std::string& cDocument, int pages,
                                    const std::string& cPrinter) {
  Printers().ClearJob(cPrinter);
  EXPECT_GT(printing::PrnStartDoc(hDC, cDocument), 0);
  for (int page = 1; page <= pages; ++page) {
    EXPECT_GT(printing::PrnStartPage(hDC), 0);
    const std::string text = "Atención página " + std::to_string(page);
    TextOutA(hDC, 100, 100, text.c_str(), static_cast<int>(text.size()));
    EXPECT_GT(printing::PrnEndPage(hDC), 0);
  }
  EXPECT_GT(printing::PrnEndDoc(hDC), 0);
  return Printers().LastJob(cPrinter);
}

}  // namespace printing_tests
