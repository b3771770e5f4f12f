// Edit pictures from digit counts, the accessor pattern of the picture functions (the picture of
// the settings stored before the call), the currency pictures and the peseta/euro forms.
#include "base/pictures.h"

#include <gtest/gtest.h>

#include "base/company_parameters.h"
#include "base/country_flags.h"
#include "base/currencies.h"
#include "base/testing/base_test.h"

namespace base {
namespace {

// Settings and currencies live for the whole process, so they are cleared on both sides of a test.
// The functions are registered first because the last test of this fixture calls CMASEURO by name.
class PictureTest : public ::testing::Test {
 protected:
  PictureTest() {
    testing::EnsureBaseFunctions();
    Clear();
  }
  ~PictureTest() override { Clear(); }
  static void Clear() {
    ResetParameters();
    ForgetCurrencies();
  }
  // A currency carries two separate pairs of counts. The price pictures use the first pair and the
  // total pictures the second.
  static void ListCurrency(const std::string& code, int price_digits, int price_decimals,
                           int total_digits, int total_decimals) {
    RegisterCurrency({.code = code,
                      .price_digits = price_digits,
                      .price_decimals = price_decimals,
                      .total_digits = total_digits,
                      .total_decimals = total_decimals});
  }
};

using xb::Value;

TEST_F(PictureTest, GroupedPictureFromDigitCounts) {
  struct Case {
    int digits, decimals;
    bool blank;
    const char* picture;
  };
  // Digits counts the places before the decimal point, grouped in threes from the right, so {1, 3}
  // gives 9.999 with the dot as decimal point. Zero decimals leave out the point, and zero digits
  // leave just "@E " with its blank. The blank flag changes @E to @EZ, which shows a zero as
  // blanks.
  const Case cases[] = {
      {7, 2, false, "@E 9,999,999.99"},
      {3, 0, false, "@E 999"},
      {4, 0, false, "@E 9,999"},
      {1, 3, false, "@E 9.999"},
      {0, 0, false, "@E "},
      {12, 2, true, "@EZ 999,999,999,999.99"},
      {6, 0, true, "@EZ 999,999"},
      {10, 6, false, "@E 9,999,999,999.999999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GroupedPicture(c.digits, c.decimals, c.blank), c.picture)
        << c.digits << "/" << c.decimals;
  }
}

TEST_F(PictureTest, SettingPicturesAnswerThePictureOfTheSettingsBeforeTheCall) {
  using Setter = std::string (*)(const Value&, const Value&);
  struct Case {
    const char* name;
    Setter set;
    int low, high;
    const char* fallback;
  };
  // Low and high are the accepted digit counts, both included. The fallback has 10 digits, with 6
  // or 8 decimals depending on the function.
  const Case cases[] = {
      {"CMASCANT", &CMASCANT, 3, 10, "@E 9,999,999,999.999999"},
      {"CMASCOMP", &CMASCOMP, 3, 10, "@E 9,999,999,999.99999999"},
      {"CMASCANTT", &CMASCANTT, 3, 10, "@E 9,999,999,999.999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    EXPECT_EQ(c.set({}, {}), c.fallback) << "unset";
    EXPECT_EQ(c.set(7, 2), c.fallback) << "the picture stored before";
    EXPECT_EQ(c.set({}, {}), "@E 9,999,999.99");
    // A count outside the range is stored all the same, and shows only in the next answer. Here 2
    // is stored while 7/2 is answered, then 3 is stored while the fallback for that 2 is answered.
    EXPECT_EQ(c.set(c.low - 1, 0), "@E 9,999,999.99");
    EXPECT_EQ(c.set(c.low, 0), c.fallback) << "below the range";
    EXPECT_EQ(c.set(c.high, 1), "@E 999");
    EXPECT_EQ(c.set(c.high + 1, 1), GroupedPicture(c.high, 1));
    // The stored settings are now 11 and 1, and the whole picture falls back: the 1 decimal is
    // dropped along with the digits.
    EXPECT_EQ(c.set({}, {}), c.fallback) << "above the range";
    // Only the digits change, so the 1 decimal stored with the rejected 11 comes back into use and
    // gives 99,999.9.
    c.set(5, {});
    EXPECT_EQ(c.set({}, {}), "@E 99,999.9") << "NIL decimals keep the stored ones";
  }
}

// The first argument names a currency, and NIL there means the company's own settings. The steps
// build on each other, so their order matters.
TEST_F(PictureTest, PriceAndTotalPictures) {
  CMASPREC({}, 6, 0);
  EXPECT_EQ(CMASPREC(), "@E 999,999");
  CMASRES({}, 12, 2);
  EXPECT_EQ(CMASRES(), "@E 999,999,999,999.99");
  // The blank flag applies to the answer of this same call and is not stored, as the plain reads
  // further down show.
  EXPECT_EQ(CMASRES({}, {}, {}, true), "@EZ 999,999,999,999.99");
  // 13 digits is above the range for totals, so the answer becomes the fallback of 12 digits and 3
  // decimals.
  CMASRES({}, 13, 2);
  EXPECT_EQ(CMASRES(), "@E 999,999,999,999.999");
  EXPECT_EQ(CMASRES({}, 4, 2, true), "@EZ 999,999,999,999.999");
  EXPECT_EQ(CMASRES(), "@E 999,999,999,999.999") << "4 digits is below the range";
  CMASRES({}, 5, 1);
  // The two decimal counts are kept apart: 1 comes from the 5/1 just stored for totals, 0 from the
  // 6/0 stored for prices at the start.
  EXPECT_EQ(NDECRES(), 1);
  EXPECT_EQ(NDECPREC(), 0);

  ListCurrency("USD", 5, 3, 8, 2);
  EXPECT_EQ(CMASPREC(Value("USD")), "@E 99,999.999");
  EXPECT_EQ(CMASRES(Value("USD"), {}, {}, true), "@EZ 99,999,999.99");
  EXPECT_EQ(NDECPREC(Value("USD")), 3);
  EXPECT_EQ(CMASPREC(Value("GBP")), "@E 999,999") << "not listed: the company's";

  ListCurrency("EUR", 4, 2, 9, 2);
  EXPECT_EQ(CMASPREC(), "@E 999,999") << "a peseta company has no default currency";
  // From here on EUR is the default currency, so its listed counts win over the company's 6/0. A
  // code of blanks counts as no code, and a named currency such as USD still uses its own counts.
  CCODDIVEMP("EUR");
  EXPECT_EQ(CMASPREC(), "@E 9,999.99");
  EXPECT_EQ(CMASPREC(Value("   ")), "@E 9,999.99");
  EXPECT_EQ(CMASRES(), "@E 999,999,999.99");
  EXPECT_EQ(NDECRES(Value("   ")), 2);
  EXPECT_EQ(CMASPREC(Value("USD")), "@E 99,999.999");
}

TEST_F(PictureTest, TicketPictures) {
  struct Case {
    const char* currency;
    Value width, decimals, euro_decimals;
    const char* price;
  };
  ListCurrency("USD", 5, 3, 8, 2);
  // The 4 decimals for euro totals differ from the 2 for euro prices, so a mix-up of the two pairs
  // shows in the total cases.
  ListCurrency("EUR", 4, 2, 9, 4);
  // Width is the full printed width, from which the decimals and one place for the point are
  // taken: 10 with 2 decimals leaves 7 digits. IMPEUR uses the euro decimals, so 10 - 3 - 1 = 6.
  // The place for the point goes even with no decimals, so width 4 gives 999. Widths 15 and 5
  // leave 12 and 2 digits, outside the range, and give the fallback.
  const Case price_cases[] = {
      {"", 10, 2, 3, "@E 9,999,999.99"},        {"IMPPTS", 10, 2, 3, "@E 9,999,999.99"},
      {"IMPEUR", 10, 2, 3, "@E 999,999.999"},   {"USD", 10, 2, 3, "@E 99,999.999"},
      {"", 13, 2, 3, "@E 9,999,999,999.99"},    {"", 15, 2, 3, "@E 9,999,999,999.999999"},
      {"", 5, 2, 3, "@E 9,999,999,999.999999"}, {"", 4, 0, 0, "@E 999"},
  };
  for (const Case& c : price_cases) {
    SCOPED_TRACE(c.currency + std::string("/") + std::to_string(c.width.AsNumber()));
    // One call stores and the next one reads, because the storing call would still answer the
    // settings of the previous case.
    CMASPRECT({}, c.width, c.decimals, c.euro_decimals);
    EXPECT_EQ(CMASPRECT(Value(c.currency)), c.price);
  }
  // This reads the 0 decimals left by the last price case, so that case has to stay last.
  EXPECT_EQ(NDECPRECT(), 0);
  EXPECT_EQ(NDECPRECT(Value("USD")), 3);

  struct TotalCase {
    const char* currency;
    Value width, decimals;
    bool blank;
    const char* total;
  };
  // With no currency the width is itself the digit count here: 12 gives 12 digits and 13 the
  // fallback. Width 4 drops its 2 decimals. IMPEUR takes 4 decimals from the EUR total settings,
  // and 10 - 4 - 1 leaves 5 digits.
  const TotalCase total_cases[] = {
      {"", 0, 2, false, "@E "},
      {"", 4, 2, false, "@E 9,999"},
      {"", 5, 2, true, "@EZ 99,999.99"},
      {"", 12, 2, false, "@E 999,999,999,999.99"},
      {"", 13, 2, false, "@E 999,999,999,999.999"},
      {"", 13, 2, true, "@EZ 999,999,999,999.999"},
      {"", 8, {}, false, "@E 99,999,999"},
      {"IMPEUR", 10, 2, false, "@E 99,999.9999"},
      {"IMPEUR", 16, 2, true, "@EZ 999,999,999,999.999"},
      {"USD", 10, 2, true, "@EZ 99,999,999.99"},
  };
  for (const TotalCase& c : total_cases) {
    SCOPED_TRACE(c.currency + std::string("/") + std::to_string(c.width.AsNumber()));
    // The case with NIL decimals expects none at all, so no decimals from an earlier case may
    // remain. Clearing also forgets the currencies, so they are listed again.
    Clear();
    ListCurrency("USD", 5, 3, 8, 2);
    ListCurrency("EUR", 4, 2, 9, 4);
    CMASREST({}, c.width, c.decimals);
    EXPECT_EQ(CMASREST(Value(c.currency), {}, {}, c.blank), c.total);
  }
}

TEST_F(PictureTest, FixedAndDerivedPictures) {
  // The decimals passed take effect from the next call, the blank flag at once. That is why (true,
  // 0) still answers two decimals, and the call after it none.
  EXPECT_EQ(CMASPORC(false, 2), "@E 999");
  EXPECT_EQ(CMASPORC(), "@E 999.99");
  EXPECT_EQ(CMASPORC(true, 0), "@EZ 999.99");
  EXPECT_EQ(CMASPORC(true), "@EZ 999");
  EXPECT_EQ(CMASCAMBIO(), "@E 999,999.999999");
  EXPECT_EQ(CMASCAMBIO(true), "@EZ 999,999.999999");
  EXPECT_EQ(CMASIVA(), "@E 99.9");
  // These pictures have no thousands separators. EUR gets 8 digits and 8 decimals, PTS 10 and 6.
  EXPECT_EQ(CMASPV("EUR"), "@E 99999999.99999999");
  EXPECT_EQ(CMASPV("PTS"), "@E 9999999999.999999");
  EXPECT_EQ(NDECPV("EUR"), 8);
  EXPECT_EQ(NDECPV("USD"), 6);
  CCODDIVEMP("EUR");
  EXPECT_EQ(CMASPV(), "@E 99999999.99999999");

  struct PromCase {
    Value digits, decimals;
    const char* picture;
  };
  // The picture takes the digits of the price setting and at least 3 decimals: 0 and 2 are raised
  // to 3, while 4 stays.
  for (const PromCase& c : {PromCase{6, 0, "@E 999,999.999"}, PromCase{4, 2, "@E 9,999.999"},
                            PromCase{4, 4, "@E 9,999.9999"}}) {
    CMASPREC({}, c.digits, c.decimals);
    EXPECT_EQ(CMASPROM(), c.picture);
  }
  // The last case gave a picture with 4 decimals, and the count answered here is still 3.
  EXPECT_EQ(NDECPROM(), 3);

  EXPECT_EQ(CPICSUBC(), "") << "unset";
  SwapParameter("NDESGLOSE", 0);
  EXPECT_EQ(CPICSUBC(), "");
  SwapParameter("NDESGLOSE", 8);
  // The mask is as long as the setting: three digits, then five "!" to make up the 8.
  EXPECT_EQ(CPICSUBC(), "999!!!!!");
}

TEST_F(PictureTest, EuroAndPesetaForms) {
  struct Case {
    const char* picture;
    bool to_euros;
    const char* converted;
  };
  // Going to euros moves the last two digits behind the point, so 999,999 becomes 9,999.99, and
  // going to pesetas moves them back. A picture that already has decimals is unchanged when
  // converted to euros. "@E 999.99" has no comma, and its result is not grouped either.
  const Case cases[] = {
      {"@E 999,999", true, "@E 9,999.99"},
      {"@E 9,999,999", true, "@E 99,999.99"},
      {"@EZ 999,999,999", true, "@EZ 9,999,999.99"},
      {"@E 999,999.99", true, "@E 999,999.99"},
      {"@E 9,999.99", false, "@E 999,999"},
      {"@E 99,999.99", false, "@E 9,999,999"},
      {"@EZ 9,999,999.99", false, "@EZ 999,999,999"},
      {"@E 999.99", false, "@E 99999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CMASEURO(c.picture, c.to_euros), c.converted) << c.picture;
  }
  EXPECT_EQ(CMASEURO("@E 999,999"), "@E 9,999.99") << "a peseta company converts to euros";
  CCODDIVEMP("EUR");
  EXPECT_EQ(CMASEURO("@E 9,999.99"), "@E 999,999");
  // The company is on euros by now, so this shows that an explicit direction wins over the
  // default.
  EXPECT_EQ(xb::Functions().Call("CMASEURO", {"@E 999,999", true}).AsText(), "@E 9,999.99");
}

}  // namespace
}  // namespace base

namespace base {
namespace {

// A number follows from the place of the name in the list, so a name inserted early would shift
// those after it. BAN_PORT is first, BAN_REST 52nd and BAN_YUG 83rd, and an unknown name gives 0.
TEST(CountryFlagTest, FlagNamesNumberFrom30001InTheirOrder) {
  struct Case {
    const char* name;
    int number;
  };
  for (const Case c : {Case{"BAN_PORT", 30001}, Case{"BAN_ESPA", 30004}, Case{"BAN_REST", 30052},
                       Case{"BAN_YUG", 30083}, Case{"BAN_XXX", 0}}) {
    EXPECT_EQ(CBA2NBA(c.name), c.number) << c.name;
  }
}

}  // namespace
}  // namespace base
