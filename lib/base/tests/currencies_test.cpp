// The currency list (from currency records), the peseta/euro conversions and their rounding
// boundaries, and the company-currency list read from every company's parameter table.
#include "base/currencies.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "base/company_currencies.h"
#include "base/company_parameters.h"
#include "base/pictures.h"
#include "base/process_state.h"
#include "base/table_access.h"
#include "base/testing/base_test.h"

namespace base {
namespace {

using xb::Value;

// Checks currency conversion in two stages: the arithmetic on currencies registered by hand, then
// the same data read from tables. The currency list and the company parameters belong to the
// process, so the first fixture clears both around each test. The second fixture builds a folder
// tree with one parameter table per company and moves the current directory and start path into
// it, then puts both back.
class CurrencyTest : public testing::BaseTest {
 protected:
  CurrencyTest() { Clear(); }
  ~CurrencyTest() override { Clear(); }
  static void Clear() {
    ResetParameters();
    ForgetCurrencies();
  }
  // A euro-zone currency with its rate, or another with its value.
  static void Zone(const std::string& code, double rate) {
    // The rate is counted in units per euro, so amounts are divided by it to reach euros: 1000
    // pesetas / 166.386 = 6.01.
    RegisterCurrency({.code = code, .rate = rate, .euro_zone = true});
  }
  static void Foreign(const std::string& code, double value) {
    // The value runs the other way from a rate, in euros per unit, so amounts are multiplied by
    // it: 10 USD at 0.8 are 8 euros.
    RegisterCurrency({.code = code, .value = value});
  }
};

TEST_F(CurrencyTest, RoundEuroCutsAfterTheThirdDecimalThenRounds) {
  struct Case {
    double number, rounded;
  };
  // 2.1249 is cut to 2.124 and gives 2.12, while 2.1251 is cut to 2.125 and the half goes up to
  // 2.13. The negative case shows that the cut goes toward zero: cutting downward would make
  // -2.125 and could end at -2.13.
  for (const Case c : {Case{2.1249, 2.12}, Case{2.1251, 2.13}, Case{2.125, 2.13},
                       Case{2.12999, 2.13}, Case{2.1149999, 2.11}, Case{-2.1249, -2.12}, Case{5, 5},
                       Case{0.005, 0.01}, Case{0.0049, 0}}) {
    EXPECT_DOUBLE_EQ(NROUNDEURO(c.number), c.rounded) << c.number;
  }
}

TEST_F(CurrencyTest, TranslationToAndFromEuros) {
  Zone("PTS", kPesetasPerEuro);
  Foreign("USD", 0.8);
  Zone("DEM", 0);     // no rate: not convertible
  Foreign("GBP", 0);  // no value: not convertible
  struct Case {
    const char* currency;
    bool euro_company;
    double amount, result;
  };
  // For a company not in euros the result is in euros and rounded to cents: 100.555 * 0.8 = 80.444
  // gives 80.44. For a euro company the conversion runs from euros to the currency, and 6.01 *
  // 166.386 = 999.97986 stays unrounded. A currency with a zero rate or value, or one that is not
  // listed, answers 0.
  const Case cases[] = {
      {"PTS", false, 1000, 6.01}, {"PTS", true, 6.01, 999.97986}, {"USD", false, 100.555, 80.44},
      {"USD", true, 100, 125},    {"DEM", false, 100, 0},         {"GBP", true, 100, 0},
      {"XXX", false, 100, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(NTRANEURO(true, c.amount, c.currency, c.euro_company).AsNumber(), c.result)
        << c.currency << "/" << c.euro_company;
  }
  EXPECT_EQ(NTRANEURO(false, 1000.0).AsNumber(), 1000) << "not asked";
  EXPECT_TRUE(NTRANEURO(true, Value()).IsNil());
  EXPECT_DOUBLE_EQ(NTRANEURO(true, 1000.0).AsNumber(), 6.01) << "pesetas by default";

  // The quotient 6.01012104383... comes back with ten decimals, not cut to cents as by NTRANEURO.
  // The third argument turns the conversion round: 6 * 166.386 = 998.316.
  EXPECT_DOUBLE_EQ(NCAMBIOEURO(1000), 6.0101210438);
  EXPECT_DOUBLE_EQ(NCAMBIOEURO(6, "PTS", true), 998.316);
  EXPECT_DOUBLE_EQ(NCAMBIOEURO(10, "USD"), 8);
  EXPECT_DOUBLE_EQ(NCAMBIOEURO(10, "USD", true), 12.5);
  EXPECT_EQ(NCAMBIOEURO(10, "GBP"), 0);
  // A value of 2 euros per unit is 2 * 166.386 = 332.772 pesetas; the inverse form divides
  // instead, 166.386 / 2 = 83.193.
  EXPECT_DOUBLE_EQ(NVALDIVPTS(2), 332.772);
  EXPECT_DOUBLE_EQ(NVALDIVPTS(2, true), 83.193);
  EXPECT_EQ(NVALDIVPTS(0, true), 0) << "no value: a division by zero answers 0, never infinity";
}

TEST_F(CurrencyTest, ChangeBetweenTheCompanyCurrencyAndAnother) {
  struct Case {
    const char* company;
    double amount;
    const char* currency;
    double value;
    bool inverse;
    double rate;
    double result;
  };
  // The company's currency sets the target and the inverse flag swaps it between pesetas and
  // euros. 10 USD are 10 * 0.8 * 166.386 = 1331.088, so 1331.09, for a peseta company, and 8 with
  // the flag; a euro company gets the same two answers the other way round. A nonzero value or
  // rate in the call replaces the listed one: rate 2 makes 10 / 2 * 166.386 = 831.93. Peseta
  // results have two decimals, but 1000 pesetas in euros keep six, 6.010121.
  const Case cases[] = {
      // Not listed: the amount when it is the company's currency, else 0.
      {"PTS", 50, "PTS", 0, false, 0, 50},
      {"PTS", 50, "", 0, false, 0, 50},
      {"PTS", 50, "JPY", 0, false, 0, 0},
      // A peseta company.
      {"PTS", 10, "EUR", 0, false, 0, 1663.86},
      {"PTS", 10, "EUR", 0, false, 2, 831.93},
      {"PTS", 1663.86, "EUR", 0, true, 0, 1663.86},
      {"PTS", 10, "USD", 0, false, 0, 1331.09},
      {"PTS", 10, "USD", 0.5, false, 0, 831.93},
      {"PTS", 10, "USD", 0, true, 0, 8},
      {"PTS", 10, "PTS", 0, false, 0, 10},
      {"PTS", 10, "DEM", 0, false, 0, 0},
      // A euro company.
      {"EUR", 1000, "PTS", 0, false, 0, 6.010121},
      {"EUR", 6, "PTS", 0, true, 0, 6},
      {"EUR", 10, "USD", 0, false, 0, 8},
      {"EUR", 10, "USD", 0, true, 0, 1331.09},
      {"EUR", 10, "EUR", 0, false, 0, 10},
      {"EUR", 10, "EUR", 0, true, 0, 1663.86},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.company) + " " + c.currency + " " + std::to_string(c.amount));
    // Each case starts from an empty list and fresh parameters, so no company currency or rate
    // carries over from the case before.
    Clear();
    CCODDIVEMP(Value(c.company));
    Zone("PTS", kPesetasPerEuro);
    Zone("EUR", 1);
    Foreign("USD", 0.8);
    Zone("DEM", 0);
    EXPECT_DOUBLE_EQ(NCHANGEDIVPTS(c.amount, c.currency, c.value, c.inverse, c.rate), c.result);
  }
  // Only USD is listed now, so the peseta result has to come from the fixed rate. Mode 3 converts
  // without the inverse and mode 1 hands the amount back unchanged.
  Clear();
  CCODDIVEMP(Value("EUR"));
  Foreign("USD", 0.8);
  EXPECT_DOUBLE_EQ(NDIVIMP(10, 2, "USD", 0), 1331.09) << "mode 2: inverse for a euro company";
  EXPECT_DOUBLE_EQ(NDIVIMP(10, 3, "USD", 0), 8);
  EXPECT_DOUBLE_EQ(NDIVIMP(10, 1, "USD", 0), 10);
}

TEST_F(CurrencyTest, ConvertedAmountCheckAcceptsHalfAUnitOfTheLastDecimal) {
  Foreign("USD", 2);
  struct Case {
    double converted;
    const char* currency1;
    const char* currency2;
    int decimals;
    bool accepted;
  };
  // 1.234 USD is 2.468 (to euros, 2 decimals: 2.468 +- 0.005).
  const Case cases[] = {
      {2.468, "USD", "EUR", 2, true},   {2.473, "USD", "EUR", 2, true},
      {2.463, "USD", "EUR", 2, true},   {2.4731, "USD", "EUR", 2, false},
      {2.4629, "USD", "EUR", 2, false}, {0.617, "EUR", "USD", 3, true},
      {0.6175, "EUR", "USD", 3, true},  {0.6176, "EUR", "USD", 3, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LCHECKCAMBIOEU(1.234, c.converted, c.currency1, c.currency2, c.decimals), c.accepted)
        << c.converted;
  }
}

TEST_F(CurrencyTest, ThePesetaRateAndPictureForEuros) {
  // With no peseta entry in the list the fixed rate is used, and without a picture the second
  // element is empty text.
  xb::ArrayPtr empty = PTS2EUROS();
  ASSERT_EQ(empty->size(), 2u);
  EXPECT_DOUBLE_EQ((*empty)[0].AsNumber(), kPesetasPerEuro);
  EXPECT_EQ((*empty)[1].AsText(), "");
  Zone("PTS", 166);
  xb::ArrayPtr listed = PTS2EUROS("@E 999,999");
  EXPECT_DOUBLE_EQ((*listed)[0].AsNumber(), 166);
  // The euro picture gives up two whole digits and gains two decimals. The largest amount still
  // fits: 999,999 / 166 is about 6,024.09.
  EXPECT_EQ((*listed)[1].AsText(), "@E 9,999.99");
}

TEST_F(CurrencyTest, CurrencyRecordsFillTheListInOrderOfFirstRegistration) {
  const std::string table = folder_ / "Divisas.dbf";
  MakeTable(table,
            {{"CCODDIV", 'C', 3},
             {"NVALEURO99", 'N', 16, 6},
             {"NTASACONV", 'N', 16, 6},
             {"LZONAEURO", 'L', 1},
             {"NVALDIV", 'N', 16, 6},
             {"NENTPREC", 'N', 2},
             {"NDECPREC", 'N', 1},
             {"NENTRES", 'N', 2},
             {"NDECRES", 'N', 1}},
            3);
  ASSERT_TRUE(LNETUSE(table, {.alias = "Divisas"}));
  xb::WorkArea& area = xb::Areas().Current();
  // Values go in by field position, so each list must follow the column order above. The table is
  // not opened for exclusive use, so the record is locked before it is written, and the lock must
  // come after GoTo because it applies to the current record.
  auto put = [&area](uint32_t record, std::initializer_list<Value> values) {
    area.GoTo(record);
    ASSERT_TRUE(area.RLock());
    int pos = 1;
    for (const Value& value : values) ASSERT_TRUE(area.FieldPut(pos++, value));
  };
  put(1, {"USD", 0.8, 0, false, 133.1, 5, 3, 8, 2});
  put(2, {"EUR", 0, 1, true, kPesetasPerEuro, 2, 2, 20, 2});  // digits out of range
  put(3, {"USD", 0.9, 0, false, 150, 4, 1, 6, 0});
  // These are the company's own pictures, six whole digits for prices and nine with one decimal
  // for totals. They are set before the records are read because the EUR record, with its digits
  // out of range, falls back on them.
  CMASPREC({}, 6, 0);
  CMASRES({}, 9, 1);
  // MASCARAS registers the record the area stands on. Record 3 repeats USD, so it overwrites the
  // first entry and the list ends with two currencies, USD still in front.
  for (uint32_t record = 1; record <= 3; ++record) {
    area.GoTo(record);
    EXPECT_TRUE(MASCARAS("Divisas"));
  }
  EXPECT_FALSE(MASCARAS("NoAbierta"));
  ASSERT_EQ(ADIVISAS()->size(), 2u);
  EXPECT_EQ((*ADIVISAS())[0].AsText(), "USD");
  EXPECT_EQ((*ADIVISAS())[1].AsText(), "EUR");
  EXPECT_DOUBLE_EQ((*AVALEUROS())[0].AsNumber(), 0.9) << "updated in place";
  EXPECT_DOUBLE_EQ((*ATASACONV())[1].AsNumber(), 1);
  EXPECT_TRUE((*ALZONAEURO())[1].AsLogical());
  EXPECT_DOUBLE_EQ((*AVALDIV())[0].AsNumber(), 150);

  const CurrencyEntry* usd = FindCurrency("USD");
  ASSERT_NE(usd, nullptr);
  // Record 3 supplied the digits: 4 and 1 for prices, 6 and 0 for totals. The blank variant
  // differs only in the Z, which shows a zero as blanks.
  EXPECT_EQ(usd->price_picture, "@E 9,999.9");
  EXPECT_EQ(usd->total_picture, "@E 999,999");
  EXPECT_EQ(usd->total_picture_blank, "@EZ 999,999");
  EXPECT_EQ(usd->price_decimals, 1);
  const CurrencyEntry* eur = FindCurrency("EUR");
  ASSERT_NE(eur, nullptr);
  EXPECT_EQ(eur->price_picture, "@E 999,999") << "out of range: the company's price picture";
  EXPECT_EQ(eur->total_picture, "@E 999,999,999.9");
  EXPECT_EQ(eur->total_picture_blank, "@EZ 999,999,999.9");
  EXPECT_EQ(eur->total_decimals, 1);

  // MAKEMASK works from the current record, not from the list. Record 1 therefore still gives five
  // digits and three decimals, although the USD entry now holds the digits of record 3.
  area.GoTo(1);
  EXPECT_EQ(MAKEMASK("Divisas", 1), "@E 99,999.999");
  EXPECT_EQ(MAKEMASK("Divisas", 2, true), "@EZ 99,999,999.99");
  area.GoTo(2);
  EXPECT_EQ(MAKEMASK("Divisas", 1), "@E 999,999");
  EXPECT_EQ(MAKEMASK("Divisas", 2), "@E 999,999,999.9");
  EXPECT_EQ(MAKEMASK("NoAbierta", 1), "");

  // A peseta company reads NVALDIV (field 5) and falls back on the fixed rate when it is zero. A
  // euro company reads NVALEURO99 (field 2) and falls back on 1. The lock taken here also covers
  // the later write to field 2, because the area does not move in between.
  CCODDIVEMP(Value("PTS"));
  area.GoTo(1);
  EXPECT_DOUBLE_EQ(NVALDIV("Divisas"), 133.1);
  ASSERT_TRUE(area.RLock());
  ASSERT_TRUE(area.FieldPut(5, 0.0));
  EXPECT_DOUBLE_EQ(NVALDIV("Divisas"), kPesetasPerEuro);
  CCODDIVEMP(Value("EUR"));
  EXPECT_DOUBLE_EQ(NVALDIV("Divisas"), 0.8) << "NVALEURO99 of the record";
  ASSERT_TRUE(area.FieldPut(2, 0.0));
  EXPECT_DOUBLE_EQ(NVALDIV("Divisas"), 1);
  area.GoTo(2);
  EXPECT_DOUBLE_EQ(NVALDIV("Divisas"), 1) << "a euro-zone currency: 1 / rate";
  // The first argument is the value for a peseta company and the second the one for a euro
  // company. For a euro-zone currency the second gives way to 1 / rate, which is 1 for EUR.
  EXPECT_DOUBLE_EQ(NVALDIVVARS(100, 0.5, "EUR"), 1);
  EXPECT_DOUBLE_EQ(NVALDIVVARS(100, 0.5, "USD"), 0.5);
  CCODDIVEMP(Value("PTS"));
  EXPECT_DOUBLE_EQ(NVALDIVVARS(100, 0.5, "EUR"), 100);
}

// The company list in <root>\DBF (the start folder), the companies' tables in <root>\DBF<code>,
// run from <root>\EXE.
class CompanyCurrencyTest : public testing::BaseTest {
 protected:
  // The old start path is taken in the initialiser, before the body replaces it. DBF02 is left out
  // on purpose: company 02 is the one without a table.
  CompanyCurrencyTest() : previous_start_(CPATHSTART()) {
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    previous_folder_ = current;
    for (const char* sub : {"DBF", "EXE", "DBF01", "DBF03"}) {
      EXPECT_TRUE(xb::MakeFolder(folder_ / sub));
    }
    EXPECT_TRUE(SetCurrentDirectoryA((folder_ / "EXE").c_str()));
    CPATHSTART(folder_ / "DBF\\");
  }
  // The tables are closed and the current directory moved away first, because Windows does not
  // remove a folder that is in use.
  ~CompanyCurrencyTest() override {
    xb::Areas().CloseAll();
    SetCurrentDirectoryA(previous_folder_.c_str());
    CPATHSTART(previous_start_);
  }
  void MakeClaves(const std::string& folder, const char* currency, bool dual) {
    const std::string path = folder_ / (folder + "\\Claves.dbf");
    MakeTable(path, {{"CCODDIVEMP", 'C', 3}, {"LDUALEMP", 'L', 1}, {"LDOBLECONV", 'L', 1}}, 1);
    // An exclusive open succeeds only if nobody else has the file, so this proves that MakeTable
    // left it closed.
    auto table = xb::DbfTable::Open(path, {.shared = false});
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->Close());
    ASSERT_TRUE(LNETUSE(path, {.alias = "C"}));
    ASSERT_TRUE(xb::Areas().Current().RLock());
    xb::Areas().Current().FieldPut(1, Value(currency));
    xb::Areas().Current().FieldPut(2, dual);
    // The two logical fields get opposite values, so reading one in place of the other would show
    // in the test.
    xb::Areas().Current().FieldPut(3, !dual);
    xb::Areas().Current().Close();
  }
  std::string previous_start_;
  std::string previous_folder_;
};

TEST_F(CompanyCurrencyTest, EveryCompanyWithItsParameterTableGetsAnEntry) {
  const std::string companies = folder_ / "DBF\\EMPRESA.dbf";
  MakeTable(companies, {{"CODEMP", 'C', 2}, {"CNOMBRE", 'C', 20}}, 3);
  ASSERT_TRUE(LNETUSE(companies, {.alias = "E"}));
  int record = 1;
  // The code \" 3\" belongs to folder DBF03: its blank counts as a zero, and the entry is later
  // found under \"3\" as well.
  for (const char* code : {"01", "02", " 3"}) {
    xb::Areas().Current().GoTo(static_cast<uint32_t>(record++));
    ASSERT_TRUE(xb::Areas().Current().RLock());
    xb::Areas().Current().FieldPut(1, Value(code));
  }
  xb::Areas().Current().Close();
  MakeClaves("DBF01", "EUR", true);
  MakeClaves("DBF03", "PTS", false);

  CARGADIVEMP();
  EXPECT_TRUE(boxes_.shown().empty()) << "a company without its table is passed over quietly";
  const xb::ArrayPtr first = ADIVEMP("01");
  ASSERT_EQ(first->size(), 3u);
  EXPECT_EQ((*first)[0].AsText(), "EUR");
  EXPECT_TRUE((*first)[1].AsLogical());
  EXPECT_FALSE((*first)[2].AsLogical());
  const xb::ArrayPtr third = ADIVEMP("3");
  EXPECT_EQ((*third)[0].AsText(), "PTS");
  EXPECT_TRUE((*third)[2].AsLogical());
  // A company without a table still answers three elements, all NIL, so callers can index the
  // result without checking its size.
  const xb::ArrayPtr missing = ADIVEMP("02");
  ASSERT_EQ(missing->size(), 3u);
  EXPECT_TRUE((*missing)[0].IsNil() && (*missing)[1].IsNil() && (*missing)[2].IsNil());
  EXPECT_EQ(xb::Areas().FirstFree(), 1) << "every table closed again";
}

}  // namespace
}  // namespace base
