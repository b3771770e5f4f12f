// The per-user options dialog: what it shows, what accept writes, what the Supervisor gets.
#include "base/user_options.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>

#include "base/table_access.h"
#include "base/testing/base_test.h"
#include "kit/testing/script.h"
#include "kit/testing/watchdog.h"
#include "xbase/conversions.h"

namespace base {
namespace {

// Drives the real options dialog with a script and compares the configuration record before and
// after. OpenConfig leaves a one-record table as the current area, which QZ_USERCONFIG works on
// and Record reads back. The script must be queued and started before QZ_USERCONFIG is called,
// since that call returns only once the dialog has closed. A true result goes with written
// options, a false one with an unchanged record.
class UserOptionsTest : public testing::BaseTest {
 protected:
  // A user's configuration record: CCODIGO, option 1 (element 2), option 2 (element 4) and the
  // priority (element 9).
  void OpenConfig(const std::string& user, bool first, bool second, double priority) {
    const std::string table = folder_ / "Config.dbf";
    // The fields are addressed by position, so the fillers between them matter: removing one would
    // shift the options at 2 and 4 or the priority at 9.
    MakeTable(table, {{"CCODIGO", 'C', 2},
                      {"LPRIORITY", 'L', 1},
                      {"CNOTA", 'C', 3},
                      {"LMODTICKC", 'L', 1},
                      {"C5", 'C', 1},
                      {"C6", 'C', 1},
                      {"C7", 'C', 1},
                      {"C8", 'C', 1},
                      {"NPRIOR", 'N', 1}});
    ASSERT_TRUE(LNETUSE(table, {.exclusive = true, .alias = "Config"}));
    xb::WorkArea& area = xb::Areas().Current();
    ASSERT_TRUE(area.AppendBlank());
    area.FieldPut(1, xb::Value(user));
    area.FieldPut(2, xb::Value(first));
    area.FieldPut(4, xb::Value(second));
    area.FieldPut(9, xb::Value(priority));
  }
  struct Shown {
    bool first = false, second = false, priority_enabled = false;
    std::string priority, title;
  };
  // Reads what the dialog shows.
  static void Read(kit::testing::Script& script, Shown& shown) {
    // This only queues the step. It runs when the dialog is up and writes through the reference,
    // so shown has to outlive the script and is meaningful only after the dialog has closed.
    script.WaitForDialog().Do("read", [&script, &shown] {
      const HWND hDlg = script.Target();
      char text[64] = {};
      GetWindowTextA(hDlg, text, sizeof text);
      shown.title = text;
      shown.first = IsDlgButtonChecked(hDlg, kUserOptionsFirstCheck) == BST_CHECKED;
      shown.second = IsDlgButtonChecked(hDlg, kUserOptionsSecondCheck) == BST_CHECKED;
      GetDlgItemTextA(hDlg, kUserOptionsPriority, text, sizeof text);
      shown.priority = text;
      shown.priority_enabled = IsWindowEnabled(GetDlgItem(hDlg, kUserOptionsPriority)) != 0;
    });
  }
  static std::vector<std::string> Record() {
    xb::WorkArea& area = xb::Areas().Current();
    return {xb::CValToChar(area.FieldGet(2)), xb::CValToChar(area.FieldGet(4)),
            xb::CValToChar(area.FieldGet(9))};
  }
};

TEST_F(UserOptionsTest, AcceptWritesTheOptionsBack) {
  OpenConfig("05", false, true, 0);
  kit::testing::Script script;
  Shown shown;
  Read(script, shown);
  // Pressing the first check turns the stored false into true. The second is not touched and keeps
  // its stored value.
  script.Press(kUserOptionsFirstCheck).SetText(kUserOptionsPriority, "3").Press(kUserOptionsAccept);
  script.Start();
  // Puts a limit of 20 seconds on a dialog that a failed script would otherwise leave waiting for
  // input.
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  EXPECT_TRUE(QZ_USERCONFIG());
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(shown.title, "  Configuración de usuarios");
  EXPECT_FALSE(shown.first);
  EXPECT_TRUE(shown.second);
  EXPECT_EQ(shown.priority, "9");  // a stored 0 shows as 9
  EXPECT_TRUE(shown.priority_enabled);
  EXPECT_EQ(Record(), (std::vector<std::string>{".T.", ".T.", "3"}));
}

// User code 00 is the special case: two stored false values are shown checked and are written back
// as true. The priority field is disabled, so the stored 4 passes through unchanged.
TEST_F(UserOptionsTest, SupervisorGetsBothOptionsWhateverWasStored) {
  OpenConfig("00", false, false, 4);
  kit::testing::Script script;
  Shown shown;
  Read(script, shown);
  script.Press(kUserOptionsAccept);
  script.Start();
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  EXPECT_TRUE(QZ_USERCONFIG());
  EXPECT_TRUE(shown.first && shown.second);
  EXPECT_FALSE(shown.priority_enabled);
  EXPECT_EQ(shown.priority, "4");
  EXPECT_EQ(Record(), (std::vector<std::string>{".T.", ".T.", "4"}));
}

// Two refused values, 0 below the range and x as no number, are followed by a valid 7 in the same
// dialog. The later steps can only work if each refusal left the window in place.
TEST_F(UserOptionsTest, PriorityOutsideOneToNineKeepsTheDialogOpen) {
  OpenConfig("05", true, false, 2);
  kit::testing::Script script;
  // Filled between the first refused accept and the next entry, because the window is gone by the
  // time the test could look for itself.
  bool still_open = false;
  script.WaitForDialog()
      .SetText(kUserOptionsPriority, "0")
      .Press(kUserOptionsAccept)
      .Do("check", [&] { still_open = IsWindow(script.Target()) != 0; })
      .SetText(kUserOptionsPriority, "x")
      .Press(kUserOptionsAccept)
      .SetText(kUserOptionsPriority, "7")
      .Press(kUserOptionsAccept);
  script.Start();
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  EXPECT_TRUE(QZ_USERCONFIG());
  EXPECT_TRUE(still_open);
  // Only the 7 arrives in the record; the refused values leave no trace and both options keep what
  // was stored.
  EXPECT_EQ(Record(), (std::vector<std::string>{".T.", ".F.", "7"}));
}

TEST_F(UserOptionsTest, ClosingWithoutAcceptWritesNothing) {
  OpenConfig("05", false, false, 2);
  kit::testing::Script script;
  // Both controls are changed first, so an unchanged record proves that the edits were dropped and
  // not that there were none.
  script.WaitForDialog()
      .Press(kUserOptionsFirstCheck)
      .SetText(kUserOptionsPriority, "5")
      .Do("close", [&] { PostMessageA(script.Target(), WM_CLOSE, 0, 0); });
  script.Start();
  kit::testing::Watchdog watchdog(std::chrono::seconds(20));
  EXPECT_FALSE(QZ_USERCONFIG());
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(Record(), (std::vector<std::string>{".F.", ".F.", "2"}));
}

}  // namespace
}  // namespace base
