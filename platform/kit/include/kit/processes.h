// Processes: starting programs and waiting for them, and the shell's "open" of documents and
// addresses, behind the process-start seam.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "kit/kernel_handle.h"
#include "kit/seam.h"

namespace kit {

// A started program's process, kept to see it end and to know its windows by its id; the handle
// is closed when it goes. Empty when nothing was started.
class StartedProcess {
 public:
  StartedProcess() = default;
  StartedProcess(HANDLE hProcess, DWORD nId) : process_(hProcess), id_(nId) {}

  bool Started() const { return static_cast<bool>(process_); }
  // True while the process has not ended.
  bool Running() const;
  DWORD Id() const { return id_; }
  HANDLE Handle() const { return process_.get(); }
  // Waits for the end; the exit code, -1 when there is no process or no code.
  int WaitForExitCode() const;

 private:
  KernelHandle process_;
  DWORD id_ = 0;
};

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts the command line with the show mode and CreateProcess flags and hands the process
  // back without waiting (empty when it could not be started). The base starts it with
  // CreateProcessA; a double that must start nothing answers an empty one.
  virtual StartedProcess Launch(const std::string& cCommand, int nShow, uint32_t nCreationFlags);
  // Starts the command line (a program path, quoted when it holds blanks, and its arguments) with
  // the show mode (SW_HIDE, SW_SHOWNORMAL ...) and waits for it to end; answers its exit code,
  // -1 when it could not be started.
  virtual int RunAndWait(const std::string& cCommand, int nShow) = 0;
  // Starts the command line with the show mode and CreateProcess flags and does not wait;
  // true when it started.
  virtual bool Start(const std::string& cCommand, int nShow, uint32_t nCreationFlags) = 0;
  // ShellExecuteA: answers its result (greater than 32 on success).
  virtual intptr_t ShellExecuteFile(HWND hWnd, const std::string& cOperation,
                                    const std::string& cFile, const std::string& cParameters,
                                    const std::string& cDirectory, int nShow) = 0;
  static ProcessLauncher& Production();
};

// The kit's WAITRUN: the command started with the show mode and waited for; its exit code, -1
// when it could not be started.
int WAITRUN(const std::string& cCommand, int nShow = SW_SHOWNORMAL);

// ShellExecuteA through the seam; an empty operation, parameter or folder text is passed as none.
intptr_t SHELLEXECUTE(HWND hWnd, const std::string& cOperation, const std::string& cFile,
                      const std::string& cParameters = "", const std::string& cDirectory = "",
                      int nShow = SW_SHOWNORMAL);

// The running program's full file name, and its folder with a trailing backslash.
std::string RunningProgramFile();
std::string RunningProgramFolder();

}  // namespace kit
