// The access tests of listings and reports over small Listados and Informes tables: the runs as
// stored (blanks, case, odd lengths), the Supervisor, the current or given user, the seek by
// code, and the table's order and record put back.
#include "reports/report_access.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "base/process_state.h"
#include "base/table_access.h"
#include "reports/testing/dictionary_fixture.h"
#include "xbase/area_guard.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/expression.h"

namespace reports {
namespace {

using testing::DictionaryTest;

TEST(ReportAccessRuns, ListingGroupsAndReportEntries) {
  struct Listing {
    const char* run;
    const char* user;
    bool allowed;
  };
  // Blanks are removed first and the run is then cut into pairs from the left. "010203" contains
  // the characters "10", but across two pairs, so user "10" is refused; in "102" the pairs are
  // "10" and a lone "2", so "02" is too.
  for (const Listing& c :
       {Listing{"0102 03", "03", true}, Listing{"01 02 03", "02", true},
        Listing{"010203", "10", false}, Listing{"0a", "0A", true}, Listing{"012", "2", false},
        Listing{"", "01", false}, Listing{"102", "02", false}}) {
    EXPECT_EQ(ListingRunAllows(c.run, c.user), c.allowed) << "'" << c.run << "' " << c.user;
  }
  struct Report {
    const char* run;
    const char* user;
    const char* access;
  };
  // Entries are three characters, two of user and one of access: "012021030" reads as 01 with 2,
  // 02 with 1 and 03 with 0. A user without an entry and an incomplete entry such as "01" both
  // give "0".
  for (const Report& c :
       {Report{"012021030", "02", "1"}, Report{"012 021 030", "03", "0"},
        Report{"012021", "01", "2"}, Report{"012021", "04", "0"}, Report{"01", "01", "0"},
        Report{"a12", "A1", "2"}, Report{"0120", "20", "0"}}) {
    EXPECT_EQ(ReportRunAccess(c.run, c.user), c.access) << "'" << c.run << "' " << c.user;
  }
}

class ReportAccessTest : public DictionaryTest {
 protected:
  void SetUp() override {
    MakeTable(folder_ / "Listados.dbf",
              {{"CODIGO", 'C', 10, 0}, {"TITULO", 'C', 30, 0}, {"ACCESOS", 'C', 40, 0}});
    ASSERT_TRUE(base::LNETUSE(folder_ / "Listados.dbf", {.exclusive = true, .alias = "Listados"}));
    xb::WorkArea& area = xb::Areas().Current();
    for (auto [code, run] :
         {std::pair{"LST01", "0102"}, std::pair{"LST02", "03 04"}, std::pair{"LST03", ""}}) {
      ASSERT_TRUE(area.AppendBlank());
      // Fields 1 and 3 are CODIGO and ACCESOS; TITULO stays blank.
      area.FieldPut(1, xb::Value(code));
      area.FieldPut(3, xb::Value(run));
    }
    // Two tags, so that a test can leave the table in an order other than the one by code and see
    // it restored. Both are built in the current area, hence before Informes is opened.
    ASSERT_TRUE(base::LIB_INDEXDATA("Titulo", "Upper(Titulo)"));
    ASSERT_TRUE(base::LIB_INDEXDATA("Codigo", "Upper(Codigo)"));
    MakeTable(folder_ / "Informes.dbf", FindDictionaryTable("Informes")->fields);
    ASSERT_TRUE(base::LNETUSE(folder_ / "Informes.dbf", {.exclusive = true, .alias = "Informes"}));
    xb::WorkArea& reports = xb::Areas().Current();
    // INF1's run is split in the middle of an entry: "012 02" and "1" only make sense joined, as
    // 01 with 2 and 02 with 1.
    for (auto [code, a1, a2] : {std::tuple{"INF1", "012 02", "1"}, std::tuple{"INF2", "030", ""}}) {
      ASSERT_TRUE(reports.AppendBlank());
      reports.FieldPut(reports.FieldPos("INFORME"), xb::Value(code));
      reports.FieldPut(reports.FieldPos("ACCESO1"), xb::Value(a1));
      reports.FieldPut(reports.FieldPos("ACCESO2"), xb::Value(a2));
    }
    ASSERT_TRUE(base::LIB_INDEXDATA("Informe", "Upper(Informe)"));
  }
  // The current user is process-wide state, so it is set back for the next test.
  void TearDown() override { base::CCODUSER("00"); }
};

TEST_F(ReportAccessTest, ListingsByCurrentRecordOrSeekKeepingThePlace) {
  xb::WorkArea& area = *xb::AreaOf("Listados");
  xb::OrderSetFocus(area, "Titulo");
  area.GoTo(1);  // LST01: "0102"
  struct Case {
    const char* user;
    std::optional<std::string> code;
    bool seek;
    bool allowed;
  };
  // The code is found in any case ("lst02"). User "00" gets in although LST03 has an empty run,
  // and a code that does not exist refuses. The last case reads record 1, "0102", and so allows
  // "01", whom LST02 would refuse.
  const Case cases[] = {
      {"02", {}, false, true},      {"03", {}, false, false},    {"04", "lst02", true, true},
      {"01", "LST02", true, false}, {"00", "LST03", true, true}, {"01", "NOEXISTE", true, false},
      {"01", "LST02", false, true},  // without the seek the code is not looked at
  };
  for (const Case& c : cases) {
    base::CCODUSER(c.user);
    EXPECT_EQ(CACCESOLISTADO("Listados", c.code, c.seek), c.allowed)
        << c.user << " " << c.code.value_or("-");
    // Checked after each case, the failed search included: neither record nor order may move under
    // the caller.
    EXPECT_EQ(area.RecNo(), 1u);
    EXPECT_EQ(xb::Upper(xb::OrderName(area)), "TITULO");
  }
  // A given user instead of the current one, and by name as stored expressions call it.
  base::CCODUSER("01");
  // LST02 holds "03 04", so the current user "01" would be refused; the yes comes from the given
  // "03".
  EXPECT_TRUE(CACCESOLISTADO("Listados", "LST02", true, std::string("03")));
  EXPECT_TRUE(
      xb::Compile("CACCESOLISTADO('Listados', 'LST02', .T., .T., '04')")->Eval().AsLogical());
  EXPECT_FALSE(
      xb::Compile("CACCESOLISTADO('Listados', 'LST02', .F., .T., '04')")->Eval().AsLogical());
  // An alias that is not open counts as no access.
  EXPECT_FALSE(CACCESOLISTADO("NoAbierta"));
}

TEST_F(ReportAccessTest, ReportsByCurrentRecordOrSeek) {
  xb::WorkArea& area = *xb::AreaOf("Informes");
  area.GoTo(2);  // INF2: "030"
  struct Case {
    const char* user;
    std::optional<std::string> code;
    bool seek;
    const char* access;
  };
  // INF2 gives "0" to both "03", whose entry says so, and "01", who has none; the caller cannot
  // tell them apart.
  const Case cases[] = {
      {"03", {}, false, "0"},    {"01", {}, false, "0"},    {"01", "inf1", true, "2"},
      {"02", "INF1", true, "1"},  // "02" + ACCESO2's "1"
      {"00", "INF2", true, "2"}, {"05", "INF1", true, "0"}, {"01", "NADA", true, "0"},
  };
  for (const Case& c : cases) {
    base::CCODUSER(c.user);
    EXPECT_EQ(CACCESOINFORME("Informes", c.code, c.seek), c.access)
        << c.user << " " << c.code.value_or("-");
    EXPECT_EQ(area.RecNo(), 2u);
  }
  base::CCODUSER("01");
  ConfiguredReportUser(std::string("02"));
  // By name, the third argument chooses the configured user and the fourth asks for the seek. INF1
  // gives "1" to the configured "02" and "2" to the current "01"; without the seek, INF2 would
  // give "0" to both.
  EXPECT_EQ(xb::Compile("CACCESOINFORME('Informes', 'INF1', .T., .T.)")->Eval().TextOr(), "1");
  EXPECT_EQ(xb::Compile("CACCESOINFORME('Informes', 'INF1', .F., .T.)")->Eval().TextOr(), "2");
}

}  // namespace
}  // namespace reports
