// The company parameters after TABLAS: the previous generation's positional parameters, the
// defaults of the versions an origin lacks (by its field count) and the flag corrections.
#include <gtest/gtest.h>

#include "install_builder/builder.h"
#include "migration/tablas.h"
#include "tablas_fixture.h"
#include "xbase/work_area.h"

namespace migration::testing {
namespace {

class ClavesTest : public TablasTest {
 protected:
  xb::Value Field(const std::string& origin, const char* field) {
    const std::vector<xb::Value> values = Column(Company(Converted(origin), "Claves"), field);
    EXPECT_EQ(values.size(), 1u) << origin << ": Claves holds one record";
    return values.empty() ? xb::Value() : values[0];
  }
};

// Each rung sets its fields for an origin with fewer fields, and leaves an origin that had them.
TEST_F(ClavesTest, TheLadderGivesDefaultsByTheOriginsFieldCount) {
  struct Case {
    const char* field;
    xb::Value full;      // ORG-2012: every field, no rung
    xb::Value eighty;    // ORG-2005: 80 fields, rungs < 82 and up
    xb::Value previous;  // ORG-L5: every rung
  };
  const Case cases[] = {
      {"LNUMPED", false, false, true},           // < 50
      {"NCOSTEPROM", 0, 0, 1},                   // < 53
      {"CDRIVERC", "", "", "DBFNTX"},            // < 72
      {"CINDEXC", "", "", ".Ntx"},               // < 72
      {"CGRPCONT", "0001", "0001", "0001"},      // < 82 (and the origins' own value)
      {"NENTCANT", 7, 7, 7},                     // < 82: 9 - NDECCANT
      {"NTRANS", 1, 1, 1},                       // < 85
      {"CPATHBCH", "C:\\BANCOS\\", "", ""},      // < 85
      {"CSCTACAJA", "", "5700000", "5700000"},   // < 139
      {"NDESGLOTIC", 0, 7, 7},                   // < 139
      {"CSCTARFINC", "", "6691000", "6691000"},  // < 139
      {"NDECPORC", 2, 2, 2},                     // < 145 (the origins had 2)
      {"NDECRES", 0, 0, 0},                      // every origin
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    for (const auto& [origin, expected] :
         {std::pair{"ORG-2012", c.full}, std::pair{"ORG-2005", c.eighty},
          std::pair{"ORG-L5", c.previous}}) {
      const xb::Value value = Field(origin, c.field);
      if (expected.IsLogical()) {
        EXPECT_EQ(value.IsTrue(), expected.AsLogical()) << origin;
      } else if (expected.IsNumber()) {
        EXPECT_EQ(value.NumberOr(-1), expected.AsNumber()) << origin;
      } else {
        EXPECT_EQ(value.TextOr(), expected.TextOr()) << origin;
      }
    }
  }
}

TEST_F(ClavesTest, TheUnitsLiteralsAreSwappedBelow82Fields) {
  for (const char* origin : {"ORG-2005", "ORG-L7"}) {
    EXPECT_EQ(Field(origin, "CLITERAL1").TextOr(), "") << origin;
    EXPECT_EQ(Field(origin, "CLITERAL2").TextOr(), "Cantidad") << origin;
    EXPECT_EQ(Field(origin, "NCLAVEUDS").NumberOr(-1), 1) << origin;
  }
  EXPECT_EQ(Field("ORG-2012", "CLITERAL1").TextOr(), "Cantidad")
      << "a whole origin keeps its literals";
  EXPECT_EQ(Field("ORG-L7", "CINDEXC").TextOr(), "")
      << "72 fields: the rung below 72 does not apply";
}

// A level-7 origin keeps the accounting link's province as a number, and its price decimals give
// the price digits of the rung below 82.
TEST_F(ClavesTest, LevelSevenParametersReadTheirNumbers) {
  EXPECT_EQ(Field("ORG-L7", "CPROVCONT").TextOr(), "0026");
  EXPECT_EQ(Field("ORG-L7", "NDECPRECIO").NumberOr(-1), 2);
  EXPECT_EQ(Field("ORG-L7", "NENTPRECIO").NumberOr(-1), 7);
  // A point-of-sale origin's departments keep their description as CDESSEC.
  EXPECT_EQ(Field("ORG-L7TPV", "CDEPARTCON").TextOr().substr(0, 19), "Textil y confecci\xf3n");
}

TEST_F(ClavesTest, PreviousGenerationParametersFillTheTemplateRecord) {
  EXPECT_EQ(Field("ORG-L5", "NPEDPROV").NumberOr(-1), 15);
  EXPECT_EQ(Field("ORG-L5", "NPEDCLI").NumberOr(-1), 230);
  EXPECT_EQ(Field("ORG-L5", "NALBCLI").NumberOr(-1), 418);
  EXPECT_EQ(Field("ORG-L5", "NFACCLI_A").NumberOr(-1), 377);
  EXPECT_TRUE(Field("ORG-L5", "LPAGADOS").AsLogical()) << "N_REC \"s\"";
  EXPECT_EQ(Field("ORG-L5", "CCTACLI").TextOr(), "430");
  EXPECT_EQ(Field("ORG-L5", "NDECCANT").NumberOr(-1), 2);
  EXPECT_EQ(Field("ORG-L5", "CFAMSERV").TextOr(), "SERV");
  EXPECT_TRUE(Field("ORG-L5", "LCTRLSTOCK").AsLogical()) << "level 5 carries the stock control";
  EXPECT_EQ(Field("ORG-L6", "NIVAPORTES").NumberOr(-1), 16)
      << "level 6: the rate of VAT slot 1 of TIPOSIVA";
}

TEST_F(ClavesTest, FlagCorrections) {
  // Without ConfTac: the shop's defaults and the company currency in pesetas.
  EXPECT_EQ(Field("ORG-2005", "CCODDIVEMP").TextOr(), "PTS");
  EXPECT_EQ(Field("ORG-2005", "CPAGO_EC").TextOr(), "CO");
  EXPECT_EQ(Field("ORG-2012", "CCODDIVEMP").TextOr(), "EUR");
  // Older than 2008: the NIC accounts; older than 2010: the VAT accounts.
  EXPECT_EQ(Field("ORG-2005", "CANTCLINIC").TextOr(), "438");
  EXPECT_EQ(Field("ORG-2005", "CSCDPPNIC").TextOr(), "7060000");
  // Without Grp_Comp and fewer than 139 fields: the purchase accounts of "6000000".
  EXPECT_EQ(Field("ORG-2005", "CCTACPRAS").TextOr(), "600");
  EXPECT_EQ(Field("ORG-2005", "CCTADEVC").TextOr(), "608");
  EXPECT_EQ(Field("ORG-2005", "CGRPCPRASS").TextOr(), "0000") << "the last 9 of \"6000000     \"";
  // Older than 2005 (level 5): the rectifying invoice counters.
  EXPECT_EQ(Field("ORG-L5", "NFACRECCLI").NumberOr(-1), 1);
  EXPECT_EQ(Field("ORG-2005", "NFACRECCLI").NumberOr(-1), 0);
  // Without the 2011 goods accounts: the surcharge account from the first VAT kind with one.
  EXPECT_EQ(Field("ORG-2005", "CCTARECASO").TextOr(), "4750");
  // Before the 2011 release stored totals: the instalments default.
  EXPECT_EQ(Field("ORG-2005", "NVENCAPART").NumberOr(-1), 2);
}

// Appends to the company list a second record of its first company, with another contact.
void RepeatFirstCompanyWithOtherContact(const std::string& list) {
  xb::AreaSet& areas = xb::Areas();
  ASSERT_TRUE(areas.Use(list, true, {.alias = "TWICE", .shared = false}));
  xb::WorkArea& companies = areas.Current();
  companies.GoTo(1);
  std::vector<xb::Value> first;
  for (int field = 1; field <= companies.FCount(); ++field) {
    first.push_back(companies.FieldGet(field));
  }
  ASSERT_TRUE(companies.AppendBlank());
  for (int field = 1; field <= companies.FCount(); ++field) {
    companies.FieldPut(field, first[static_cast<size_t>(field) - 1]);
  }
  companies.FieldPut(companies.FieldPos("CADMINIS"), xb::Value("Otra Persona"));
  companies.FieldPut(companies.FieldPos("CTLF"), xb::Value("900 000 000"));
  companies.Close();
}

// A company listed twice is the company of its first record: its parameters take that record's
// contact, not the repeat's.
TEST_F(ClavesTest, ACompanyListedTwiceTakesTheContactOfItsFirstRecord) {
  const Conversion c =
      Convert("ORG-2012", "-TWICE", [](const std::string& company, const Conversion& at) {
        const std::string origin = at.destination + "-ORIGIN";  // its own, changed
        install_builder::Build(install_builder::NamedInstallation("ORG-2012"), origin);
        RepeatFirstCompanyWithOtherContact(origin + "\\DBF\\Empresa.dbf");
        State().origin_root = origin;
        EXPECT_TRUE(TABLAS(company, origin + "\\DBF01", State(), true));
      });
  const std::string claves = Company(c, "Claves");
  EXPECT_EQ(Texts(claves, "CNOMCONTAC"), std::vector<std::string>{"Begoña Martínez Ruiz"});
  EXPECT_EQ(Texts(claves, "CTLFCONTAC"), std::vector<std::string>{"941 123 456"});
}

}  // namespace
}  // namespace migration::testing
