// PDF files through the PDF writer's double: the print-command layer's PDF printers and the
// writer's failures.
#include "kit/seam.h"
#include "kit/testing/no_dlls.h"
#include "pdf_files.h"
#include "printing/pdf_output.h"
#include "printing/printer.h"

namespace printing_tests {
namespace {

using PdfOutputTest = OutsideWritersTest;

// A PDF printer of the command layer with one text line per page.
std::vector<std::string> RecordPdfPages(const std::string& cFilePDF,
                                        const std::vector<std::string>& lines) {
  // The printer is left open here: the caller must call PrintEnd, which is what writes the PDF.
  printing::TPrinter* printer = printing::ToPdf(cFilePDF);
  for (const std::string& line : lines) {
    printing::PageBegin();
    printer->Say(300, 200, line);
    printing::PageEnd();
  }
  // The names are returned as a copy, so the tests can still check the page files after PrintEnd
  // has ended the printer.
  return printer->aMeta;
}

TEST_F(PdfOutputTest, APdfPrinterWritesOnePagePerPageFileAndErasesThem) {
  const std::string file = scratch_.path() + "\\Factura 12.pdf";
  const std::vector<std::string> pages =
      RecordPdfPages(file, {"Factura 12 página uno", "Total (IVA incluido)"});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(printing::PrintEnd());
  // The double records one line per call: the page files joined by semicolons, a bar, then the
  // PDF's name. Comparing the whole record also shows that the writer was called just once.
  EXPECT_EQ(DoubleRecord("QelbPdf"), pages[0] + ";" + pages[1] + "|" + file + "\n");
  const PdfContents pdf = ReadPdf(file);
  EXPECT_EQ(pdf.pages, 2);
  const size_t first = pdf.text.find("Factura 12 página uno");
  const size_t feed = pdf.text.find('\f');
  const size_t second = pdf.text.find("Total (IVA incluido)");
  EXPECT_NE(first, std::string::npos) << pdf.text;
  // Each page ends in a form feed, so the first text, the feed and the second text in that order
  // put the lines on separate pages.
  EXPECT_TRUE(first < feed && feed < second && second != std::string::npos) << pdf.text;
  for (const std::string& page : pages) {
    EXPECT_EQ(GetFileAttributesA(page.c_str()), INVALID_FILE_ATTRIBUTES) << page;
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(PdfOutputTest, APdfTheWriterDidNotWriteIsReported) {
  // With this answer the double writes no file and reports failure.
  AnswerDouble("QelbPdf", "0");
  const std::string file = scratch_.path() + "\\no.pdf";
  RecordPdfPages(file, {"Albarán"});
  // PrintEnd still answers true when the PDF fails; the user learns of it only from the box.
  EXPECT_TRUE(printing::PrintEnd());
  EXPECT_EQ(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes_.shown()[0].text, "No se pudo escribir el fichero PDF: " + file);
  EXPECT_EQ(boxes_.shown()[0].title, "Atención");
}

TEST_F(PdfOutputTest, AMissingWriterIsToldOnceAndAnswersNothing) {
  kit::testing::NoDlls no_dlls;
  // From here to the end of the test, DLLs are loaded through no_dlls, which finds none.
  kit::ScopedOverride<kit::DllLoader> loader(no_dlls);
  EXPECT_EQ(printing::EMFTOPDF("a.emf", "a.pdf"), std::nullopt);
  EXPECT_FALSE(printing::WritePdfOrSay("a.emf", "a.pdf"));
  // Each call tries to load the DLL again and shows its own box, so a failed load is not
  // remembered. 126 is the Windows code for a module not found.
  EXPECT_EQ(no_dlls.loads, 2);
  ASSERT_EQ(boxes_.shown().size(), 2u);
  for (const kit::BoxRequest& box : boxes_.shown()) {
    EXPECT_EQ(box.kind, kit::BoxKind::Alert);
    EXPECT_EQ(box.text, "Error code: 126 loading QelbPdf.dll");
  }
}

TEST_F(PdfOutputTest, PageFilesAreJoinedWithSemicolonsBetween) {
  // No pages give an empty string, and a single page gets no separator.
  EXPECT_EQ(printing::JoinPageFiles({}), "");
  EXPECT_EQ(printing::JoinPageFiles({"a.emf"}), "a.emf");
  EXPECT_EQ(printing::JoinPageFiles({"a.emf", "b.emf", "c.emf"}), "a.emf;b.emf;c.emf");
}

}  // namespace
}  // namespace printing_tests
