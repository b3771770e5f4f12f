// A program started and not waited for, with its process kept so that its end can be seen and
// its windows told from another process's.
#pragma once

#include <windows.h>

#include <string>

namespace desktop {

class StartedProcess {
 public:
  StartedProcess() = default;
  ~StartedProcess();
  StartedProcess(const StartedProcess&) = delete;
  StartedProcess& operator=(const StartedProcess&) = delete;
  StartedProcess(StartedProcess&& other) noexcept;
  StartedProcess& operator=(StartedProcess&& other) noexcept;

  // CreateProcessA with a new console at normal priority and the show mode; an empty object when
  // the program could not be started.
  static StartedProcess Start(const std::string& cCommand, int nShow);

  bool Started() const { return process_ != nullptr; }
  bool Running() const;
  DWORD Id() const { return id_; }

 private:
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// WAITRUNEX: starts the command line and answers whether it started; it does not wait.
bool WAITRUNEX(const std::string& cCommand, int nShow = SW_SHOWNA);

}  // namespace desktop
