// The destination of a report: the check of the text file (an existing file left exactly as it
// was), the settling of the accepted record, and the dialog under the test printers for each
// destination, an empty file name keeping it open, and cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/testing/script.h"
#include "report_screens_test_support.h"
#include "reports/text_file_check.h"
#include "reports_ui/destination_dialog.h"
#include "support/test_printers.h"
#include "xbase/text_functions.h"

namespace reports_ui {
namespace {

using kit::testing::Script;
using testing::ReportScreensTest;

constexpr char kDestTitle[] = " Impresión de informes";

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DestinationTest : public ReportScreensTest {};

// A new file is made and removed; an existing one keeps its bytes; an empty name, a folder and a
// path through a missing folder cannot be written.
TEST_F(DestinationTest, TextFileCheckLeavesExistingFilesAlone) {
  const std::string fresh = folder_.path() + "\\nuevo.txt";
  EXPECT_TRUE(reports::LFICHERO(fresh));
  EXPECT_FALSE(std::filesystem::exists(fresh));

  const std::string kept = folder_.path() + "\\existente.txt";
  { std::ofstream(kept, std::ios::binary) << "Facturas de 2019\r\n"; }
  EXPECT_TRUE(reports::LFICHERO(kept));
  EXPECT_EQ(ReadWhole(kept), "Facturas de 2019\r\n");

  for (const std::string& bad : {std::string(), std::string("   "), folder_.path(),
                                 folder_.path() + "\\no_hay\\informe.txt"}) {
    EXPECT_FALSE(reports::LFICHERO(bad)) << bad;
  }
}

// The preview only for the printer in normal mode, shading likewise, HTML always previewed.
TEST_F(DestinationTest, AcceptedRecordIsSettled) {
  const struct {
    int destination, mode;
    bool preview, shadow;
    bool want_preview, want_shadow;
  } cases[] = {{1, 1, true, true, true, true},     {1, 2, true, true, false, false},
               {1, 1, false, false, false, false}, {2, 1, true, true, false, false},
               {3, 1, false, true, true, false},   {3, 2, true, false, true, false}};
  for (const auto& c : cases) {
    reports::DestinationRecord record;
    record.nDestino = c.destination;
    record.nModo = c.mode;
    record.lPreview = c.preview;
    record.lShadow = c.shadow;
    SettleDestination(record);
    EXPECT_EQ(record.lPreview, c.want_preview) << c.destination << "/" << c.mode;
    EXPECT_EQ(record.lShadow, c.want_shadow) << c.destination << "/" << c.mode;
  }
}

class DestinationDialogTest : public DestinationTest {
 protected:
  DestinationDialogTest() : printers_(folder_.path()) {}
  support::TestPrinters printers_;
};

// Each destination through the dialog; the text file needs a name (an empty one keeps the
// dialog open) and an existing file stays as it was; cancel accepts nothing.
TEST_F(DestinationDialogTest, EachDestination) {
  ASSERT_TRUE(printers_.Ready());
  const std::string existing = folder_.path() + "\\salida.txt";
  { std::ofstream(existing, std::ios::binary) << "no tocar"; }
  struct Case {
    int radio;
    bool give_file;
    int button;
    bool ok;
    int destination;
    bool preview;
  };
  const Case cases[] = {{110, false, IDOK, true, 1, true},
                        {111, true, IDOK, true, 2, false},
                        {112, false, IDOK, true, 3, true},
                        {110, false, IDCANCEL, false, 1, true}};
  for (const Case& c : cases) {
    Script script;
    script.WaitForDialog(kDestTitle);
    script.Click(c.radio);
    if (c.give_file) {
      script.Press(IDOK);
      script.WaitFor("the dialog stays open",
                     [&script] { return IsWindow(script.Target()) != FALSE; });
      script.SetText(130, existing);
    }
    script.Press(c.button);
    script.Start();
    const reports::DestinationRecord record = TI_SELDESTINO("VENTAS", "Ventas", "Ventas del mes");
    EXPECT_TRUE(script.Finished()) << c.radio;
    EXPECT_EQ(record.lOk, c.ok) << c.radio;
    EXPECT_EQ(record.nDestino, c.destination) << c.radio;
    EXPECT_EQ(record.lPreview, c.preview) << c.radio;
    if (c.give_file) {
      EXPECT_EQ(xb::AllTrim(record.cFileDst), existing);
    }
  }
  EXPECT_EQ(ReadWhole(existing), "no tocar");
}

// Without any printer the run cannot go on: the user is told and nothing is accepted.
TEST_F(DestinationTest, NoPrinterRefuses) {
  ASSERT_TRUE(support::RemoveAllPrinters());
  const reports::DestinationRecord record = TI_SELDESTINO("VENTAS", "Ventas", "Ventas del mes");
  EXPECT_FALSE(record.lOk);
  EXPECT_EQ(record.nDestino, 2);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].text,
            "Debe tener al menos una impresora instalada en Windows para poder ejecutar informes.");
  EXPECT_EQ(boxes_.shown()[0].title, std::string(" Atención"));
}

}  // namespace
}  // namespace reports_ui
