/*
 * Owns the handle of a launched process and closes it exactly once: moves leave the source with a
 * null handle and id 0. Closing the handle does not end the process, so a launched program may
 * outlive its object.
 */
#include "desktop/started_process.h"

#include <utility>

namespace desktop {

StartedProcess::~StartedProcess() {
  if (process_) CloseHandle(process_);
}

StartedProcess::StartedProcess(StartedProcess&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)), id_(std::exchange(other.id_, 0)) {}

StartedProcess& StartedProcess::operator=(StartedProcess&& other) noexcept {
  if (this != &other) {
    if (process_) CloseHandle(process_);
    process_ = std::exchange(other.process_, nullptr);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

StartedProcess StartedProcess::Start(const std::string& cCommand, int nShow) {
  StartedProcess started;
  std::string line = cCommand;  // CreateProcessA may write into its command line
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(nShow);
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE,
                      CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup,
                      &info)) {
    return started;
  }
  // CreateProcessA returns two open handles; the thread's is not kept, so it is closed here.
  CloseHandle(info.hThread);
  started.process_ = info.hProcess;
  started.id_ = info.dwProcessId;
  return started;
}

bool StartedProcess::Running() const {
  // A zero timeout polls without blocking; an object that holds no process answers false.
  return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool WAITRUNEX(const std::string& cCommand, int nShow) {
  // Returns once creation has succeeded or failed; the temporary then closes its handle.
  return StartedProcess::Start(cCommand, nShow).Started();
}

}  // namespace desktop
