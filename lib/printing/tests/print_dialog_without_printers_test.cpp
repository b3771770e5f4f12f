// The print dialog itself (not a stand-in) on a system without printers, driven by the test: the
// system says there is no printer, the printer object tells the user in the system's words and
// stays inert.
#include <chrono>

#include "kit/testing/find_windows.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "printer_fixture.h"
#include "printing/printer.h"

namespace printing_tests {
namespace {

// The texts of the box's controls, one a line.
std::string NoPrinterBoxTexts(HWND hBox) {
  std::string texts;
  for (HWND child = GetWindow(hBox, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    texts += kit::testing::WindowText(child) + "\n";
  }
  return texts;
}

using PrintDialogWithoutPrintersTest = PrinterTest;

TEST_F(PrintDialogWithoutPrintersTest, TheUserIsToldAndThePrinterIsInert) {
  ASSERT_TRUE(support::RemoveAllPrinters());
  printing::PRINTERINIT();
  std::string system_box;
  {
    kit::testing::Watchdog watchdog(std::chrono::seconds(10), std::chrono::seconds(5));
    kit::testing::Script script;
    script.WaitForDialog()
        .Do("read the system's box", [&] { system_box = NoPrinterBoxTexts(script.Target()); })
        .Press(IDOK);
    script.Start();
    printing::TPrinter* printer = printing::PrintBegin("Sin impresora", true, false);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(watchdog.Fired());
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->hDC, nullptr);
    EXPECT_EQ(printer->nOrient, 0);  // unknown: nothing to put back
    EXPECT_EQ(printing::COMDLGXERR(), static_cast<DWORD>(PDERR_NODEFAULTPRN));
    // Every page and drawing method does nothing.
    EXPECT_TRUE(printing::PageBegin());
    printer->Say(10, 10, "Nada");
    printer->SayBitmap(10, 10, "BMP_STOP");
    printer->RoundBox(1, 2, 3, 4, 1, 1);
    EXPECT_TRUE(printing::PageEnd());
    EXPECT_EQ(printer->nPage, 0);
    EXPECT_EQ(printer->GetPhySize(), printing::PageSize{});
    EXPECT_TRUE(printing::PrintEnd());
  }
  EXPECT_NE(system_box.find("printer"), std::string::npos) << system_box;
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes_.shown()[0].text,
            "¡No hay ninguna impresora instalada!\r\nPor favor, salga de la aplicación e instale "
            "una impresora");
  EXPECT_FALSE(printing::LISANYPRINTER());
  EXPECT_FALSE(printing::PRNSETCOPIES(2));
  ASSERT_TRUE(Printers().Install());
}

}  // namespace
}  // namespace printing_tests
