/*
 * Starts programs and shell actions, and tells where the running program lies. WAITRUN and
 * SHELLEXECUTE ask the launcher that Seam supplies; the Win32 one builds on Launch, whose
 * StartedProcess can be polled or waited for. A failed start gives an empty StartedProcess, so the
 * failure shows up in Started or as exit code -1.
 */
#include "kit/processes.h"

#include <shellapi.h>

#include <vector>

#include "kit/kernel_handle.h"

namespace kit {
namespace {

// For ShellExecuteA null means the default verb, no parameters or the current directory.
const char* OrNone(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

struct Win32Launcher final : ProcessLauncher {
  int RunAndWait(const std::string& cCommand, int nShow) override {
    return Launch(cCommand, nShow, 0).WaitForExitCode();
  }
  bool Start(const std::string& cCommand, int nShow, uint32_t nCreationFlags) override {
    return Launch(cCommand, nShow, nCreationFlags).Started();
  }
  intptr_t ShellExecuteFile(HWND hWnd, const std::string& cOperation, const std::string& cFile,
                            const std::string& cParameters, const std::string& cDirectory,
                            int nShow) override {
    // By the API's convention a result above 32 is success and a lower one an error code.
    return reinterpret_cast<intptr_t>(ShellExecuteA(
        hWnd, OrNone(cOperation), cFile.c_str(), OrNone(cParameters), OrNone(cDirectory), nShow));
  }
};

}  // namespace

bool StartedProcess::Running() const {
  // A timeout of 0 only polls: WAIT_TIMEOUT means the process has not ended yet.
  return Started() && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

// Blocks without handling messages, so this thread's windows stand still meanwhile. A program that
// exits with -1 cannot be told from a failed start.
int StartedProcess::WaitForExitCode() const {
  if (!Started()) return -1;
  WaitForSingleObject(process_.get(), INFINITE);
  DWORD code = 0;
  if (!GetExitCodeProcess(process_.get(), &code)) return -1;
  return static_cast<int>(code);
}

StartedProcess ProcessLauncher::Launch(const std::string& cCommand, int nShow,
                                       uint32_t nCreationFlags) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // Without this flag Windows ignores wShowWindow.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(nShow);
  // CreateProcessA may write into the command line: it gets its own copy.
  std::vector<char> line(cCommand.begin(), cCommand.end());
  line.push_back('\0');
  PROCESS_INFORMATION info{};
  // With no separate program name Windows takes it from the command line, so a path with spaces
  // should be quoted.
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, nCreationFlags, nullptr,
                      nullptr, &startup, &info)) {
    return {};
  }
  // Closing the thread handle does not stop the thread; the process handle passes to the result.
  CloseHandle(info.hThread);
  return {info.hProcess, info.dwProcessId};
}

ProcessLauncher& ProcessLauncher::Production() {
  static Win32Launcher launcher;
  return launcher;
}

int WAITRUN(const std::string& cCommand, int nShow) {
  return Seam<ProcessLauncher>::Get().RunAndWait(cCommand, nShow);
}

intptr_t SHELLEXECUTE(HWND hWnd, const std::string& cOperation, const std::string& cFile,
                      const std::string& cParameters, const std::string& cDirectory, int nShow) {
  return Seam<ProcessLauncher>::Get().ShellExecuteFile(hWnd, cOperation, cFile, cParameters,
                                                       cDirectory, nShow);
}

std::string RunningProgramFile() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length);
}

std::string RunningProgramFolder() {
  const std::string file = RunningProgramFile();
  const size_t slash = file.find_last_of("\\/");
  // The trailing separator is kept, so a file name can be appended directly.
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace kit
