// The installation-wide tables and print formats after TABLAS: the first company converts them
// (delivered rows kept where the rule keeps them), a later company leaves them alone and
// advances the meter in their place.
#include <gtest/gtest.h>

#include "tablas_fixture.h"
#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace migration::testing {
namespace {

class InstallationTablesTest : public TablasTest {};

TEST_F(InstallationTablesTest, TheFirstCompanyConvertsThemAndKeepsTheDeliveredRows) {
  const Conversion& c = Converted("ORG-2012");
  EXPECT_EQ(Texts(Installation(c, "Agenda"), "CAPELLIDOS"),
            (std::vector<std::string>{"N\xfa\xf1"
                                      "ez G\xf3mez"}));
  EXPECT_EQ(Live(Installation(c, "Bandera")), 2) << "K: the delivered flags";
  EXPECT_EQ(Live(Installation(c, "MPago")), 4);
  EXPECT_EQ(Live(Installation(c, "NacIso")), 5);
  EXPECT_EQ(Live(Installation(c, "Bancos")), 2);
  EXPECT_EQ(Live(Installation(c, "Fonts")), 2)
      << "the origin's fonts replace the delivered ones of the same number";
  const auto tags = Tags(Installation(c, "Agenda"));
  ASSERT_EQ(tags.size(), 3u);
  EXPECT_EQ(tags[0].key, "Upper( cApellidos )");
  EXPECT_EQ(tags[2].name, "AGEPOS");
  EXPECT_EQ(tags[2].key, "cCodPostal");
}

TEST_F(InstallationTablesTest, CountriesTakeTheIsoCodeOfTheirGeneration) {
  // From 2009 the origin's ISO code, else the code's first three letters, checked against NacIso.
  EXPECT_EQ(Texts(Installation(Converted("ORG-2012"), "Naciones"), "CISO"),
            (std::vector<std::string>{"ES", "FR", ""}));
  EXPECT_EQ(Texts(Installation(Converted("ORG-2005"), "Naciones"), "CISO"),
            (std::vector<std::string>{"ES", "FR", "PT"}));
  EXPECT_EQ(Texts(Installation(Converted("ORG-2005"), "Naciones"), "CCODIGO"),
            (std::vector<std::string>{"ESP", "FRA", "PT"}));
}

TEST_F(InstallationTablesTest, TillsOfOlderOriginsGetTheEuroFormatsAndReturnStore) {
  const std::string cajas = Installation(Converted("ORG-2005"), "Cajas");
  EXPECT_EQ(Texts(cajas, "CCODCAJA"), (std::vector<std::string>{"001"}));
  EXPECT_EQ(Texts(cajas, "CCODDIV"), (std::vector<std::string>{"PTS"}));
  EXPECT_EQ(Texts(cajas, "CCODCONFT"), (std::vector<std::string>{"TAC"}));
  EXPECT_EQ(Texts(cajas, "CCODALMRET"), (std::vector<std::string>{"AL1"}));
  const std::string current = Installation(Converted("ORG-2012"), "Cajas");
  EXPECT_EQ(Texts(current, "CCODDIV"), (std::vector<std::string>{"EUR"}));
}

TEST_F(InstallationTablesTest, ALaterCompanyLeavesThemAloneAndAdvancesTheMeter) {
  const Conversion& first = Converted("ORG-2012");
  const Conversion& later = Converted("ORG-2012", false);
  const std::string pristine = PristineDestination();
  for (const char* table : {"Agenda", "Naciones", "Cajas", "Fonts", "WItemDoc", "Bancos"}) {
    std::string built, kept;
    ASSERT_TRUE(
        xb::ReadWholeFile(xb::PathJoin(pristine, std::string("DBF\\") + table + ".dbf"), &built));
    ASSERT_TRUE(xb::ReadWholeFile(Installation(later, table), &kept));
    EXPECT_EQ(kept, built) << table;
  }
  // The 18 metered installation steps and the two print tables of the first company, 9 in
  // their place.
  EXPECT_EQ(first.meter_steps - later.meter_steps, 20 - 9);
  EXPECT_EQ(Live(Company(later, "Zonas")), Live(Company(first, "Zonas")))
      << "the company's own tables still convert";
}

TEST_F(InstallationTablesTest, PrintFormatsFollowTheOriginAndTheItemCatalogue) {
  for (const char* origin : {"ORG-2012", "ORG-2005"}) {
    const Conversion& c = Converted(origin);
    EXPECT_EQ(Texts(Company(c, "WCabDoc"), "CCODIGO"), (std::vector<std::string>{"13TKC", "06F12"}))
        << origin;
    const std::string lines = Company(c, "WLinDocC");
    EXPECT_EQ(Numbers(lines, "NCLAVE"), (std::vector<double>{1, 1247})) << origin;
    EXPECT_EQ(ValueWhere(lines, "NCLAVE", "1247", "CFICHERO").TextOr(), "Claves")
        << "the delivered item's field";
    EXPECT_EQ(ValueWhere(lines, "NCLAVE", "1247", "CCAMPO").TextOr(), "cTitLis");
  }
  // Before 2012 the items take the delivered conditions.
  EXPECT_EQ(ValueWhere(Company(Converted("ORG-2012"), "WLinDocC"), "NCLAVE", "1247", "CCONDICION")
                .TextOr(),
            "nBase1 <> 0");
  EXPECT_EQ(ValueWhere(Company(Converted("ORG-2005"), "WLinDocC"), "NCLAVE", "1247", "CCONDICION")
                .TextOr(),
            "");
  // Without Config the origin's items get the date format 1.
  EXPECT_EQ(Numbers(Company(Converted("ORG-2005B"), "WLinDocC"), "NFMTFECHA"),
            (std::vector<double>{1, 1}));
}

}  // namespace
}  // namespace migration::testing
