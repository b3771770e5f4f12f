// RecordingLauncher: records every process start and shell request and answers as told,
// starting nothing.
#pragma once

#include <string>
#include <vector>

#include "kit/processes.h"

namespace kit::testing {

class RecordingLauncher final : public ProcessLauncher {
 public:
  struct Run {
    std::string command;
    int show;
    bool waited;
  };
  struct ShellCall {
    std::string operation;
    std::string file;
    std::string parameters;
    std::string directory;
    int show;
  };

  int exitCode = 0;           // what RunAndWait answers
  bool starts = true;         // what Start answers
  intptr_t shellResult = 42;  // what ShellExecuteFile answers (above 32: success)

  int RunAndWait(const std::string& cCommand, int nShow) override {
    runs_.push_back({cCommand, nShow, true});
    return exitCode;
  }
  bool Start(const std::string& cCommand, int nShow, uint32_t) override {
    runs_.push_back({cCommand, nShow, false});
    return starts;
  }
  // Recorded like Start; no process is handed back.
  StartedProcess Launch(const std::string& cCommand, int nShow, uint32_t) override {
    runs_.push_back({cCommand, nShow, false});
    return {};
  }
  intptr_t ShellExecuteFile(HWND, const std::string& cOperation, const std::string& cFile,
                            const std::string& cParameters, const std::string& cDirectory,
                            int nShow) override {
    shell_.push_back({cOperation, cFile, cParameters, cDirectory, nShow});
    return shellResult;
  }
  const std::vector<Run>& runs() const { return runs_; }
  const std::vector<ShellCall>& shell() const { return shell_; }

 private:
  std::vector<Run> runs_;
  std::vector<ShellCall> shell_;
};

}  // namespace kit::testing
