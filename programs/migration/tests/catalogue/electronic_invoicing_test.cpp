// Electronic-invoicing formats: the origin's rows by name, the manual and CECA platform rows
// before the 2009 nations table, the signed Facturae formats of origins before 2010 and 2011.
#include <gtest/gtest.h>

#include "base/program_settings.h"
#include "kit/ini_file.h"
#include "master_test.h"
#include "migration/einvoicing_platform.h"
#include "migration/master_files.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::MasterTest;

// Gives each test an origin table of six known rows, all with format 9, so that any format the
// conversion sets itself stands out. The tests then differ in the profile flags they raise.
class ElectronicInvoicingTest : public MasterTest {
 protected:
  ElectronicInvoicingTest() {
    // The platform's addresses come from the settings file.
    const std::string settings = folder_ / "Actualiza.ini";
    kit::TIni(settings).Set("Ajustes", kCecaWebSetting, "https://plataforma.test/web");
    kit::TIni(settings).Set("Ajustes", kCecaServiceSetting, "https://plataforma.test/ws");
    // This setting belongs to the whole process and outlives the object, so the destructor has to
    // undo it.
    base::UseProgramSettingsFile(settings);
    State().profile.lConConfig = true;
    From(Named("ORG-2012"), {"FormElec"});
    OwnOrigin({"FormElec"});
    for (const char* code : {"LACAIXA", "MANUAL", "CECA", "XADES", "FACTURAE32", "PROPIO"}) {
      AddRow(Orig("FormElec.dbf"), {{"CCODIGO", xb::Value(code)},
                                    {"CDESCRIP", xb::Value(std::string("Origen ") + code)},
                                    {"NFORMATXML", xb::Value(9)}});
    }
  }
  // Without this, later tests in the same program would go on using this test's settings file.
  ~ElectronicInvoicingTest() override { base::UseProgramSettingsFile(std::nullopt); }
};

TEST_F(ElectronicInvoicingTest, CurrentOriginArrivesAsItIs) {
  // With all three flags raised none of the older generations' rules applies, so rows, order and
  // formats must come through unchanged.
  State().profile.lNacIso2009 = State().profile.lDesde2010 = State().profile.lDesde2011 = true;
  ASSERT_TRUE(ConvertElectronicInvoicing(Context()));
  EXPECT_EQ(
      Texts(Dest("FormElec.dbf"), "CCODIGO"),
      (std::vector<std::string>{"LACAIXA", "MANUAL", "CECA", "XADES", "FACTURAE32", "PROPIO"}));
  // Parentheses matter: six elements of value 9, where braces would make a list of the two numbers
  // 6 and 9.
  EXPECT_EQ(Numbers(Dest("FormElec.dbf"), "NFORMATXML"), std::vector<double>(6, 9));
  ExpectTags(Dest("FormElec.dbf"), {{"cCodigo", "cCodigo"}, {"cDescrip", "Upper( cDescrip )"}});
}

TEST_F(ElectronicInvoicingTest, OldOriginGetsThePlatformsAndTheSignedFormats) {
  // No generation flag is raised here, so the platform rules and both signed-format rules apply in
  // one run.
  ASSERT_TRUE(ConvertElectronicInvoicing(Context()));
  EXPECT_EQ(Texts(Dest("FormElec.dbf"), "CCODIGO"),
            (std::vector<std::string>{"MANUAL", "XADES", "FACTURAE32", "PROPIO", "CECA"}))
      << "the old manual and CECA rows go, LACAIXA becomes the manual one, a new CECA row";
  EXPECT_EQ(
      ValueWhere(Dest("FormElec.dbf"), "CCODIGO", "MANUAL", "CDESCRIP").TextOr().substr(0, 23),
      "Envío plataforma manual");
  // The fallback of -1 differs from the expected number, so a missing value fails instead of
  // passing.
  EXPECT_EQ(ValueWhere(Dest("FormElec.dbf"), "CCODIGO", "CECA", "NSISTEMAEN").NumberOr(-1), 3);
  EXPECT_EQ(ValueWhere(Dest("FormElec.dbf"), "CCODIGO", "CECA", "NTIEMPOESP").NumberOr(-1), 10);
  // The field may come back padded with blanks to its width, so they are cut before comparing with
  // the setting written in the constructor.
  EXPECT_EQ(xb::RTrim(ValueWhere(Dest("FormElec.dbf"), "CCODIGO", "CECA", "CWEB").TextOr()),
            "https://plataforma.test/web");
  EXPECT_EQ(xb::RTrim(ValueWhere(Dest("FormElec.dbf"), "CCODIGO", "CECA", "CDIRPLAT").TextOr()),
            "https://plataforma.test/ws");
  // In row order: MANUAL keeps the 9 of the LACAIXA row it was made from, XADES becomes 2,
  // FACTURAE32 becomes 3, PROPIO keeps 9 and the new CECA row has 2.
  EXPECT_EQ(Numbers(Dest("FormElec.dbf"), "NFORMATXML"), (std::vector<double>{9, 2, 3, 9, 2}));
  EXPECT_EQ(Flags(Dest("FormElec.dbf"), "LFIRMARXAD"),
            (std::vector<bool>{false, true, false, false, false}));
  // Positions follow the row order checked above: 1 is XADES, 2 is FACTURAE32 and 3 is PROPIO,
  // which no rule touches.
  EXPECT_EQ(Texts(Dest("FormElec.dbf"), "CDESCRIP")[1], "Facturae 3.1 firmado");
  EXPECT_EQ(Texts(Dest("FormElec.dbf"), "CDESCRIP")[2], "Facturae 3.2");
  EXPECT_EQ(Texts(Dest("FormElec.dbf"), "CDESCRIP")[3], "Origen PROPIO");
}

TEST_F(ElectronicInvoicingTest, ProfileAsTheRunsFactsSayNotTheProcessState) {
  // A copy, so the flags raised on it leave State() as it was. If the conversion read State()
  // instead, the rows would come out as in the old-origin test.
  RunFacts run = State();
  run.profile.lNacIso2009 = run.profile.lDesde2010 = run.profile.lDesde2011 = true;
  ASSERT_TRUE(ConvertElectronicInvoicing({folders_, run}));
  EXPECT_EQ(
      Texts(Dest("FormElec.dbf"), "CCODIGO"),
      (std::vector<std::string>{"LACAIXA", "MANUAL", "CECA", "XADES", "FACTURAE32", "PROPIO"}));
  EXPECT_EQ(Numbers(Dest("FormElec.dbf"), "NFORMATXML"), std::vector<double>(6, 9));
}

TEST_F(ElectronicInvoicingTest, WithoutTheOriginTableNothingIsTouched) {
  ASSERT_TRUE(xb::EraseFile(Orig("FormElec.dbf")).ok());
  // A missing origin table counts as success: the step returns true, adds no platform rows and
  // reports nothing as skipped.
  ASSERT_TRUE(ConvertElectronicInvoicing(Context()));
  EXPECT_EQ(Count(Dest("FormElec.dbf")), 0);
  EXPECT_TRUE(SkippedSteps().empty());
}

}  // namespace
}  // namespace migration
