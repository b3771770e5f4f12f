// The conversions' pure helpers as tables of cases: currency values, tax-code classes, bank check
// digits and IBAN, time sums, key texts and number widths.
#include <gtest/gtest.h>

#include "migration/agent_codes.h"
#include "migration/bank_accounts.h"
#include "migration/currency_values.h"
#include "migration/migration_state.h"
#include "migration/number_widths.h"
#include "migration/tax_codes.h"
#include "migration/text_helpers.h"

namespace migration {
namespace {

// Any currency but EUR and PTS divides by 166.386 and rounds to six decimals: 1 / 166.386 gives
// 0.00601, not the longer quotient. EUR gives 1 and PTS gives 0 whatever the value.
TEST(CurrencyValues, NValEuro) {
  struct Case {
    double value;
    const char* currency;
    double expected;
  };
  const Case cases[] = {{1000, "USD", 6.010121},  {166.386, "DEM", 1}, {1, "XXX", 0.00601},
                        {1000, "PTS", 0},         {1000, "EUR", 1},    {0.5, " EUR ", 1},
                        {-1000, "GBP", -6.010121}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(NVALEURO(c.value, c.currency), c.expected) << c.value << " " << c.currency;
  }
}

// Leading blanks and letter case do not count. ES, a bare number, an unlisted prefix such as GR
// (Greece is EL) and a code too short for a prefix all fall to class 1.
TEST(TaxCodes, EuropeanPrefixesAreClassTwo) {
  struct Case {
    const char* code;
    int expected;
  };
  const Case cases[] = {
      {"DE123456789", 2}, {"  fr12345", 2}, {"EL999", 2}, {"GB1", 2}, {"ES12345678Z", 1},
      {"12345678Z", 1},   {"GR999", 1},     {"", 1},      {"D", 1}};
  for (const Case& c : cases) EXPECT_EQ(NCLAVEIDEN(c.code), c.expected) << c.code;
}

TEST(BankAccounts, CheckDigitsAndIban) {
  struct Case {
    const char *entity, *office, *account, *check, *iban;
  };
  // The first check digit covers entity and office, the second the account. In the third row the
  // first sum is 154, a multiple of 11, whose digit 11 is written as 0.
  const Case cases[] = {
      {"2100", "0418", "0200051332", "45", "ES9121000418450200051332"},
      {"2100", "0813", "0123456789", "61", "ES7921000813610123456789"},
      {"0049", "1500", "0512345678", "01", "ES7000491500010512345678"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CDIGITOCONTROL(c.entity, c.office, c.account), c.check) << c.account;
    EXPECT_EQ(CIBAN(c.entity, c.office, c.account), c.iban) << c.account;
  }
  EXPECT_EQ(CDIGITOCONTROLIBAN("2100", "0418", "0200051332", "ES"), "91");
  // The account with its check digits, then ES as 1428 and 00: remainder 7, and 98 - 7 gives the
  // 91 above.
  EXPECT_EQ(SUPERMOD("21000418450200051332142800", 97), 7);
  EXPECT_EQ(SUPERMOD("123456789012345678901234567890", 97), 52) << "beyond 64-bit numbers";
  // Blank parts give two blanks, or zeros when the fourth argument is true.
  EXPECT_EQ(CDIGITOCONTROL("", "  ", ""), "  ");
  EXPECT_EQ(CDIGITOCONTROL("", "", "", true), "00");
  EXPECT_EQ(CIBAN("2100", "", "0200051332"), "");
  EXPECT_EQ(CIBAN("2100", "0418", " "), "");
}

TEST(TextHelpers, TimeSums) {
  struct Case {
    const char* time;
    double seconds;
    const char* expected;
  };
  // Hours neither wrap at 24 nor stop at two digits, a sum below zero stays at zero, and
  // unreadable parts count as zero.
  const Case cases[] = {{"23:59:30", 60, "24:00:30"},    {"00:00:00", 3661, "01:01:01"},
                        {"10:20:30", 0, "10:20:30"},     {"99:59:59", 1, "100:00:00"},
                        {"01:00:00", -3601, "00:00:00"}, {"xx:yy:zz", 5, "00:00:05"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CSUMASEGUNDOS(c.time, c.seconds), c.expected) << c.time << " + " << c.seconds;
  }
}

TEST(TextHelpers, KeyPartUpToTheFirstBlank) {
  // Positions count from 1; one on a blank, past the end or at 0 gives an empty text.
  EXPECT_EQ(CCLAVE("ABC DEF", 1), "ABC");
  EXPECT_EQ(CCLAVE("ABC DEF", 5), "DEF");
  EXPECT_EQ(CCLAVE("ABC DEF", 4), "");
  EXPECT_EQ(CCLAVE("ABC", 9), "");
  EXPECT_EQ(CCLAVE("ABC", 0), "");
}

TEST(NumberWidths, CustomerInvoicesAndTickets) {
  const int invoices[][2] = {{0, 9}, {1, 8}, {2, 9}};
  for (const auto& c : invoices) EXPECT_EQ(NLENNUMFACCLI(c[0]), c[1]) << c[0];
  const int tickets[][2] = {{0, 9}, {1, 9}, {2, 0}, {3, 0}};
  for (const auto& c : tickets) EXPECT_EQ(NLENNUMTICKETS(c[0]), c[1]) << c[0];
  EXPECT_EQ(NLENNUMFACCLI(), 9);
  EXPECT_EQ(kSupplierNumberWidth, 7);
}

TEST(AgentCodes, EmployeePositions) {
  // The state is shared by the whole program, so it is cleared before and after.
  ResetState();
  State().employee_codes = {"E01", "E07", "E03"};
  EXPECT_EQ(NPOSEMP("E01"), 1);
  EXPECT_EQ(NPOSEMP("E03"), 3);
  EXPECT_EQ(NPOSEMP("E99"), 1) << "an unknown employee takes the first position";
  ResetState();
}

}  // namespace
}  // namespace migration
