// Leaving the application: the exit question and the backup-copies dialog driven by their ids,
// the functions of other layers called by name, and the closing hook starting the copies program
// by its full quoted path.
#include <gtest/gtest.h>

#include <fstream>

#include "base/process_state.h"
#include "base/program_hooks.h"
#include "kit/processes.h"
#include "users/login_state.h"
#include "users/logout.h"
#include "users_ui/exit_dialogs.h"
#include "users_ui_test_support.h"

namespace users_ui {
namespace {

using kit::testing::Script;
using testing::UsersScreenTest;

// A process launcher that records what it was asked to start.
struct RecordingLauncher final : kit::ProcessLauncher {
  int RunAndWait(const std::string&, int) override { return -1; }
  bool Start(const std::string& command, int, uint32_t) override {
    started.push_back(command);
    return true;
  }
  intptr_t ShellExecuteFile(HWND, const std::string&, const std::string&, const std::string&,
                            const std::string&, int) override {
    return 0;
  }
  std::vector<std::string> started;
};

class ExitTest : public UsersScreenTest {
 protected:
  ExitTest() {
    EXPECT_TRUE(users::QZW_CREAUSUARIOS(true));
    users::CCODUSUARIO("00");
  }
  ~ExitTest() override {
    users::CopiesRequested(false);
    users::MOSTRARDLGCOPIAS(true);
    users::ResetLoginState();
  }
  std::vector<std::string> calls_;
  // Records the calls by name of the functions other layers own.
  base::ScopedHook close_all_{"CERRARTODASWND", [this](std::span<const xb::Value>) {
                                calls_.push_back("CERRARTODASWND");
                                return xb::Value();
                              }};
  base::ScopedHook logout_{"TRAZMEN_GLOBAL_LOGOUT", [this](std::span<const xb::Value>) {
                             calls_.push_back("TRAZMEN_GLOBAL_LOGOUT");
                             return xb::Value();
                           }};
};

// Without asking: yes, and the online client is closed; no dialog.
TEST_F(ExitTest, WithoutAskingTheAnswerIsYes) {
  EXPECT_TRUE(LTERMINAR(false));
  EXPECT_EQ(calls_, (std::vector<std::string>{"TRAZMEN_GLOBAL_LOGOUT"}));
}

// No: nothing is closed. Yes: the tabs are closed, the copies dialog offered; ticking "do not
// offer again" and "Realizar copias" requests the copies and stores NOCOPIAS, so the next exit
// offers no dialog.
TEST_F(ExitTest, QuestionAndBackupCopiesDialog) {
  std::string question;
  Script no;
  no.WaitForDialog("Finalizar")
      .Do("read",
          [&] {
            char text[64] = {};
            GetDlgItemTextA(no.Target(), 90, text, sizeof text);
            question = text;
          })
      .Press(553);
  no.Start();
  EXPECT_FALSE(LTERMINAR());
  EXPECT_TRUE(no.Finished());
  EXPECT_EQ(question, " ¿ Desea finalizar la ejecución ? ");
  EXPECT_TRUE(calls_.empty());

  Script yes;
  yes.WaitForDialog("Finalizar")
      .Press(552)
      .WaitForDialog("Copias de seguridad")
      .Click(102)
      .Press(550);
  yes.Start();
  EXPECT_TRUE(LTERMINAR());
  EXPECT_TRUE(yes.Finished());
  EXPECT_EQ(calls_, (std::vector<std::string>{"CERRARTODASWND", "TRAZMEN_GLOBAL_LOGOUT"}));
  EXPECT_TRUE(users::CopiesRequested());
  EXPECT_TRUE(Field("Usuarios", 1, "NOCOPIAS").AsLogical());

  Script again;
  again.WaitForDialog("Finalizar").Press(552);
  again.Start();
  EXPECT_TRUE(LTERMINAR());
  EXPECT_TRUE(again.Finished());
}

// Touch mode shows the exit question's touch form (20075: the same texts, larger buttons); no
// answers no in both forms.
TEST_F(ExitTest, TouchModeTakesTheTouchForm) {
  std::vector<int> button_heights;
  std::vector<std::string> questions;
  for (const bool touch : {false, true}) {
    users::LISTACTIL(touch);
    Script script;
    script.WaitForDialog("Finalizar")
        .Do("read",
            [&] {
              RECT r{};
              GetWindowRect(GetDlgItem(script.Target(), 552), &r);
              button_heights.push_back(r.bottom - r.top);
              char text[64] = {};
              GetDlgItemTextA(script.Target(), 90, text, sizeof text);
              questions.push_back(text);
            })
        .Press(553);
    script.Start();
    EXPECT_FALSE(LTERMINAR());
    EXPECT_TRUE(script.Finished());
  }
  users::LISTACTIL(false);
  ASSERT_EQ(button_heights.size(), 2u);
  EXPECT_GT(button_heights[1], 2 * button_heights[0]);
  EXPECT_EQ(questions, (std::vector<std::string>(2, " ¿ Desea finalizar la ejecución ? ")));
  EXPECT_TRUE(calls_.empty());
}

// The closing hook: nothing without a request; with one, the copies program by its full quoted
// path and the process id, only when it is there.
TEST_F(ExitTest, ClosingHookStartsTheCopiesProgram) {
  RecordingLauncher launcher;
  const kit::ScopedOverride<kit::ProcessLauncher> scope(launcher);
  const std::string previous = base::CPATHEXE();
  base::CPATHEXE(folder_.Folder());
  EXPECT_FALSE(CIERRE());
  users::CopiesRequested(true);
  EXPECT_FALSE(CIERRE()) << "the program is not there";
  std::ofstream(folder_ / "DunveskW.exe") << "MZ";
  EXPECT_TRUE(CIERRE());
  base::CPATHEXE(previous);
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0], "\"" + folder_.Folder() + "DunveskW.exe\" /PROC=" +
                                     std::to_string(GetCurrentProcessId()));
}

}  // namespace
}  // namespace users_ui
