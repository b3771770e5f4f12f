/*
 * Checks the access incident report on real tables: a log of six dated entries written under a
 * fixed clock, and a report table filled from it. The fixture writes the log first, then opens
 * both tables and hands their work areas to the tests. One test varies the arguments and compares
 * the rows that come out. The other puts hooks in place of the printing functions, plays the
 * listing engine itself and checks what the report's callback prints; engine and callback meet
 * only through registered names.
 */
#include "users/incident_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/program_hooks.h"
#include "users/incident_log.h"
#include "users/user_tables.h"
#include "users/testing/users_tables_test.h"
#include "xbase/area_guard.h"
#include "xbase/date_functions.h"

namespace users {
namespace {

using testing::FixedClock;
using testing::FixedMachineNames;

class IncidentReportTest : public testing::UsersTablesTest {
 protected:
  IncidentReportTest() {
    EXPECT_TRUE(QZW_CREAUSUARIOS(true));
    // The date stored with an entry comes from this clock, so it is moved on before the next call;
    // the four dates are what the date ranges are tried on.
    FixedClock clock({xb::MakeDate(2026, 3, 1), 9, 0, 0});
    REGINCACCESO("05", "Luis", kIncAttempts, 1);  // 1 Mar
    clock.now_.date = xb::MakeDate(2026, 3, 2);
    REGINCACCESO("05", "Luis", kIncAccess);  // marker + access, 2 Mar
    clock.now_.date = xb::MakeDate(2026, 3, 3);
    REGINCACCESO("01", "Ana", kIncCancel);  // 3 Mar
    clock.now_.date = xb::MakeDate(2026, 3, 4);
    REGINCACCESO("09", "Pedro", kIncAccess);  // marker + access, 4 Mar
    EXPECT_TRUE(xb::DbfTable::Create(folder_ / "TUsr.dbf", IncidentsTable().fields));
    EXPECT_TRUE(xb::Areas().Use(folder_ / "IncAcc.dbf", true, {.alias = "IncAcc", .shared = true}));
    // Current() is the area opened by the last Use, so this pointer has to be taken before the
    // next table is opened.
    log_ = &xb::Areas().Current();
    EXPECT_TRUE(xb::Areas().Use(folder_ / "TUsr.dbf", true, {.alias = "TUsr", .shared = false}));
    report_ = &xb::Areas().Current();
  }

  // Turns each row into "code date kind", such as "05 20260301 2" from fields 1, 6 and 8, so that
  // one comparison covers both content and order. It leaves report_ at the end of the table.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (report_->GoTop(); !report_->Eof(); report_->Skip(1)) {
      rows.push_back(xb::RTrim(report_->FieldGet(1).TextOr()) + " " +
                     xb::DToS(report_->FieldGet(6).AsDate()) + " " +
                     std::to_string(static_cast<int>(report_->FieldGet(8).AsNumber())));
    }
    return rows;
  }

  FixedMachineNames names_{"ana", "CAJA-1"};
  xb::WorkArea* log_ = nullptr;
  xb::WorkArea* report_ = nullptr;
};

// The ranges, the kind and the order choose the rows; a second fill empties the table first.
TEST_F(IncidentReportTest, RowsByRangesKindAndOrder) {
  struct Row {
    IncidentReportArgs args;
    std::vector<std::string> rows;
  };
  const xb::Date d1 = xb::MakeDate(2026, 3, 1), d2 = xb::MakeDate(2026, 3, 2),
                 d3 = xb::MakeDate(2026, 3, 3), d4 = xb::MakeDate(2026, 3, 4);
  // The second argument is 1 for every kind, otherwise the stored kind plus one: 2 keeps the rows
  // ending in 1, 3 those ending in 2, 4 those ending in 3. Date ranges include both ends. In the
  // last case user 05 loses the entry of 1 March to the dates, while 01 and 09 lie outside 02 to
  // 08.
  const std::vector<Row> table{
      {{1, 1, "00", "99", d1, d4},
       {"05 20260301 2", "05 20260302 4", "05 20260302 1", "01 20260303 3", "09 20260304 4",
        "09 20260304 1"}},
      {{2, 1, "00", "99", d1, d4},
       {"01 20260303 3", "05 20260301 2", "05 20260302 4", "05 20260302 1", "09 20260304 4",
        "09 20260304 1"}},
      {{1, 2, "00", "99", d1, d4}, {"05 20260302 1", "09 20260304 1"}},
      {{1, 3, "00", "99", d1, d4}, {"05 20260301 2"}},
      {{1, 4, "00", "99", d1, d4}, {"01 20260303 3"}},
      {{2, 1, "02", "08", d2, d3}, {"05 20260302 4", "05 20260302 1"}},
  };
  for (const Row& row : table) {
    EXPECT_EQ(FillIncidentReport(*log_, *report_, row.args), static_cast<int>(row.rows.size()));
    EXPECT_EQ(Rows(), row.rows) << row.args.order << "/" << row.args.kind;
  }
  EXPECT_EQ(IncidentReportSubtitle(table[5].args), "De usuario 02 a usuario 08. De fecha " +
                                                       xb::DToC(d2) + " a fecha " + xb::DToC(d3) +
                                                       ". Ordenado por Usuario");
}

// The listing engine gets the table, title, subtitle and callback; the callback prints the
// headings and one line per row in the columns, and goes back to the first row.
TEST_F(IncidentReportTest, ListingEngineAndPageLayout) {
  // The hooks below capture these vectors by reference, so the vectors are declared first and
  // outlive them.
  std::vector<std::string> printed, calls;
  const base::ScopedHook lines("LINEALISTADO", [&](std::span<const xb::Value> args) {
    printed.push_back(std::string(args[1].AsText()));
    return xb::Value();
  });
  const base::ScopedHook header("IMPCAB", [&](std::span<const xb::Value> args) {
    calls.push_back("IMPCAB " + std::string(args[0].AsText()) + " | " +
                    std::string(args[1].AsText()));
    return xb::Value();
  });
  const base::ScopedHook compressed("COMPRESSED", [&](std::span<const xb::Value>) {
    calls.push_back("COMPRESSED");
    return xb::Value();
  });
  // args[3] is the name of the callback, and the first value passed to it tells the stage: here 1
  // starts the page, 2 prints the current row and 17 ends the listing. Moving from row to row is
  // the engine's work.
  const base::ScopedHook engine("SELLISTAR", [&](std::span<const xb::Value> args) {
    calls.push_back("SELLISTAR " + std::string(args[0].AsText()) + " | " +
                    std::string(args[1].AsText()) + " | " + std::string(args[3].AsText()));
    // The engine: a page start on paper, every row, back to the first.
    xb::Functions().Call(args[3].AsText(), {xb::Value(1), xb::Value(0), xb::Value(1)});
    for (xb::WorkArea& report = *xb::AreaOf(args[0].AsText()); !report.Eof(); report.Skip(1)) {
      xb::Functions().Call(args[3].AsText(), {xb::Value(2), xb::Value(0), xb::Value(1)});
    }
    xb::Functions().Call(args[3].AsText(), {xb::Value(17), xb::Value(0), xb::Value(1)});
    return xb::Value();
  });
  // Kind 4 selects a single row, the access Ana cancelled on 3 March.
  const IncidentReportArgs args{
      1, 4, "00", "99", xb::MakeDate(2026, 3, 1), xb::MakeDate(2026, 3, 4)};
  ASSERT_TRUE(DOREPORTINCACCESO(*log_, *report_, args));
  EXPECT_EQ(calls,
            (std::vector<std::string>{
                "SELLISTAR TUSR | Informe de Incidencias de Acceso | LSTINCACCESO",
                "IMPCAB Informe de Incidencias | " + IncidentReportSubtitle(args), "COMPRESSED"}));
  // Two lines come before the row, so the only row is printed[2].
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(printed[0].size(), 154u);
  EXPECT_EQ(printed[0].substr(0, 20), "Fecha     Hora      ");
  EXPECT_EQ(printed[2].substr(0, 8), xb::PadR(xb::DToC(xb::MakeDate(2026, 3, 3)), 8));
  EXPECT_NE(printed[2].find("Ana            "), std::string::npos);
  EXPECT_NE(printed[2].find("Acceso cancelado por el usuario.."), std::string::npos);
  EXPECT_NE(printed[2].find("CAJA-1"), std::string::npos);
  // The engine's loop ran to the end of the table, so only the closing call can have brought it
  // back to record 1.
  EXPECT_FALSE(report_->Eof());
  EXPECT_EQ(report_->RecNo(), 1u);
}

}  // namespace
}  // namespace users
