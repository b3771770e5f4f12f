// The company's reference tables after TABLAS: every table an origin holds arriving whole, the
// previous generation's VAT kinds and families, the purchase group, the remittance accounts with
// their IBAN, the tags, and OEM texts arriving as ANSI.
#include <gtest/gtest.h>

#include "migration/bank_accounts.h"
#include "migration/tablas.h"
#include "tablas_fixture.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace migration::testing {
namespace {

// Adds nothing to its base: each test names the origin whose conversion it needs and reads the
// resulting tables, so none relies on another test having run first.
class ReferenceTablesTest : public TablasTest {};

// The expected count is read from the origin's own file, so a change in the sample installations
// needs no change here. Only the number of live records is compared; the tests below look at
// contents.
TEST_F(ReferenceTablesTest, EveryTableTheOriginHoldsArrivesWithItsLiveRecords) {
  for (const char* origin : {"ORG-2012", "ORG-2005"}) {
    const Conversion& c = Converted(origin);
    // Tables the origin lacks are passed over, so a wrong origin path would skip them all and the
    // loop would still succeed. This count, which must reach 10 of the 15 names, prevents that.
    int compared = 0;
    for (const char* table :
         {"Ivas", "Zonas", "Provinc", "Prop", "PropD", "Familias", "Rappels", "GrupCli", "Anexo",
          "Grp_Vent", "Seccion", "Operaci", "Huecos", "Cta_Rem", "FPago"}) {
      const std::string from = xb::PathJoin(c.origin_data, std::string(table) + ".dbf");
      if (!xb::FileExists(from)) continue;
      ++compared;
      // FPago is expected to end with one live record more than the origin's: 4 there must give 5
      // here.
      const int added = std::string(table) == "FPago" ? 1 : 0;  // "@C"
      EXPECT_EQ(Live(Company(c, table)), Live(from) + added) << origin << " " << table;
    }
    EXPECT_GE(compared, 10) << origin;
    // ADD_FAILURE does not stop the test, so every skipped step is listed with its reason.
    for (const SkippedStep& skipped : c.skipped)
      ADD_FAILURE() << origin << ": " << skipped.step << " " << skipped.reason;
  }
}

// The three columns are read in the same record order, so equal positions belong to one province:
// "0026" is La Rioja, in zone "0002".
TEST_F(ReferenceTablesTest, LevelSevenProvincesTakeTheirNumberAsTheCode) {
  const std::string provinces = Company(Converted("ORG-L7"), "Provinc");
  // The codes are four characters with leading zeros: province 26 has to arrive as "0026".
  EXPECT_EQ(Texts(provinces, "CCODPROV"), (std::vector<std::string>{"0026", "0028", "0031"}));
  EXPECT_EQ(Texts(provinces, "CNOMPROV"),
            (std::vector<std::string>{"La Rioja", "Madrid", "Navarra"}));
  EXPECT_EQ(Texts(provinces, "CCODZONA"), (std::vector<std::string>{"0002", "0001", "0002"}));
}

TEST_F(ReferenceTablesTest, PreviousGenerationVatKindsAndFamilies) {
  const Conversion& c = Converted("ORG-L5");
  // These four lists are parallel: kind "R" is "Reducido", at 7 with 1 in NPORCREC. The exact
  // lists also fail on an extra or missing kind.
  EXPECT_EQ(Texts(Company(c, "Ivas"), "CTIPOIVA"), (std::vector<std::string>{"G", "R", "S"}));
  EXPECT_EQ(Texts(Company(c, "Ivas"), "CDETIVA"),
            (std::vector<std::string>{"General", "Reducido", "Super Reducido"}));
  EXPECT_EQ(Numbers(Company(c, "Ivas"), "NPORCIVA"), (std::vector<double>{16, 7, 4}));
  EXPECT_EQ(Numbers(Company(c, "Ivas"), "NPORCREC"), (std::vector<double>{4, 1, 0.5}));
  EXPECT_EQ(Texts(Company(c, "Familias"), "CCODFAM"), (std::vector<std::string>{"ALIM", "BEB"}));
  // Position 1 is "BEB" in the list of codes checked just before.
  EXPECT_EQ(Texts(Company(c, "Familias"), "CDES_TAC")[1], "Bebidas")
      << "the touch text is the name";
  EXPECT_EQ(Texts(Company(c, "Grp_Vent"), "CGRPCONTA"), (std::vector<std::string>{"7000000"}));
}

TEST_F(ReferenceTablesTest, PurchaseGroupWithoutTheOriginsTable) {
  const Conversion& c = Converted("ORG-2005");
  // A list of exactly one account: the group has to be there although the origin brings none, and
  // only once.
  EXPECT_EQ(Texts(Company(c, "Grp_Comp"), "CGRPCONTA"), (std::vector<std::string>{"6000000"}));
  EXPECT_EQ(Texts(Company(c, "Grp_Comp"), "CGRPNOM"),
            (std::vector<std::string>{"Grupo de Compras"}));
}

TEST_F(ReferenceTablesTest, RemittanceAccountsTakeTheirIbanAndSuffix) {
  // Before 2011 the accounts are copied by position and given their IBAN.
  const std::string before = Company(Converted("ORG-2005"), "Cta_Rem");
  EXPECT_EQ(Texts(before, "CCTAREM"), (std::vector<std::string>{"01", "02"}));
  // The expected value comes from the same CIBAN function, so this checks which bank, branch and
  // account digits reach the record, not the arithmetic of the IBAN.
  EXPECT_EQ(ValueWhere(before, "CCTAREM", "02", "CIBAN").TextOr(),
            CIBAN("0049", "1500", "2110012345"));
  EXPECT_EQ(ValueWhere(before, "CCTAREM", "01", "CIBAN").TextOr(),
            CIBAN("2100", "0418", "0200051332"))
      << "recomputed from the account";
  EXPECT_EQ(ValueWhere(before, "CCTAREM", "02", "CSUFIJO").TextOr(), "002")
      << "an origin with Fonts keeps it";
  // From 2011 by name, as the origin has them.
  const std::string after = Company(Converted("ORG-2012"), "Cta_Rem");
  // On this path no IBAN is worked out: an account that has none in the origin stays without it.
  EXPECT_EQ(ValueWhere(after, "CCTAREM", "02", "CIBAN").TextOr(), "");
  // Without Fonts every suffix is "000".
  EXPECT_EQ(Texts(Company(Converted("ORG-2005B"), "Cta_Rem"), "CSUFIJO"),
            (std::vector<std::string>{"000", "000"}));
}

// The expected bytes are those of the Windows code page, where \xf3 is o acute and \xf1 is n
// tilde; the OEM pages use other bytes for both. A hex escape swallows any hex digit after it, so
// a text with a letter from a to f there would need its literal split.
TEST_F(ReferenceTablesTest, OemTextsOfOldOriginsArriveAsAnsi) {
  const Conversion& c = Converted("ORG-2005B");
  EXPECT_EQ(Texts(Company(c, "Familias"), "CNOMFAM")[0], "Alimentaci\xf3n");
  EXPECT_EQ(ValueWhere(Company(c, "Cta_Rem"), "CCTAREM", "01", "CNOMCTA").TextOr(),
            "Caixabank, oficina de Logro\xf1o");
  EXPECT_EQ(ValueWhere(Company(c, "Divisas"), "CCODDIV", "USD", "CDETDIV").TextOr(),
            "D\xf3lar estadounidense");
}

TEST_F(ReferenceTablesTest, EveryCatalogueRowGetsItsTags) {
  const Conversion& c = Converted("ORG-2012");
  for (const TableStep& step : CompanyReferenceSteps()) {
    const auto tags = Tags(Company(c, step.table));
    // Stops the test on a difference in number, which keeps both lists within range in the loop
    // below.
    ASSERT_EQ(tags.size(), step.tags.size()) << step.table;
    for (size_t i = 0; i < tags.size(); ++i) {
      EXPECT_EQ(tags[i].key, step.tags[i].key) << step.table;
      EXPECT_EQ(tags[i].for_text, step.tags[i].for_text) << step.table;
    }
  }
  // The loop above compares the files with the catalogue, so a mistake in the catalogue itself
  // would pass it. This tag is therefore checked against literals.
  const auto familias = Tags(Company(c, "Familias"));
  ASSERT_EQ(familias.size(), 6u);
  EXPECT_EQ(familias[4].name, "CCANTAC");
  // Subtracting from the largest number makes an ascending order run from high to low: nCant_Tac 5
  // gives 9999999994.999999 and sorts before 3, which gives 9999999996.999999. The width 17 is ten
  // digits, the point and six decimals; cCodFam settles ties.
  EXPECT_EQ(familias[4].key, "Str( 9999999999.999999 - nCant_Tac, 17, 6 ) + cCodFam");
}

}  // namespace
}  // namespace migration::testing
