// The printer device layer over the test printers: the selection, direct jobs read back from the
// PostScript the printer wrote, settings, raw pass-through and geometry.
#include <fstream>

#include "printer_fixture.h"
#include "printing/documents.h"

namespace printing_tests {
namespace {

using support::kTestPrinterA4;
using support::kTestPrinterLexmark;

using DeviceLayerTest = PrinterTest;

// Queries fill the selection once and then answer from it, so a new system default shows only
// after PRINTERINIT.
TEST_F(DeviceLayerTest, SelectionIsTheSystemDefaultUntilReadAgain) {
  EXPECT_EQ(printing::PRNGETNAME(), kTestPrinterA4);
  EXPECT_EQ(printing::PRNGETPORT(), support::UnixPathOf(Printers().PortFile(kTestPrinterA4)));
  EXPECT_FALSE(printing::PRNGETDRIVE().empty());
  EXPECT_EQ(printing::PRNGETORIENTATION(), DMORIENT_PORTRAIT);
  // The selection is kept when the system default changes, until PRINTERINIT.
  ASSERT_TRUE(SetDefaultPrinterA(kTestPrinterLexmark));
  EXPECT_EQ(printing::PRNGETNAME(), kTestPrinterA4);
  printing::PRINTERINIT();
  EXPECT_EQ(printing::PRNGETNAME(), kTestPrinterLexmark);
}

TEST_F(DeviceLayerTest, DirectJobsCarryTheirTitlePagesOrientationAndCopies) {
  const std::string forty = "Listado de facturas emitidas del ejercicio";  // 42 characters
  struct Case {
    const char* what;
    bool landscape;
    int copies;
    int pages;
    std::string expected;
  };
  // Each case names one line or setting to be found in the PostScript. The 42-character title must
  // end after 31 characters, as "Listado de facturas emitidas de".
  const Case cases[] = {
      {"title cut to 31", false, 1, 1, "%%Title: " + forty.substr(0, 31) + "\n"},
      {"page count", false, 1, 3, "%%Pages: 3"},
      {"last page", false, 1, 3, "%%Page: 3 3"},
      {"landscape", true, 1, 1, "%%Orientation: Landscape"},
      {"two copies", false, 2, 1, "copies=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the printer's defaults again; otherwise landscape would carry over
    // into the case with two copies.
    printing::PRINTERINIT();
    if (c.landscape) {
      ASSERT_TRUE(printing::PRNLANDSCAPE());
    }
    ASSERT_TRUE(printing::PRNSETCOPIES(c.copies));
    // Made after the settings, since the device mode is handed over when the DC is created.
    PrinterDc dc(printing::GETPRINTDEFAULT());
    ASSERT_NE(dc, nullptr);
    const std::string job = PrintPages(dc.get(), forty, c.pages);
    EXPECT_TRUE(JobHas(job, c.expected)) << job.substr(0, 600);
    // The portrait cases also prove that the orientation was really reset.
    if (!c.landscape) {
      EXPECT_FALSE(JobHas(job, "%%Orientation: Landscape"));
    }
  }
}

TEST_F(DeviceLayerTest, SettingsChangeTheSelectionsDeviceMode) {
  EXPECT_TRUE(printing::PRNLANDSCAPE());
  EXPECT_EQ(printing::PRNGETORIENTATION(), DMORIENT_LANDSCAPE);
  EXPECT_TRUE(printing::PRNPORTRAIT());
  EXPECT_EQ(printing::PRNGETORIENTATION(), DMORIENT_PORTRAIT);
  const int first_bin = printing::PRNBINSOURCE();
  // Setting a bin returns the one it replaces, and the call without an argument reads the bin
  // without changing it.
  EXPECT_EQ(printing::PRNBINSOURCE(first_bin + 1), first_bin);
  EXPECT_EQ(printing::PRNBINSOURCE(), first_bin + 1);
  EXPECT_TRUE(printing::PrnDraftMode(true));
  EXPECT_TRUE(printing::PRNSETSIZE(2100, 1480));
  // Comes after the custom size on purpose: the Letter code replaces the user-defined paper code,
  // and the DC below must follow it.
  EXPECT_TRUE(printing::PRNSETPAGE(DMPAPER_LETTER));
  // A DC made from the selection carries the paper: Letter, 215.9 x 279.4 mm.
  PrinterDc dc(printing::GETPRINTDEFAULT());
  ASSERT_NE(dc, nullptr);
  EXPECT_NEAR(GetDeviceCaps(dc.get(), HORZSIZE), 216, 1);
  EXPECT_NEAR(GetDeviceCaps(dc.get(), VERTSIZE), 279, 1);
}

TEST_F(DeviceLayerTest, WholePageGeometryAtTwoHundredFiftyFourDotsPerInch) {
  PrinterDc dc(printing::GETPRINTDEFAULT());
  ASSERT_NE(dc, nullptr);
  // With no offset the printable area starts at the corner of the sheet, so the size below is that
  // of the whole sheet. 254 dots per inch over 25.4 mm make the 10 dots per millimetre.
  EXPECT_EQ(printing::PRNOFFSET(dc.get()), (printing::DevicePoint{0, 0}));
  EXPECT_EQ(GetDeviceCaps(dc.get(), LOGPIXELSX), 254);
  const printing::DevicePoint size = printing::PRNGETSIZE(dc.get());
  // A4 is 210 x 297 mm: 10 device units to the millimetre (within a point's rounding).
  EXPECT_NEAR(size.x, 2100, 4);
  EXPECT_NEAR(size.y, 2970, 4);
}

TEST_F(DeviceLayerTest, RawFilesPassThroughVerbatimInBlocks) {
  // One size of a few bytes, one of exactly 4096 and one that is no multiple of it. At 10 the
  // 12-character head is longer than the data, which grows to 12 bytes before the tail covers the
  // last 10.
  for (size_t size : {size_t{10}, size_t{4096}, size_t{5000}}) {
    SCOPED_TRACE(size);
    std::string data(size, '%');
    const std::string head = "%RAW-HEAD-" + std::to_string(size);
    const std::string tail = "%RAW-TAIL\n";
    // Different text at both ends makes a lost beginning or a cut end visible, which a run of
    // equal characters would not.
    data.replace(0, head.size(), head);
    data.replace(data.size() - tail.size(), tail.size(), tail);
    const std::string file = scratch_ / ("raw" + std::to_string(size) + ".prn");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is imported.
    std::ofstream(file, std::ios::binary) << data;
    PrinterDc dc(printing::GETPRINTDEFAULT());
    ASSERT_NE(dc, nullptr);
    // Removes the job of the previous round, so that LastJob cannot return it by mistake.
    Printers().ClearJob(kTestPrinterA4);
    ASSERT_GT(printing::PrnStartDoc(dc.get(), "Raw"), 0);
    EXPECT_EQ(printing::IMPORTRAWFILE(dc.get(), file), 1);
    // A missing file returns 0 and leaves the open document usable: it still ends normally and
    // holds the first file's data.
    EXPECT_EQ(printing::IMPORTRAWFILE(dc.get(), scratch_ / "missing.prn"), 0);
    ASSERT_GT(printing::PrnEndDoc(dc.get()), 0);
    EXPECT_TRUE(JobHas(Printers().LastJob(kTestPrinterA4), data));
  }
}

TEST_F(DeviceLayerTest, APrinterChosenByNameLeavesTheSystemDefault) {
  ASSERT_TRUE(printing::SelectPrinterByName(kTestPrinterLexmark));
  // A failed choice must leave the selection as it was, which the next line checks.
  EXPECT_FALSE(printing::SelectPrinterByName("No existe"));
  EXPECT_EQ(printing::PRNGETNAME(), kTestPrinterLexmark);
  PrinterDc dc(printing::GETPRINTDEFAULT());
  ASSERT_NE(dc, nullptr);
  // The job is read from the chosen printer's port and not from that of the default one.
  const std::string job = PrintPages(dc.get(), "Por modelo", 1, kTestPrinterLexmark);
  EXPECT_TRUE(JobHas(job, "%%Title: Por modelo"));
  EXPECT_EQ(support::SystemDefaultPrinter(), kTestPrinterA4);
}

TEST_F(DeviceLayerTest, WithoutPrintersQueriesAreEmptyAndSettingsRefused) {
  ASSERT_TRUE(support::RemoveAllPrinters());
  // Without this the selection would go on answering with the printer it already holds.
  printing::PRINTERINIT();
  EXPECT_EQ(printing::PRNGETNAME(), "");
  EXPECT_EQ(printing::PRNGETPORT(), "");
  EXPECT_EQ(printing::PRNGETORIENTATION(), 0);
  // The code comes from the first query's attempt to fill the selection. The later queries do not
  // try again, so it is still there to be read.
  EXPECT_EQ(printing::COMDLGXERR(), static_cast<DWORD>(PDERR_NODEFAULTPRN));
  EXPECT_FALSE(printing::PRNSETCOPIES(2));
  EXPECT_FALSE(printing::PRNLANDSCAPE());
  EXPECT_EQ(printing::PRNBINSOURCE(3), 0);
  EXPECT_EQ(printing::GETPRINTDEFAULT(), nullptr);
  // The printers come back for the tests that follow.
  ASSERT_TRUE(Printers().Install());
  // The empty selection is remembered as well, so the restored printers are seen only after this
  // call.
  printing::PRINTERINIT();
  EXPECT_EQ(printing::PRNGETNAME(), kTestPrinterA4);
}

}  // namespace
}  // namespace printing_tests
