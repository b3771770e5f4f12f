// The PDF writer's and the mail component's doubles beside the test program (their record and
// answer files), and what a written PDF file holds as poppler's tools read it.
#pragma once

#include <string>

#include "printer_fixture.h"

namespace printing_tests {

// A printer test whose page files go to its scratch folder and whose doubles start without
// record and answer files.
class OutsideWritersTest : public PrinterTest {
 protected:
  OutsideWritersTest();
  ~OutsideWritersTest() override;

  // "<name>.answer" beside the program holds `text`.
  static void AnswerDouble(const std::string& name, const std::string& text);
  // The lines "<name>.record" beside the program holds ("" when none).
  static std::string DoubleRecord(const std::string& name);

  char previous_temp_[MAX_PATH] = {};
};

// A PDF file as pdfinfo and pdftotext read it: its page count (0 when unreadable) and its text
// (pages ended by form feeds, code page 1252).
struct PdfContents {
  int pages = 0;
  std::string text;
};
PdfContents ReadPdf(const std::string& cPdfFile);

}  // namespace printing_tests
