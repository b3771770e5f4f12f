// The flag file seen from outside: gone after a normal run, left behind by a program killed
// inside the printer set-up dialog.
#include <direct.h>

#include "printer_fixture.h"
#include "printing/flag_file.h"

namespace printing_tests {
namespace {

// The probe program is expected beside the running test program: cutting one character past the
// last backslash keeps the folder with its separator.
std::string ProbePath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  return folder.substr(0, folder.rfind('\\') + 1) + "printer_setup_probe.exe";
}

struct ProbeWindowSearch {
  DWORD process;
  bool found = false;
};

// True when the process shows a dialog window.
bool ProbeShowsADialog(DWORD process) {
  ProbeWindowSearch search{process};
  // EnumWindows also returns zero when the callback stops it early, so the answer is read from the
  // search structure and not from its result.
  EnumWindows(
      [](HWND hWnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<ProbeWindowSearch*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(hWnd, &owner);
        char name[16] = {};
        GetClassNameA(hWnd, name, sizeof name);
        // "#32770" is the window class Windows gives its dialog boxes.
        if (owner == s->process && IsWindowVisible(hWnd) && strcmp(name, "#32770") == 0) {
          s->found = true;
        }
        return !s->found;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

PROCESS_INFORMATION StartProbe(const std::string& cFolder, const char* cMode) {
  // CreateProcessA gets no program name, so it takes the first quoted part of this line; the
  // quotes keep folders with spaces whole.
  std::string command = "\"" + ProbePath() + "\" \"" + cFolder + "\" " + cMode;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  EXPECT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  // The caller owns both handles and must close them.
  return process;
}

class FlagFileAfterAKillTest : public PrinterTest {
 protected:
  FlagFileAfterAKillTest() {
    _getcwd(previous_, sizeof previous_);
    _chdir(scratch_.path().c_str());
    printing::SETUSER("07");
  }
  ~FlagFileAfterAKillTest() override {
    // The flag file's path follows the user and the current folder, so it is deleted before either
    // is put back.
    printing::QZFLAGC();
    printing::SETUSER("");
    _chdir(previous_);
  }
  char previous_[MAX_PATH] = {};
};

TEST_F(FlagFileAfterAKillTest, GoneAfterANormalRunLeftByAKilledOne) {
  PROCESS_INFORMATION normal = StartProbe(scratch_.path(), "query");
  ASSERT_EQ(WaitForSingleObject(normal.hProcess, 20000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(normal.hProcess, &code);
  CloseHandle(normal.hProcess);
  CloseHandle(normal.hThread);
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(printing::FLAGFILE());

  PROCESS_INFORMATION killed = StartProbe(scratch_.path(), "setup");
  bool shown = false;
  // At most 200 waits of 50 ms, about ten seconds, for the dialog to appear.
  for (int tries = 0; tries < 200 && !shown; ++tries) {
    Sleep(50);
    shown = ProbeShowsADialog(killed.dwProcessId);
  }
  EXPECT_TRUE(shown);
  TerminateProcess(killed.hProcess, 9);
  // TerminateProcess returns before the process has ended, so the flag file is looked at after
  // this wait.
  WaitForSingleObject(killed.hProcess, 10000);
  CloseHandle(killed.hProcess);
  CloseHandle(killed.hThread);
  EXPECT_TRUE(printing::FLAGFILE());
}

}  // namespace
}  // namespace printing_tests
