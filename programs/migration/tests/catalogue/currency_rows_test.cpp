// The peseta and euro rows on small tables: an origin without them gets both, the euro selected
// when the company's currency is not the peseta; a basic-edition origin gets neither.
#include <gtest/gtest.h>

#include "migration/tablas.h"
#include "migration_test.h"
#include "xbase/clock.h"

namespace migration::testing {
namespace {

// Runs ConvertCurrencies on an origin currency table that holds only the dollar and checks the
// rows the destination ends up with. The fixture's constructor sets the profile flags and writes
// both tables with this one field list, so origin and destination share a layout. A test then
// writes the company's currency to Claves, converts, and reads the result back by currency code.
const std::vector<xb::DbfFieldSpec> kDivisas = {
    {"CCODDIV", 'C', 3},      {"CDETDIV", 'C', 30},       {"DFECACT", 'D', 8},
    {"NVALDIV", 'N', 15, 6},  {"NBANDERA", 'N', 3},       {"NENTPREC", 'N', 2},
    {"NDECPREC", 'N', 1},     {"NENTRES", 'N', 2},        {"NDECRES", 'N', 1},
    {"NVALEURO", 'N', 15, 6}, {"NVALEURO99", 'N', 15, 6}, {"NTASACONV", 'N', 15, 6},
    {"LZONAEURO", 'L', 1},    {"LSELECT", 'L', 1}};

class CurrencyRowsTest : public MigrationTest {
 protected:
  CurrencyRowsTest() {
    State().origin_level = 9;
    State().profile.lConVersion = true;
    State().profile.lConConfig = true;
    State().profile.lDesde2006 = true;
    Make(Dest("Divisas.dbf"), kDivisas, {});
    // The values fill the fields from the first one on: code, detail, an empty DFECACT and 1.25 in
    // NVALDIV. The fields after NVALDIV get no value here.
    Make(Orig("Divisas.dbf"), kDivisas, {{"USD", "D\xf3lar", xb::Value(), 1.25}});
  }
  void CompanyCurrency(const char* code) {
    Make(Orig("Claves.dbf"), {{"CCODDIVEMP", 'C', 3}, {"NDECPRECIO", 'N', 1}}, {{code, 2}});
  }
  // Reads the code column and the wanted column separately and pairs them by index, so the first
  // row with the code answers. A missing code fails the test and returns an empty value, which
  // lets the remaining checks still run.
  xb::Value Where(const std::string& code, const char* field) {
    const auto codes = Texts(Dest("Divisas.dbf"), "CCODDIV");
    const auto values = Column(Dest("Divisas.dbf"), field);
    for (size_t i = 0; i < codes.size(); ++i) {
      if (codes[i] == code) return values[i];
    }
    ADD_FAILURE() << "no " << code;
    return {};
  }
};

TEST_F(CurrencyRowsTest, AnOriginWithoutThemGetsThePesetaAndTheEuro) {
  struct Case {
    const char* company_currency;
    bool euro_selected;
  };
  // Both cases share one fixture, so the second conversion meets a destination the first has
  // already filled. Expecting the same three codes again shows that a repeated run adds no
  // duplicates.
  for (const Case& c : {Case{"EUR", true}, Case{"PTS", false}}) {
    SCOPED_TRACE(c.company_currency);
    CompanyCurrency(c.company_currency);
    ConvertCurrencies(Context());
    EXPECT_EQ(Texts(Dest("Divisas.dbf"), "CCODDIV"),
              (std::vector<std::string>{"USD", "PTS", "EUR"}));
    // The quotient is 0.0075126..., and the field keeps six decimals, hence 0.007513.
    EXPECT_EQ(Where("USD", "NVALEURO99").NumberOr(-1), 0.007513) << "1.25 / 166.386";
    EXPECT_EQ(Where("PTS", "CDETDIV").TextOr(), "Peseta Espa\xf1ola");
    EXPECT_EQ(Where("PTS", "NVALDIV").NumberOr(-1), 1);
    EXPECT_EQ(Where("PTS", "NVALEURO").NumberOr(-1), 166.386);
    EXPECT_EQ(Where("PTS", "NBANDERA").NumberOr(-1), 4);
    EXPECT_TRUE(Where("PTS", "LZONAEURO").AsLogical());
    EXPECT_EQ(Where("EUR", "NVALDIV").NumberOr(-1), 166.386);
    EXPECT_EQ(Where("EUR", "NENTPREC").NumberOr(-1), 8);
    EXPECT_EQ(Where("EUR", "NDECPREC").NumberOr(-1), 2);
    EXPECT_EQ(Where("EUR", "NVALEURO99").NumberOr(-1), 1);
    EXPECT_FALSE(Where("EUR", "LZONAEURO").AsLogical());
    EXPECT_EQ(Where("EUR", "LSELECT").AsLogical(), c.euro_selected);
    EXPECT_FALSE(Where("PTS", "LSELECT").AsLogical());
    EXPECT_TRUE(Where("EUR", "DFECACT").AsDate() == xb::Today()) << "the working date";
  }
  EXPECT_TRUE(SkippedSteps().empty());
}

TEST_F(CurrencyRowsTest, ABasicEditionOriginGetsNeither) {
  // EUR would give both rows in the test above, so only this flag accounts for their absence.
  State().profile.lOrigenB = true;
  CompanyCurrency("EUR");
  ConvertCurrencies(Context());
  EXPECT_EQ(Texts(Dest("Divisas.dbf"), "CCODDIV"), (std::vector<std::string>{"USD"}));
}

}  // namespace
}  // namespace migration::testing
