// Window and memo printing through the links the printing layer installs.
#include "kit/seam.h"
#include "printer_fixture.h"
#include "printing/printer.h"
#include "printing/window_links.h"
#include "window/edit_print.h"
#include "window/links.h"

namespace printing_tests {
namespace {

using WindowLinksTest = PrinterTest;

// Prints one job through the window link and one through the memo seam, checking after each that
// no current printer remains.
TEST_F(WindowLinksTest, WindowAndMemoPrintingMakeWholeJobs) {
  printing::InstallPrintingLinks();
  Printers().ClearJob(support::kTestPrinterA4);
  window::PrintLink& link = window::Linked<window::PrintLink>();
  HDC page = link.Begin("Ventana de clientes", false);
  // Stops the test here on a null device context, since the drawing below needs one.
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Rectangle(page, 100, 100, 600, 400));
  link.End();
  EXPECT_EQ(printing::CurrentPrinter(), nullptr);
  std::string job = Printers().LastJob(support::kTestPrinterA4);
  EXPECT_NE(job.find("%%Title: Ventana de clientes"), std::string::npos);
  EXPECT_NE(job.find("%%Pages: 1"), std::string::npos);

  window::MemoPrinter& memo = kit::Seam<window::MemoPrinter>::Get();
  EXPECT_TRUE(memo.Installed());
  Printers().ClearJob(support::kTestPrinterA4);
  // Must succeed before going on, because the row height check dereferences the current printer.
  ASSERT_TRUE(memo.PrintBegin("Notes"));
  // One sixtieth of the vertical resolution: 6000 dots would give rows of 100.
  EXPECT_EQ(memo.RowHeight(), printing::CurrentPrinter()->nVertRes() / 60);
  memo.PageBegin();
  memo.Say(0, 0, "Primera línea");
  memo.PageEnd();
  memo.PrintEnd();
  // Read only after PrintEnd, once the job is finished.
  job = Printers().LastJob(support::kTestPrinterA4);
  EXPECT_NE(job.find("%%Title: Notes"), std::string::npos);
  EXPECT_EQ(printing::CurrentPrinter(), nullptr);
}

}  // namespace
}  // namespace printing_tests
