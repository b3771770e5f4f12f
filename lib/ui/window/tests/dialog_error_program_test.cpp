// In a program (the error policy installed by ERRORSYS), a failure inside a dialog's procedure
// reaches the error handler: Error.log in the current folder and the end with level 1. Runs the
// small program built beside this test, in a scratch folder, with a time limit.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/testing/scratch_folder.h"
#include "kit/processes.h"
#include "xbase/file_services.h"

namespace {

constexpr DWORD kPatienceMs = 30000;

// Runs the program with the argument in the folder; its exit code, or -1 when it did not end in
// time (it is then ended).
int RunInFolder(const std::string& argument, const std::string& folder) {
  const std::string program = kit::RunningProgramFolder() + "dialog_error_program.exe";
  std::string command = "\"" + program + "\" " + argument;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    ADD_FAILURE() << "cannot start " << program;
    return -1;
  }
  int code = -1;
  if (WaitForSingleObject(process.hProcess, kPatienceMs) == WAIT_OBJECT_0) {
    DWORD exit = 0;
    GetExitCodeProcess(process.hProcess, &exit);
    code = static_cast<int>(exit);
  } else {
    TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, kPatienceMs);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

TEST(DialogErrorProgram, AFailureInsideADialogEndsInErrorLogAndLevelOne) {
  struct Case {
    std::string argument;
    std::string logged;  // in the error's description line
  };
  const Case cases[] = {
      {"kit", " Descripción del error: Error KIT/1 No:    999"},
      {"throw", " Descripción del error: Error BASE/??? Fallo en el inicio del diálogo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    base::testing::ScratchFolder folder;
    EXPECT_EQ(RunInFolder(c.argument, folder.path()), 1);
    std::string log;
    ASSERT_TRUE(xb::ReadWholeFile(folder / "Error.log", &log));
    EXPECT_EQ(log.rfind("Aplicacion\r\n==========\r\n", 0), 0u) << log;
    EXPECT_NE(log.find(c.logged + "\r\n"), std::string::npos) << log;
  }
}

}  // namespace
