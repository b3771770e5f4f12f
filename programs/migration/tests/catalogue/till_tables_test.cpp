// The till tables: a point-of-sale origin's tickets, closes, cash movements and ticket customers
// made into the current tables (series "A", user "00", till "001", employees as agents), with the
// close ranges of its tickets; a Windows origin's till tables by name with the close walk and the
// fixes of its profile; a table held open elsewhere skipped and recorded.
#include <gtest/gtest.h>

#include "master_test.h"
#include "migration/point_of_sale.h"
#include "migration/progress.h"
#include "xbase/dbf_table.h"
#include "xbase/date_functions.h"
#include "xbase/file_path.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

using testing::MasterTest;
using TextList = std::vector<std::string>;
using NumberList = std::vector<double>;

// Agentes is no till table: it is here because the ticket lines take their commission from it, and
// the test that walks this list leaves it out.
const std::vector<std::string> kTillTables = {
    "Cierre",   "CierreCa", "HDepart", "HFPago",  "HMovimCa", "HTicketT", "HTicketL", "HTicketD",
    "HTicketC", "MovimCaj", "MovimT",  "TicketT", "TicketL",  "TicketD",  "TicketC",  "Agentes"};

class TillTablesTest : public MasterTest {
 protected:
  // A value that is not a date becomes the empty date, whose text is blank and trims to "". In the
  // expected lists below, "" therefore means that no date was set.
  static std::vector<std::string> Dates(const std::string& path, std::string_view field) {
    return Column<std::string>(path, field, [](const xb::Value& v) {
      return xb::AllTrim(xb::DToS(v.IsDate() ? v.AsDate() : xb::Date()));
    });
  }
};

// A point-of-sale origin: employees E01..E03 became the agents E04..E06; ticket 9 was closed
// outside every close range.
class PointOfSaleTillTest : public TillTablesTest {
 protected:
  // The conversion runs once for each test, here; the test bodies only read its result. A fatal
  // failure in SetUp keeps the body from running at all.
  void SetUp() override {
    From(Named("ORG-L7TPV"), kTillTables);
    OwnOrigin({"Cierre", "TicketC", "HTicketC", "TicketL", "HTicketL", "ClTicket", "HClTick",
               "HMovim", "Movimien", "HDepart", "TClaves"});
    // One row covers two cases: number 9 lies in neither close range (1-4 and 3-6), and E09 is not
    // among the employee codes. It gets no lines, so the line tables know only tickets 1 to 8.
    AddRow(Orig("HTicketC.dbf"), {{"NNUMTICKET", xb::Value(9)},
                                  {"DFECHA", xb::Value(xb::SToD("20080301"))},
                                  {"CCODPAGO", xb::Value("CO")},
                                  {"NTOTAL", xb::Value(5)},
                                  {"CCODEMP", xb::Value("E09")}});
    // The row goes in only when the built table is empty, so the warehouse may be another than
    // AL2; the header test reads it back from the origin for that reason.
    if (Count(Orig("TClaves.dbf")) == 0)
      AddRow(Orig("TClaves.dbf"), {{"CCODALM", xb::Value("AL2")}});
    // The two lists are matched by position: E01 becomes E04, E02 becomes E05 and E03 becomes E06.
    // They must keep the same length and order.
    State().employee_codes = {"E01", "E02", "E03"};
    State().employee_agent_codes = {"E04", "E05", "E06"};
    // The agents must be in the destination before the conversion, which looks up each line's
    // commission there. The rates differ, so a line given the wrong agent also shows the wrong
    // commission.
    for (const auto& [code, commission] :
         std::vector<std::pair<const char*, double>>{{"E04", 2}, {"E05", 0}, {"E06", 1.5}}) {
      AddRow(Dest("Agentes.dbf"),
             {{"CCODAGE", xb::Value(code)}, {"NCOMCLICON", xb::Value(commission)}});
    }
    ASSERT_TRUE(ConvertTillTables(Context()));
    EXPECT_TRUE(SkippedSteps().empty());
  }
};

TEST_F(PointOfSaleTillTest, ClosesWithTheirAgentsSeriesUserAndTill) {
  // The codes are those of the agents, not the employee codes of the origin.
  EXPECT_EQ(Texts(Dest("Cierre.dbf"), "CCODEMP"), (TextList{"E04", "E05"}));
  EXPECT_EQ(Texts(Dest("Cierre.dbf"), "CSERIE"), (TextList{"A", "A"}));
  EXPECT_EQ(Texts(Dest("Cierre.dbf"), "CUSUARIO"), (TextList{"00", "00"}));
  // The ranges 1-4 and 3-6 overlap on tickets 3 and 4, which is what makes the order of the closes
  // matter in the header test.
  EXPECT_EQ(Numbers(Dest("Cierre.dbf"), "NTICKINI"), (NumberList{1, 3}));
  EXPECT_EQ(Numbers(Dest("Cierre.dbf"), "NTICKFIN"), (NumberList{4, 6}));
  EXPECT_EQ(Flags(Dest("Cierre.dbf"), "LCONTAB"), (std::vector<bool>{true, false}));
  EXPECT_EQ(Texts(Dest("Cierre.dbf"), "CCODDIV"), (TextList{"PTS", "PTS"}))
      << "no touch-screen configuration";
  EXPECT_EQ(Texts(Dest("CierreCa.dbf"), "CCODCAJA"), (TextList{"001", "001"}));
  EXPECT_EQ(Dates(Dest("CierreCa.dbf"), "DFECHA"), (TextList{"20080226", "20080227"}));
  // Each close is the first of its own day, so both counters are 1.
  EXPECT_EQ(Numbers(Dest("CierreCa.dbf"), "NCONTADOR"), (NumberList{1, 1}));
  ExpectTags(Dest("CierreCa.dbf"),
             {{"cCierreCa1", "cCodCaja + DToS( DFecha ) + Str( nContador, 1 )"},
              {"cCierreCa2", "DToS( DFecha ) + Str( nContador, 1 ) + cCodCaja"}});
}

// Headers and payments are checked side by side, because they take the close from different
// moments: the payments from the first close that holds the ticket, the headers from the last one
// the walk reaches.
TEST_F(PointOfSaleTillTest, TicketHeadersAndPaymentsTakeTheirCloseRanges) {
  const std::string headers = Dest("HTicketT.dbf");
  // Open tickets 7 and 8, then the closed ones 1 to 6 and 9.
  EXPECT_EQ(Numbers(headers, "NNUMTICKET"), (NumberList{7, 8, 1, 2, 3, 4, 5, 6, 9}));
  // State 4 marks the two open tickets and 5 the closed ones, ticket 9 included although no close
  // covers it.
  EXPECT_EQ(Numbers(headers, "NESTADO"), (NumberList{4, 4, 5, 5, 5, 5, 5, 5, 5}));
  // The first close in natural order holding the number (1-4 before 3-6) gives the posting.
  EXPECT_EQ(Flags(headers, "LCONTAB"),
            (std::vector<bool>{false, false, true, true, true, true, false, false, false}));
  // The close walk lets the later close overwrite the close date of 3 and 4; 9 is in no range.
  EXPECT_EQ(Dates(headers, "DFECCIERRE"), (TextList{"", "", "20080226", "20080226", "20080227",
                                                    "20080227", "20080227", "20080227", ""}));
  // Both closes have counter 1, so the overwriting seen in the dates of tickets 3 and 4 leaves no
  // trace here; tickets outside every range keep 0.
  EXPECT_EQ(Numbers(headers, "NCONTADOR"), (NumberList{0, 0, 1, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(Texts(headers, "CCODEMP"),
            (TextList{"E04", "E05", "E04", "E05", "E04", "E05", "E04", "E05", "E04"}))
      << "an employee missing from the list counts as the first";
  EXPECT_EQ(Texts(headers, "CSERIE"), TextList(9, "A"));
  EXPECT_EQ(Texts(headers, "CUSUARIO"), TextList(9, "00"));
  EXPECT_EQ(Texts(headers, "CCODCAJA"), TextList(9, "001"));
  EXPECT_EQ(Texts(headers, "CTIME"), TextList(9, "00:00"));
  // Open tickets count as paid too.
  EXPECT_EQ(Flags(headers, "LPAGADO"), std::vector<bool>(9, true));
  const TextList warehouse = Texts(Orig("TClaves.dbf"), "CCODALM");
  // This has to be fatal, since front() on an empty list is undefined.
  ASSERT_FALSE(warehouse.empty());
  EXPECT_FALSE(warehouse.front().empty());
  EXPECT_EQ(Texts(headers, "CCODALM"), TextList(9, warehouse.front())) << "the till's warehouse";
  // Ticket n of the built origin totals n times 9.95, so ticket 7 gives 69.65 and ticket 4 gives
  // 39.8; the closing 5 is ticket 9, added in SetUp.
  EXPECT_EQ(Numbers(headers, "NTOTAL"),
            (NumberList{69.65, 79.6, 9.95, 19.9, 29.85, 39.8, 49.75, 59.7, 5}));

  const std::string payments = Dest("MovimT.dbf");
  // There is one payment for each header, in the same order, which is what lets whole columns be
  // compared below.
  EXPECT_EQ(Numbers(payments, "NNUMTICKET"), Numbers(headers, "NNUMTICKET"));
  EXPECT_EQ(Numbers(payments, "NIMPORTE"), Numbers(headers, "NTOTAL"));
  EXPECT_EQ(Numbers(payments, "NTIPO"), NumberList(9, 1));
  EXPECT_EQ(Texts(payments, "CCODPAGO"), Texts(headers, "CCODPAGO"));
  EXPECT_EQ(Flags(payments, "LCONTAB"), Flags(headers, "LCONTAB"));
  // Ticket 9 is closed here and still has no close date: the flag follows the table the ticket
  // came from, not a matching close. For tickets 3 and 4 the dates below stay at 20080226, while
  // their headers moved on to 20080227.
  EXPECT_EQ(Flags(payments, "LCERRADO"),
            (std::vector<bool>{false, false, true, true, true, true, true, true, true}));
  // The payments keep the close the headers were built with.
  EXPECT_EQ(Dates(payments, "DFECCIERRE"), (TextList{"", "", "20080226", "20080226", "20080226",
                                                     "20080226", "20080227", "20080227", ""}));
  EXPECT_EQ(Numbers(payments, "NCONTADOR"), (NumberList{0, 0, 1, 1, 1, 1, 1, 1, 0}));
  ExpectTags(
      payments,
      {{"cMovimT1", "Str( nTipo, 1) + cSerie + Str( nNumTicket, 9 )"},
       {"cMovimT2", "cSerie + Str( nNumTicket, 9 ) + DtoS( dFecha )"},
       {"cMovimT3", "DToS( dFecCierre ) + Str( nContador, 1 ) + cSerie + Str( nNumTicket, 9 )"},
       {"cMovimT4", "Str( nTipo, 1 ) + Str( nNumVale, 9 )"},
       {"cMovimT5", "Str( nTipo, 1 ) + cNumDev"}});
}

TEST_F(PointOfSaleTillTest, TicketLinesWithAgentCommissionSizesAndThreeForTwo) {
  const std::string lines = Dest("HTicketL.dbf");
  // Tickets 7 and 1 have a second line, for ACE001, which comes after the CAM001 lines of its own
  // table: 7, 8, 7 from the open lines, then 1 to 6 and 1 from the closed ones.
  EXPECT_EQ(Numbers(lines, "NNUMTICKET"), (NumberList{7, 8, 7, 1, 2, 3, 4, 5, 6, 1}))
      << "open lines first";
  EXPECT_EQ(Texts(lines, "CREF"), (TextList{"CAM001", "CAM001", "ACE001", "CAM001", "CAM001",
                                            "CAM001", "CAM001", "CAM001", "CAM001", "ACE001"}));
  EXPECT_EQ(Texts(lines, "CPROP1"), (TextList{"L", "M", "", "L", "M", "L", "M", "L", "M", ""}));
  EXPECT_EQ(Texts(lines, "CCODEMP"),
            (TextList{"E04", "E05", "E04", "E04", "E05", "E04", "E05", "E04", "E05", "E04"}));
  // Follows the agents above through the rates set up in Agentes: 2 for E04 and 0 for E05. The
  // rate 1.5 of E06 does not occur, since no line belongs to that agent.
  EXPECT_EQ(Numbers(lines, "NCOMISION"), (NumberList{2, 0, 2, 2, 0, 2, 0, 2, 0, 2}));
  // Only the seventh line, ticket 4 with a quantity of 3, carries the offer: NX 3 and NY 2, three
  // taken for the price of two. The other lines keep 0 in both.
  EXPECT_EQ(Numbers(lines, "NX"), (NumberList{0, 0, 0, 0, 0, 0, 3, 0, 0, 0}));
  EXPECT_EQ(Numbers(lines, "NY"), (NumberList{0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
  // Both columns come from the destination: the promotion price must equal the unit price on every
  // line, the one with the offer included.
  EXPECT_EQ(Numbers(lines, "NPRECPROM"), Numbers(lines, "NPREUNIT"));
  EXPECT_EQ(Numbers(lines, "NCANT"), (NumberList{1, 1, 2, 1, 1, 1, 3, 1, 1, 2}));
  EXPECT_EQ(Texts(lines, "CSERIE"), TextList(10, "A"));
  // An origin before 2006: each line's stock date is its ticket's date.
  EXPECT_EQ(Dates(lines, "DFECSTOCK"),
            (TextList{"20080229", "20080229", "20080229", "20080225", "20080225", "20080225",
                      "20080226", "20080226", "20080226", "20080225"}));
}

TEST_F(PointOfSaleTillTest, CashMovementsCustomersAndDepartments) {
  // Cash movements are split like the tickets: the one already closed goes to HMovimCa with its
  // close date, the one still open to MovimCaj.
  EXPECT_EQ(Texts(Dest("HMovimCa.dbf"), "CCONCEPTO"), (TextList{"Pago a proveedor"}));
  EXPECT_EQ(Texts(Dest("HMovimCa.dbf"), "CCODMCAJA"), (TextList{"001"}));
  EXPECT_EQ(Texts(Dest("HMovimCa.dbf"), "CCODCAJA"), (TextList{"001"}));
  EXPECT_EQ(Texts(Dest("HMovimCa.dbf"), "CSERIE"), (TextList{"A"}));
  EXPECT_EQ(Texts(Dest("HMovimCa.dbf"), "CUSUARIO"), (TextList{"00"}));
  EXPECT_EQ(Texts(Dest("HMovimCa.dbf"), "CCODDIV"), (TextList{"PTS"}));
  // The date is neither of the two close dates, 20080226 and 20080227, so this movement belongs to
  // no close checked above.
  EXPECT_EQ(Dates(Dest("HMovimCa.dbf"), "DFECCIERRE"), (TextList{"20080228"}));
  EXPECT_EQ(Texts(Dest("MovimCaj.dbf"), "CCONCEPTO"), (TextList{"Cambio inicial"}));
  EXPECT_EQ(Numbers(Dest("MovimCaj.dbf"), "NIMPORTE"), (NumberList{150}));
  EXPECT_EQ(Texts(Dest("MovimCaj.dbf"), "CSERIE"), (TextList{"A"}));
  EXPECT_EQ(Texts(Dest("HTicketD.dbf"), "CNOMCLI"),
            (TextList{"Cliente de contado", "Cliente de contado"}));
  EXPECT_EQ(Texts(Dest("HTicketD.dbf"), "CCODPROV"), (TextList{"0026", "0026"}));
  EXPECT_EQ(Texts(Dest("HTicketD.dbf"), "CSERIE"), (TextList{"A", "A"}));
  EXPECT_EQ(Texts(Dest("HDepart.dbf"), "CCODDEP"), (TextList{"001", "002"}));
  EXPECT_EQ(Numbers(Dest("HDepart.dbf"), "NIMPORTE"), (NumberList{99.5, 9.9}));
  for (const char* table : {"HFPago", "HTicketC", "TicketT", "TicketL", "TicketD", "TicketC"}) {
    EXPECT_EQ(Count(Dest(std::string(table) + ".dbf")), 0) << table << ": not in a till's own data";
  }
  // The ticket number is written with two blanks before the 9 in these keys and with one in those
  // of MovimT; the texts must be kept as they are.
  ExpectTags(
      Dest("HTicketT.dbf"),
      {{"nHTickT1", "cSerie + Str( nNumTicket,  9 )"},
       {"nHTickT2", "Str( nEstado, 1 ) + cSerie + Str( nNumTicket,  9 )"},
       {"nHtickT3", "cCodCli + cSerie + Str( nNumTicket,  9 )"},
       {"nHtickT4", "dFecha"},
       {"nHtickT5", "IIf( ! lPagado, \"0\", \"1\" ) + cSerie + Str( nNumTicket,  9 )"},
       {"nHtickT6", "DToS( dFecCierre ) + Str( nContador, 1 ) + cSerie + Str( nNumTicket,  9 )"},
       {"lHtickT7", "lCalcula"}});
}

// A Windows origin's till tables by name; the profile decides the currency, the series of the
// closed cash movements, the close walk and the handed-over amounts.
struct WindowsCase {
  // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
  // or underscores.
  const char* name;
  bool touch;       // lConConfTac
  bool inventory;   // lConInven
  bool own_series;  // lConMtrCa
  bool since2005;
  const char* currency;
  // The close date and counter expected on closed ticket 1 of series T. They differ between the
  // cases because two closes hold that ticket.
  const char* close_date;
  double counter;
  // "T" is the series of the close with the same date and counter, "Q" the one the movement itself
  // carries.
  const char* cash_series;
  // The expected NENTREGA of a payment of 7: either the amount itself or 0.
  double handed_over;
};

// Joins the date reader and the master fixture with the parameter, so that the body can use both
// the table readers and GetParam.
class WindowsTillTest : public TillTablesTest, public ::testing::WithParamInterface<WindowsCase> {};

TEST_P(WindowsTillTest, TablesByNameWithTheCloseWalk) {
  const WindowsCase& c = GetParam();
  // Both cases convert the same origin, ORG-2012, with the same added rows; the flags set here are
  // the only difference, so they alone account for the different results.
  State().profile.lConConfTac = c.touch;
  State().profile.lConInven = c.inventory;
  State().profile.lConMtrCa = c.own_series;
  State().profile.lDesde2005 = c.since2005;
  State().profile.lDesde2006 = true;
  State().profile.lNacIso2009 = false;
  From(Named("ORG-2012"), kTillTables);
  // Comes before any AddRow on the origin; each origin table that gets a row below is in this
  // list.
  OwnOrigin({"Cierre", "CierreCa", "HMovimCa", "HTicketT", "HTicketL", "HTicketD", "HTicketC",
             "MovimT", "TicketT", "TicketL", "TicketD"});
  // A second close for ticket 1, one day later and with counter 2. The plain profile expects the
  // ticket to end with this close, the configured one with 20120601 and counter 1.
  AddRow(Orig("Cierre.dbf"), {{"DFECHA", xb::Value(xb::SToD("20120602"))},
                              {"NCONTADOR", xb::Value(2)},
                              {"CSERIE", xb::Value("T")},
                              {"NTICKINI", xb::Value(1)},
                              {"NTICKFIN", xb::Value(1)},
                              {"CCODDIV", xb::Value("EUR")}});
  AddRow(Orig("CierreCa.dbf"), {{"CCODCAJA", xb::Value("002")},
                                {"DFECHA", xb::Value(xb::SToD("20120602"))},
                                {"NCONTADOR", xb::Value(2)},
                                {"CCODDIV", xb::Value("EUR")}});
  // Series Q differs from the T of the other rows, so the result shows whether the movement kept
  // its own series. Date and counter match the close added above, which has series T.
  AddRow(Orig("HMovimCa.dbf"), {{"DFECCIERRE", xb::Value(xb::SToD("20120602"))},
                                {"NCONTADOR", xb::Value(2)},
                                {"CCONCEPTO", xb::Value("Retirada")},
                                {"CSERIE", xb::Value("Q")},
                                {"CCODDIV", xb::Value("EUR")}});
  // No handed-over amount is given, so a 7 in NENTREGA can only have come from NIMPORTE.
  AddRow(Orig("MovimT.dbf"), {{"NTIPO", xb::Value(1)},
                              {"CSERIE", xb::Value("T")},
                              {"NNUMTICKET", xb::Value(1)},
                              {"NIMPORTE", xb::Value(7)},
                              {"CCODDIV", xb::Value("EUR")}});
  AddRow(Orig("HTicketD.dbf"), {{"CSERIE", xb::Value("T")},
                                {"NNUMTICKET", xb::Value(1)},
                                {"CDNICIF", xb::Value("FR12345678901")}});
  ASSERT_TRUE(ConvertTillTables(Context()));
  EXPECT_TRUE(SkippedSteps().empty());

  EXPECT_EQ(Count(Dest("HTicketT.dbf")), 1);
  EXPECT_EQ(Count(Dest("HTicketL.dbf")), 1);
  EXPECT_EQ(Count(Dest("TicketT.dbf")), 1);
  EXPECT_EQ(Count(Dest("TicketL.dbf")), 2);
  EXPECT_EQ(Count(Dest("CierreCa.dbf")), 1);
  // The rows added above say EUR, yet the plain profile expects PTS in all five tables: without
  // the configuration flags the origin's currency is replaced.
  EXPECT_EQ(Texts(Dest("HTicketT.dbf"), "CCODDIV"), (TextList{c.currency}));
  EXPECT_EQ(Texts(Dest("TicketT.dbf"), "CCODDIV"), (TextList{c.currency}));
  EXPECT_EQ(Texts(Dest("Cierre.dbf"), "CCODDIV"), (TextList{c.currency}));
  EXPECT_EQ(Texts(Dest("CierreCa.dbf"), "CCODDIV"), (TextList{c.currency}));
  EXPECT_EQ(Texts(Dest("MovimT.dbf"), "CCODDIV"), (TextList{c.currency}));
  EXPECT_EQ(Dates(Dest("HTicketT.dbf"), "DFECCIERRE"), (TextList{c.close_date}));
  EXPECT_EQ(Numbers(Dest("HTicketT.dbf"), "NCONTADOR"), (NumberList{c.counter}));
  EXPECT_EQ(Texts(Dest("HMovimCa.dbf"), "CSERIE"), (TextList{c.cash_series}));
  EXPECT_EQ(Numbers(Dest("MovimT.dbf"), "NENTREGA"), (NumberList{c.handed_over}));
  EXPECT_EQ(Numbers(Dest("HTicketD.dbf"), "NCLAVEIDEN"), (NumberList{2})) << "a French tax code";
  EXPECT_EQ(Texts(Dest("HTicketT.dbf"), "CSERIE"), (TextList{"T"}))
      << "a Windows origin keeps its series";
}

// The four flags are all off in one case and all on in the other, so a failure names the profile
// but not the single flag behind it.
INSTANTIATE_TEST_SUITE_P(Profiles, WindowsTillTest,
                         ::testing::Values(WindowsCase{"Plain", false, false, false, false, "PTS",
                                                       "20120602", 2, "T", 7},
                                           WindowsCase{"Configured", true, true, true, true, "EUR",
                                                       "20120601", 1, "Q", 0}),
                         [](const ::testing::TestParamInfo<WindowsCase>& info) {
                           return std::string(info.param.name);
                         });

// A table that cannot be taken makes the whole step return false, but it does not stop the tables
// after it.
TEST_F(TillTablesTest, TableHeldOpenIsSkippedAndRecordedWhileTheOthersGoOn) {
  State().profile.lDesde2006 = true;
  From(Named("ORG-2012"), kTillTables);
  // Even a shared hold is enough to keep the conversion out of the table.
  auto held = xb::DbfTable::Open(Dest("HTicketT.dbf"), {.shared = true});
  ASSERT_TRUE(held);
  EXPECT_FALSE(ConvertTillTables(Context()));
  // Let go before the table is read below, and only after the conversion has met the hold.
  held.reset();
  // Fatal, because the next line reads the first entry; its step text is the full path of the
  // table.
  ASSERT_EQ(SkippedSteps().size(), 1u);
  EXPECT_EQ(SkippedSteps()[0].step, Dest("HTicketT.dbf"));
  EXPECT_EQ(Count(Dest("HTicketT.dbf")), 0) << "left as it was";
  EXPECT_EQ(Count(Dest("TicketT.dbf")), 1) << "the next tables are converted";
  EXPECT_EQ(Count(Dest("HTicketL.dbf")), 1);
}

// An origin of this generation has nothing for the till, so the tables must come out empty but
// still indexed.
TEST_F(TillTablesTest, PreviousGenerationGetsTheTagsAndNoRows) {
  From(Named("ORG-L5"), kTillTables);
  ASSERT_TRUE(ConvertTillTables(Context()));
  EXPECT_TRUE(SkippedSteps().empty());
  for (const std::string& table : kTillTables) {
    // Agentes is not made by this step, so neither its rows nor its tags are checked.
    if (table == "Agentes") continue;
    EXPECT_EQ(Count(Dest(table + ".dbf")), 0) << table;
    EXPECT_FALSE(Tags(Dest(table + ".dbf")).empty()) << table;
  }
  // The key texts as the product writes them, blanks included.
  ExpectTags(Dest("HTicketL.dbf"), {{"nHTickL1", "cSerie + Str( nNumTicket, 9 )"},
                                    {"nHTickL2", "cSerie + Str( nNumTicket, 9 ) + cCodEmp"},
                                    {"nHTickL3", "Upper( cRef )"},
                                    {"nHTickL4", "cRef + DToS( dFecStock ) "},
                                    {"nHTickL5", "cRef + Descend(DToS( dFecStock ) ) "}});
  ExpectTags(Dest("TicketL.dbf"), {{"nTickL1", "cSerie + Str( nNumTicket, 9 )"},
                                   {"nTickL2", "cSerie + Str( nNumTicket, 9 ) + cCodEmp"},
                                   {"nTickL3", "Upper( cRef )"},
                                   {"nTickL4", "cRef +DToS( dFecStock ) "},
                                   {"nTickL5", "cRef +Descend( DToS( dFecStock ) ) "}});
}

// The whole step on a point-of-sale origin: the tables, the journals and the running totals, with
// the tables meter's eight advances.
TEST_F(TillTablesTest, WholeStepOnAPointOfSaleOrigin) {
  // Counts the advances of the tables meter; the other notifications keep what ProgressSink does
  // by default.
  struct Counting : ProgressSink {
    void StepTables() override { ++steps; }
    int steps = 0;
  } meter;
  // The list is longer than kTillTables because the step goes on to the stock journals and running
  // totals, which read purchases, orders, invoices and production as well.
  From(Named("ORG-L7TPV"),
       {"Cierre",   "CierreCa", "HDepart",  "HFPago",   "HMovimCa", "HTicketT", "HTicketL",
        "HTicketD", "HTicketC", "MovimCaj", "MovimT",   "TicketT",  "TicketL",  "TicketD",
        "TicketC",  "Agentes",  "TempDia",  "Articulo", "PedProL",  "PedCliL",  "AlbProL",
        "CabProd",  "Kits",     "FacProT",  "FacProL",  "AlbCliT",  "AlbCliL",  "FacCliT",
        "FacCliL",  "HistMovi", "Clientes", "Ivas",     "Divisas",  "Recibos",  "Claves"},
       {"TempDia"});
  // The starting 40 is a stale total: the result of 10 shows that the step computes the sum anew,
  // since adding to it would give 50.
  AddRow(Dest("Articulo.dbf"), {{"CREF", xb::Value("CAM001")}, {"NSALACU", xb::Value(40)}});
  SetProgressSink(&meter);
  // The folders as the company loop hands them over, each with a trailing backslash.
  PROCESOS2(folders_.destination + "\\", folders_.origin + "\\", State());
  // The sink is a local object, so it has to be taken out before the test returns; a fatal
  // assertion placed between the two calls would leave the pointer dangling.
  SetProgressSink(nullptr);
  EXPECT_TRUE(SkippedSteps().empty());
  EXPECT_EQ(meter.steps, 8);
  // Eight and not nine tickets: number 9 is added only by the SetUp of PointOfSaleTillTest, which
  // this test does not use.
  EXPECT_EQ(Count(Dest("HTicketT.dbf")), 8);
  EXPECT_EQ(Count(Dest("MovimT.dbf")), 8);
  // Eight tickets with one line each, plus the second lines of tickets 1 and 7.
  EXPECT_EQ(Count(Dest("HTicketL.dbf")), 10);
  // The till's sales: one camiseta on each ticket but ticket 4 (three).
  EXPECT_EQ(ValueWhere(Dest("Articulo.dbf"), "CREF", "CAM001", "NSALACU").NumberOr(-1),
            1 + 1 + 1 + 1 + 1 + 3 + 1 + 1);
}

}  // namespace
}  // namespace migration
