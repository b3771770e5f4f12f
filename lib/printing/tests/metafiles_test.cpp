// Enhanced metafiles recorded over a printer DC: the frame, playing, and the English boxes.
#include <fstream>
#include <iterator>

#include "printer_fixture.h"
#include "printing/documents.h"
#include "printing/metafiles.h"

namespace printing_tests {
namespace {

using MetafileTest = PrinterTest;

TEST_F(MetafileTest, PagesAreFramedInHundredthsOfAMillimetreAndPlayBack) {
  PrinterDc printer(printing::GETPRINTDEFAULT());
  ASSERT_NE(printer, nullptr);
  const std::string file = scratch_ / "tmp0001.emf";
  // The printer DC is the reference the page is measured against, which is why the frame checked
  // below matches the printer's paper.
  HDC page = printing::CREATEENHMETAFILE(printer.get(), file, "Wendric");
  ASSERT_NE(page, nullptr);
  TextOutA(page, 100, 100, "Factura", 7);
  HENHMETAFILE closed = printing::CLOSEENHMETAFILE(page);
  ASSERT_NE(closed, nullptr);
  // This frees the handle only. The file must survive, since it is opened again on the next line.
  EXPECT_TRUE(printing::DELETEENHMETAFILE(closed, "Wendric"));
  HENHMETAFILE read = printing::GETENHMETAFILE(file);
  ASSERT_NE(read, nullptr);
  ENHMETAHEADER header{};
  ASSERT_NE(GetEnhMetaFileHeader(read, sizeof header, &header), 0u);
  // HORZSIZE and VERTSIZE are in millimetres and rclFrame in hundredths of one, so a width of 210
  // mm would give 21000.
  EXPECT_EQ(header.rclFrame.right, GetDeviceCaps(printer.get(), HORZSIZE) * 100);
  EXPECT_EQ(header.rclFrame.bottom, GetDeviceCaps(printer.get(), VERTSIZE) * 100);
  // Played into a job, the page's text reaches the printer.
  Printers().ClearJob(support::kTestPrinterA4);
  ASSERT_GT(printing::PrnStartDoc(printer.get(), "Recorded"), 0);
  ASSERT_GT(printing::PrnStartPage(printer.get()), 0);
  // Both players draw the same metafile between one page start and one page end, so the job below
  // still counts a single page.
  EXPECT_TRUE(printing::PLAYENHMETAFILE(printer.get(), read, nullptr, true));
  EXPECT_TRUE(printing::PLAYEMF(printer.get(), read));
  ASSERT_GT(printing::PrnEndPage(printer.get()), 0);
  ASSERT_GT(printing::PrnEndDoc(printer.get()), 0);
  // The job is read only after PrnEndDoc has closed it; the text sought is the page count comment
  // of a PostScript file.
  EXPECT_NE(Printers().LastJob(support::kTestPrinterA4).find("%%Pages: 1"), std::string::npos);
  EXPECT_TRUE(printing::DELETEEMF(read));
  EXPECT_EQ(printing::GETENHMETAFILE(scratch_ / "missing.emf"), nullptr);
  // The missing file above gave a null handle quietly, without a box.
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(MetafileTest, FailuresShowTheirEnglishBoxes) {
  PrinterDc printer(printing::GETPRINTDEFAULT());
  ASSERT_NE(printer, nullptr);
  // The folder is never created, so the metafile cannot be opened for writing.
  const std::string file = scratch_ / "no folder\\tmp0001.emf";
  EXPECT_EQ(printing::CREATEENHMETAFILE(printer.get(), file, "Wendric"), nullptr);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  // Finding the text at position 0 is a starts-with test; the error number after the bracket is
  // left unchecked.
  EXPECT_EQ(boxes_.shown()[0].text.rfind("Error (", 0), 0u);
  EXPECT_NE(boxes_.shown()[0].text.find(") creating enhanced metafile"), std::string::npos);
  EXPECT_EQ(boxes_.shown()[0].title, file);
  // A null handle makes the deletion fail. Here the second argument becomes the box's title,
  // whereas a failed creation shows the file's name there.
  EXPECT_FALSE(printing::DELETEENHMETAFILE(nullptr, "Informe"));
  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_NE(boxes_.shown()[1].text.find(") deleting enhanced metafile\n\nError description"),
            std::string::npos);
  EXPECT_EQ(boxes_.shown()[1].title, "Informe");
}

TEST_F(MetafileTest, TheLineLoggerAppendsLines) {
  const std::string file = scratch_ / "kit.log";
  EXPECT_TRUE(printing::LogPrinterLine(file, "uno"));
  EXPECT_TRUE(printing::LogPrinterLine(file, "dos"));
  // Binary mode keeps the carriage returns, which text mode would drop and so hide the real line
  // ends.
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "uno\r\ndos\r\n");
  // A file that cannot be opened is answered with false; the folder is not made for it.
  EXPECT_FALSE(printing::LogPrinterLine(scratch_ / "no folder\\kit.log", "tres"));
}

}  // namespace
}  // namespace printing_tests
