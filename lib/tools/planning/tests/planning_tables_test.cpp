/*
 * Checks the planning tables on real files in a test folder: the default calendar of a year, the
 * creation of tables and indexes, and the rebuilding of indexes. The fixture makes that folder the
 * program's start folder, so the functions under test work there. Read then opens a table afresh
 * and returns its rows and tags as text, which lets each test compare what was really written to
 * disk.
 */
#include "tools/planning_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/process_state.h"
#include "base/testing/base_test.h"
#include "xbase/cdx_orders.h"
#include "xbase/text_functions.h"

namespace {

class PlanningTablesTest : public base::testing::BaseTest {
 protected:
  PlanningTablesTest() { base::CPATHSTART(folder_.Folder()); }
  ~PlanningTablesTest() override { base::CPATHSTART(""); }

  // The table's records (deleted ones too) as "field|field..." lines, and its tags with keys.
  struct Contents {
    std::vector<std::string> rows;
    std::vector<std::string> tags;
  };
  // Borrows the current work area and closes it again, so the caller must not need a table open
  // there. The bags parameter is for an index whose name differs from its table's, such as
  // PlanWCon.cdx for ConcPlan; PlannWin.cdx comes up with its own table.
  Contents Read(const std::string& table, const std::vector<std::string>& fields,
                const std::vector<std::string>& bags = {}) const {
    Contents contents;
    xb::WorkArea& area = xb::Areas().Current();
    EXPECT_TRUE(area.Use(folder_ / (table + ".dbf"), {.alias = "LEIDA"}));
    for (const std::string& bag : bags) EXPECT_TRUE(xb::OrderBagAdd(area, folder_ / bag));
    // Goes by record number and not by an index order, so the rows come in the order they were
    // written.
    for (uint32_t recno = 1; recno <= area.RecCount(); ++recno) {
      area.GoTo(recno);
      std::string line = area.Deleted() ? "*" : "";
      for (const std::string& field : fields) {
        // The deletion mark is not followed by a separator: a deleted record reads
        // "*Oficina|2026".
        if (!line.empty() && line != "*") line += "|";
        const xb::Value value = area.FieldGet(area.FieldPos(field));
        // Numbers are cut to whole ones and text loses its trailing blanks, so an empty name
        // between two fields shows as "H||0".
        line += value.IsNumber() ? std::to_string(static_cast<int64_t>(value.AsNumber()))
                                 : xb::RTrim(value.TextOr());
      }
      contents.rows.push_back(line);
    }
    for (const xb::OrderInfo& order : xb::OrderList(area)) {
      contents.tags.push_back(order.name + ":" + order.key);
    }
    area.Close();
    return contents;
  }
};

TEST_F(PlanningTablesTest, TheCalendarOfAYearFollowsItsWeekdays) {
  struct Case {
    int year;
    int month;
    const char* days;  // the month's 31 keys
  };
  // C is a working day, D a Saturday and E a Sunday; blanks fill the month up to 31. February 2012
  // began on a Wednesday, so three C come before the first D.
  const std::vector<Case> cases = {
      // 2012 is a leap year: February 2012 began on a Wednesday and has 29 days.
      {2012, 2, "CCCDECCCCCDECCCCCDECCCCCDECCC  "},  {2013, 2, "CDECCCCCDECCCCCDECCCCCDECCCC   "},
      {1900, 2, "CCDECCCCCDECCCCCDECCCCCDECCC   "},  // not a leap year
      {2000, 2, "CCCCDECCCCCDECCCCCDECCCCCDECC  "},  // a leap year
      {2026, 12, "CCCCDECCCCCDECCCCCDECCCCCDECCCC"}, {2026, 4, "CCCDECCCCCDECCCCCDECCCCCDECCCC "},
      {1, 1, "CCCCCDECCCCCDECCCCCDECCCCCDECCC"},  // 1 January of year 1: a Monday
  };
  for (const Case& c : cases) {
    const auto calendar = tools::PlanningYearCalendar(c.year);
    ASSERT_TRUE(calendar) << c.year;
    EXPECT_EQ((*calendar)[c.month - 1], c.days) << c.year << "/" << c.month;
    for (const std::string& month : *calendar) EXPECT_EQ(month.size(), 31u);
  }
  // Years 1 to 9999 have a calendar; these two lie just outside.
  EXPECT_FALSE(tools::PlanningYearCalendar(0));
  EXPECT_FALSE(tools::PlanningYearCalendar(10000));
}

TEST_F(PlanningTablesTest, CreatedTablesHoldTheDefaultConceptsInOrder) {
  EXPECT_TRUE(tools::PlanningFilesMissing());
  ASSERT_TRUE(tools::CREAPLANNWIN());
  EXPECT_FALSE(tools::PlanningFilesMissing());
  const Contents concepts = Read("ConcPlan", {"cClave", "cConcep", "nColor"}, {"PlanWCon.cdx"});
  ASSERT_EQ(concepts.rows.size(), 16u);
  // Colours are stored as decimal 0x00BBGGRR: 128 is a dark red, 16711680 (0xFF0000) pure blue and
  // 32896 (0x8080) red and green at 128 each.
  EXPECT_EQ(concepts.rows[0], "A|Festivo nacional|128");
  EXPECT_EQ(concepts.rows[3], "D|Sábado|16711680");
  EXPECT_EQ(concepts.rows[5], "H||0");
  EXPECT_EQ(concepts.rows[15], "R||32896");
  EXPECT_EQ(concepts.tags, std::vector<std::string>{"PLANWCON:cClave"});
  const Contents plannings = Read("PlannWin", {"cTitulo"});
  EXPECT_TRUE(plannings.rows.empty());
  EXPECT_EQ(plannings.tags,
            (std::vector<std::string>{"PLANWTIT:Upper( cTitulo )", "PLANWANI:cAnio"}));
}

TEST_F(PlanningTablesTest, AMissingIndexIsMadeAgainWithoutTouchingTheRows) {
  ASSERT_TRUE(tools::CREAPLANNWIN());
  xb::WorkArea& area = xb::Areas().Current();
  ASSERT_TRUE(area.Use(folder_ / "PlannWin.dbf", {.alias = "PLAN"}));
  ASSERT_TRUE(area.AppendBlank());
  area.FieldPut(area.FieldPos("cTitulo"), xb::Value("Oficina"));
  area.FieldPut(area.FieldPos("cAnio"), xb::Value("2026"));
  area.Close();
  for (const char* index : {"PlanWCon.cdx", "PlannWin.cdx"}) {
    // Both tables are still there, so one absent index is enough to report the files as missing.
    ASSERT_TRUE(xb::EraseFile(folder_ / index));
    EXPECT_TRUE(tools::PlanningFilesMissing());
    ASSERT_TRUE(tools::CREAPLANNWIN()) << index;
    EXPECT_TRUE(xb::FileExists(folder_ / index));
  }
  // Still 16: the default concepts were not appended a second time when the index was made again.
  EXPECT_EQ(Read("ConcPlan", {"cClave"}, {"PlanWCon.cdx"}).rows.size(), 16u);
  const Contents plannings = Read("PlannWin", {"cTitulo", "cAnio"});
  EXPECT_EQ(plannings.rows, std::vector<std::string>{"Oficina|2026"});
  EXPECT_EQ(plannings.tags.size(), 2u);
}

TEST_F(PlanningTablesTest, AgendaIndexesAreRebuiltForThePresentTablesOnly) {
  MakeTable(folder_ / "Agenda.dbf",
            {{"cApellidos", 'C', 30, 0}, {"cClave", 'C', 5, 0}, {"cCodPostal", 'C', 5, 0}}, 2);
  MakeTable(folder_ / "FmtAge1.dbf", {{"nCodFmt", 'N', 4, 0}}, 1);
  MakeTable(folder_ / "FmtAge2.dbf", {{"nCodFmt", 'N', 4, 0}}, 3);
  // Plain text in place of an index: the rebuild has to replace the file without being able to
  // read it.
  ASSERT_TRUE(xb::WriteWholeFile(folder_ / "FmtAge1.cdx", "un índice viejo y dañado"));
  {
    xb::WorkArea& area = xb::Areas().Current();
    ASSERT_TRUE(area.Use(folder_ / "FmtAge2.dbf", {.alias = "F2"}));
    // One of the three records is marked deleted, so that the row count at the end shows whether
    // the rebuild packs the table.
    area.GoTo(2);
    ASSERT_TRUE(area.Delete());
    area.Close();
  }
  EXPECT_TRUE(tools::NTXAGENDA());
  // An absent table is skipped, not created.
  EXPECT_FALSE(xb::FileExists(folder_ / "FmtAge3.dbf"));
  EXPECT_EQ(Read("Agenda", {}).tags,
            (std::vector<std::string>{"AGENDA:Upper( cApellidos )", "AGECLA:cClave",
                                      "AGEPOS:cCodPostal"}));
  EXPECT_EQ(Read("FmtAge1", {}).tags, std::vector<std::string>{"FMTAGE1:nCodFmt"});
  const Contents second = Read("FmtAge2", {"nCodFmt"});
  EXPECT_EQ(second.tags, std::vector<std::string>{"FMTAGE3:nCodFmt"});
  EXPECT_EQ(second.rows.size(), 2u) << "the deleted record was packed away";
}

}  // namespace
