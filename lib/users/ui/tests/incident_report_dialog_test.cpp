// The incident report's dialog driven by its ids, over the users window's view opened by the
// test: the defaults, an unknown user refused, the chosen ranges handed to the listing engine.
#include <gtest/gtest.h>

#include "base/program_hooks.h"
#include "users/incident_log.h"
#include "users/user_tables.h"
#include "users_ui/incident_report_dialog.h"
#include "users_ui/login_dialogs.h"
#include "users_ui_test_support.h"
#include "window/dialog_items.h"
#include "xbase/date_functions.h"

namespace users_ui {
namespace {

using kit::testing::Script;
using testing::UsersScreenTest;

// Prepares a log with two incidents on different days, so that a date range can keep one and drop
// the other.
class IncidentReportDialogTest : public UsersScreenTest {
 protected:
  // The clock is moved between the two calls: a cancel is logged on 1 March and an access on 5
  // March. TUsr gets the incident table's fields and no rows.
  IncidentReportDialogTest() {
    EXPECT_TRUE(users::QZW_CREAUSUARIOS(true));
    users::testing::FixedClock clock({xb::MakeDate(2026, 3, 1), 9, 0, 0});
    users::REGINCACCESO("00", "Supervisor", users::kIncCancel);
    clock.now_.date = xb::MakeDate(2026, 3, 5);
    users::REGINCACCESO("00", "Supervisor", users::kIncAccess);
    EXPECT_TRUE(xb::DbfTable::Create(folder_ / "TUsr.dbf", users::IncidentsTable().fields));
  }
};

TEST_F(IncidentReportDialogTest, RangesCheckedAndHandedToTheListing) {
  // Current() gives the area opened last, so each reference is taken before the next Use.
  ASSERT_TRUE(
      xb::Areas().Use(folder_ / "Usuarios.dbf", true, {.alias = "Usuarios", .shared = false}));
  xb::WorkArea& users = xb::Areas().Current();
  ASSERT_TRUE(xb::Areas().Use(folder_ / "IncAcc.dbf", true, {.alias = "IncAcc", .shared = false}));
  xb::WorkArea& log = xb::Areas().Current();
  ASSERT_TRUE(xb::Areas().Use(folder_ / "TUsr.dbf", true, {.alias = "TUsr", .shared = false}));
  xb::WorkArea& report = xb::Areas().Current();

  std::vector<std::string> listed;
  // Stands in for the listing engine and keeps only its third argument, the text describing the
  // ranges.
  const base::ScopedHook engine("SELLISTAR", [&](std::span<const xb::Value> args) {
    listed.push_back(std::string(args[2].AsText()));
    return xb::Value();
  });
  std::string from_user, from_name, to_date;
  Script script;
  // The unknown user 77 must leave the dialog open, since the script goes on in it: once the box
  // has been shown it puts back 00, moves the first date to 2 March and accepts again.
  script.WaitForDialog("Informe de incidencias de acceso")
      .Do("read",
          [&] {
            from_user = window::DialogItemText(script.Target(), 101);
            from_name = window::DialogItemText(script.Target(), 88);
            to_date = window::DialogItemText(script.Target(), 104);
          })
      .SetText(102, "77")
      .Press(550)
      .WaitFor("refused", [&] { return boxes_.shown().size() == 1; })
      .SetText(102, "00")
      .SetText(103, "02/03/2026")
      .Press(92)
      .Press(94)
      .Press(550);
  // Started before the call, which does not return until the script has closed the dialog.
  script.Start();
  EXPECT_TRUE(REPORTINCACCESO(users, log, report));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(from_user, "00");
  EXPECT_EQ(from_name, "Supervisor");
  EXPECT_EQ(to_date, "05/03/2026");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Usuario no existe"}));
  // One entry only: the refused accept never reached the engine.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0], "De usuario 00 a usuario 00. De fecha " +
                           xb::DToC(xb::MakeDate(2026, 3, 2)) + " a fecha " +
                           xb::DToC(xb::MakeDate(2026, 3, 5)) + ". Ordenado por Usuario");
  // The cancel of 1 March lies before the range of 2 to 5 March, so one row is left.
  EXPECT_EQ(report.RecCount(), 1u) << "only the access";
}

}  // namespace
}  // namespace users_ui
