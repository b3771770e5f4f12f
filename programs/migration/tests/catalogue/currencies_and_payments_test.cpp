// Currencies and payment methods after TABLAS: the origin's rows, the euro values, the peseta and
// euro rows with the selected currency, the previous generation's tables, and the added methods.
#include <gtest/gtest.h>

#include "migration/currency_values.h"
#include "tablas_fixture.h"

namespace migration::testing {
namespace {

class CurrenciesTest : public TablasTest {};

TEST_F(CurrenciesTest, WindowsOriginsKeepTheirCurrenciesWithTheEuroRowsSet) {
  struct Case {
    std::string origin;
    bool euro_selected;  // 2005: older than 2007 with company currency "EUR"
    double usd_euro99;   // without MtrCa the second euro value is recomputed
  };
  // The 2005 figure comes from calling NVALEURO on the dollar's rate, so this checks that the
  // conversion applies that function and stores its result, not that the function's arithmetic is
  // right.
  const Case cases[] = {{"ORG-2012", false, 0}, {"ORG-2005", true, NVALEURO(1.2563, "USD")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.origin);
    const std::string divisas = Company(Converted(c.origin), "Divisas");
    EXPECT_EQ(Texts(divisas, "CCODDIV"), (std::vector<std::string>{"EUR", "PTS", "USD"}))
        << "the deleted DEM does not arrive, nothing is added";
    // 166.386 is the fixed number of pesetas to one euro. The EUR row holds it in NVALDIV and has
    // 1 as its euro value, while the PTS row holds it in NVALEURO and NTASACONV.
    EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "EUR", "NVALDIV").NumberOr(-1), 166.386);
    EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "EUR", "NVALEURO").NumberOr(-1), 1);
    EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "EUR", "NVALEURO99").NumberOr(-1), 1);
    EXPECT_FALSE(ValueWhere(divisas, "CCODDIV", "EUR", "LZONAEURO").AsLogical());
    EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "PTS", "NVALEURO").NumberOr(-1), 166.386);
    EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "PTS", "NTASACONV").NumberOr(-1), 166.386);
    // Here 0 is a real expectation: a field without a number would read as -1 and fail.
    EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "PTS", "NVALEURO99").NumberOr(-1), 0);
    EXPECT_TRUE(ValueWhere(divisas, "CCODDIV", "PTS", "LZONAEURO").AsLogical());
    EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "EUR", "LSELECT").AsLogical(), c.euro_selected);
    EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "USD", "NVALEURO99").NumberOr(-1), c.usd_euro99);
    // The text is compared byte by byte in the Windows code page, where \xf3 is the accented o.
    // The literal needs no split, as the l after it is not a hex digit.
    EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "USD", "CDETDIV").TextOr(), "D\xf3lar estadounidense");
  }
}

// Level 7 without a version table: each currency's value takes on its increment, and its digits
// follow the origin's price decimals.
TEST_F(CurrenciesTest, LevelSevenCurrenciesTakeTheirIncrement) {
  const std::string divisas = Company(Converted("ORG-L7"), "Divisas");
  EXPECT_EQ(Texts(divisas, "CCODDIV"), (std::vector<std::string>{"EUR", "PTS", "USD"}));
  // Traced: 1.2563 x 1.025 = 1.2877075, which rounds to 1.288.
  EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "USD", "NVALDIV").NumberOr(-1), 1.288)
      << "1.2563 + 2.5 %, to 3 decimals";
  EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "USD", "NBANDERA").NumberOr(-1), 52);
  EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "USD", "NDECPREC").NumberOr(-1), 2);
  // Whole digits and decimals add up to 9, so 2 decimals leave 7. The previous generation's dollar
  // below has 0 decimals and so 9 whole digits.
  EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "USD", "NENTPREC").NumberOr(-1), 7);
  EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "EUR", "NVALDIV").NumberOr(-1), 166.386);
}

TEST_F(CurrenciesTest, PreviousGenerationCurrenciesComeFromMoneda) {
  const std::string divisas = Company(Converted("ORG-L5"), "Divisas");
  // The pesetas come first here, unlike in the Windows origins. The next check reads the second
  // description by index and depends on this order.
  EXPECT_EQ(Texts(divisas, "CCODDIV"), (std::vector<std::string>{"PTS", "EUR", "USD"}));
  EXPECT_EQ(Texts(divisas, "CDETDIV")[1], "Euros");
  // The tolerance is half a unit of the third decimal, so it accepts the values that round to
  // 154.788.
  EXPECT_NEAR(ValueWhere(divisas, "CCODDIV", "USD", "NVALDIV").NumberOr(-1), 154.788, 0.0005)
      << "the value with its increment, 3 decimals";
  EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "USD", "NBANDERA").NumberOr(-1), 52);
  EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "USD", "NENTPREC").NumberOr(-1), 9);
  EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "USD", "NDECPREC").NumberOr(-1), 0);
  EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "EUR", "NBANDERA").NumberOr(-1), 3);
  EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "EUR", "NDECPREC").NumberOr(-1), 2);
  EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "EUR", "NVALDIV").NumberOr(-1), 166.386);
  EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "PTS", "NBANDERA").NumberOr(-1), 4);
  EXPECT_EQ(ValueWhere(divisas, "CCODDIV", "PTS", "NVALEURO").NumberOr(-1), 166.386);
}

TEST_F(CurrenciesTest, TheTagsOfTheCurrencyAndPaymentTables) {
  const Conversion& c = Converted("ORG-2012");
  struct Case {
    std::string table;
    std::vector<std::pair<std::string, std::string>> tags;
  };
  const Case cases[] = {{"Divisas", {{"CCODDIV", "cCodDiv"}, {"CDETDIV", "Upper( cDetDiv )"}}},
                        {"FPago", {{"CCODPAGO", "cCodPago"}, {"CDESPAGO", "Upper( cDesPago )"}}}};
  for (const Case& tc : cases) {
    const auto tags = Tags(Company(c, tc.table));
    // The sizes must agree before the loop, which runs over the tags found and uses the same index
    // into the expected ones. ASSERT stops the test where EXPECT would let it read past the end.
    ASSERT_EQ(tags.size(), tc.tags.size()) << tc.table;
    for (size_t i = 0; i < tags.size(); ++i) {
      EXPECT_EQ(tags[i].name, tc.tags[i].first);
      EXPECT_EQ(tags[i].key, tc.tags[i].second);
      // An empty FOR condition means that the tag indexes every record of the table.
      EXPECT_EQ(tags[i].for_text, "");
    }
  }
}

class PaymentMethodsTest : public TablasTest {};

TEST_F(PaymentMethodsTest, MissingMethodsAreAddedAndOriginRowsStay) {
  const Conversion& c = Converted("ORG-2012");
  const std::string fpago = Company(c, "FPago");
  // The origin's four methods keep their order and the added @C comes last.
  EXPECT_EQ(Texts(fpago, "CCODPAGO"), (std::vector<std::string>{"CO", "@T", "30", "36", "@C"}));
  EXPECT_EQ(ValueWhere(fpago, "CCODPAGO", "CO", "CDESPAGO").TextOr(), "Contado")
      << "the origin's CO unchanged";
  // The literal is split because d is a hex digit: unsplit, the escape \xe9 would swallow it. The
  // same holds for the a after \xed in the instalment text further down.
  EXPECT_EQ(ValueWhere(fpago, "CCODPAGO", "@T", "CDESPAGO").TextOr(),
            "Tarjeta de cr\xe9"
            "dito")
      << "the origin's @T stays";
  EXPECT_EQ(ValueWhere(fpago, "CCODPAGO", "@C", "CDESPAGO").TextOr(), "Contrareembolso - Entrega");
  // The added method is one instalment of the full 100 percent, already marked as paid.
  EXPECT_EQ(ValueWhere(fpago, "CCODPAGO", "@C", "NPORC1").NumberOr(-1), 100);
  EXPECT_EQ(ValueWhere(fpago, "CCODPAGO", "@C", "NINTERNET").NumberOr(-1), 1);
  EXPECT_TRUE(ValueWhere(fpago, "CCODPAGO", "@C", "LPAGADO").AsLogical());
  EXPECT_EQ(ValueWhere(fpago, "CCODPAGO", "30", "NMODALIDAD").NumberOr(-1), 2)
      << "the origin has NMODALIDAD";
  EXPECT_EQ(ValueWhere(fpago, "CCODPAGO", "36", "NVENCAPART").NumberOr(-1), 0)
      << "2012 stores totals";
}

TEST_F(PaymentMethodsTest, OlderOriginsGetTheTouchTextAndInstalmentDefaults) {
  const std::string fpago = Company(Converted("ORG-2005"), "FPago");
  // Compared by position: the first four values belong to the origin's methods, and the fifth to
  // @C, which is added at the end and keeps 0.
  EXPECT_EQ(Numbers(fpago, "NVENCAPART"), (std::vector<double>{2, 2, 2, 2, 0}))
      << "not the added @C";
  EXPECT_EQ(ValueWhere(fpago, "CCODPAGO", "36", "CDES_TAC").TextOr(),
            "Giros a 30 y 60 d\xed"
            "as")
      << "without ConfTac the touch text is the description";
}

TEST_F(PaymentMethodsTest, PreviousGenerationMethodsComeFromCondPago) {
  const std::string fpago = Company(Converted("ORG-L5"), "FPago");
  // This origin brings no card method, so both @T and @C are added, after its own two rows.
  EXPECT_EQ(Texts(fpago, "CCODPAGO"), (std::vector<std::string>{"CO", "36", "@T", "@C"}));
  // Method 36 is split into two halves, 50 percent at 30 days and 50 percent at 60.
  EXPECT_EQ(ValueWhere(fpago, "CCODPAGO", "36", "NPORC1").NumberOr(-1), 50);
  EXPECT_EQ(ValueWhere(fpago, "CCODPAGO", "36", "NAPL1").NumberOr(-1), 30);
  EXPECT_EQ(ValueWhere(fpago, "CCODPAGO", "36", "NPORC2").NumberOr(-1), 50);
  EXPECT_EQ(ValueWhere(fpago, "CCODPAGO", "36", "NAPL2").NumberOr(-1), 60);
  EXPECT_EQ(ValueWhere(fpago, "CCODPAGO", "36", "NMODALIDAD").NumberOr(-1), 1);
  // This text has \x82, the accented e of the DOS code page, where the origin's own @T in the 2012
  // test has the Windows \xe9. The two bytes differ on purpose in these expectations, so do not
  // make them alike.
  EXPECT_EQ(ValueWhere(fpago, "CCODPAGO", "@T", "CDESPAGO").TextOr(),
            "Tarjeta de cr\x82"
            "dito")
      << "the added card method's text as the product writes it";
  EXPECT_TRUE(ValueWhere(fpago, "CCODPAGO", "@T", "LPAGADO").AsLogical());
}

}  // namespace
}  // namespace migration::testing
