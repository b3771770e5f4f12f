// Two-process tests: the test executable starts itself a second time to run only one DISABLED_
// test, the holder, which finds its scratch folder in an environment variable. The two talk
// through marker files in that folder: the holder writes "ready" once it holds what it should,
// and waits for "release" before it ends.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#ifdef _WIN32
#include <process.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
extern char** environ;
#endif

#include "xbase/file_path.h"
#include "xbase/file_services.h"

namespace xb::process_test {

inline constexpr auto kPatience = std::chrono::seconds(60);

// Waits (at most kPatience) until the file exists; false when it never came.
inline bool WaitForFile(const std::string& marker) {
  const auto end = std::chrono::steady_clock::now() + kPatience;
  while (!FileExists(marker)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The folder the holder was given (its test fails when there is none).
inline std::string HolderFolder(const char* variable) {
  const char* folder = std::getenv(variable);
  EXPECT_NE(folder, nullptr) << variable;
  return folder ? folder : "";
}

// The holder's side: announces that it holds everything, waits for the word, and ends the
// process at once, closing nothing (not even what static objects hold), so that the OS must
// release it all. Exit code 0 when its test had no failure.
[[noreturn]] inline void HoldUntilReleased(const std::string& folder) {
  EXPECT_TRUE(WriteWholeFile(PathJoin(folder, "ready"), ""));
  EXPECT_TRUE(WaitForFile(PathJoin(folder, "release")));
  std::fflush(nullptr);
  std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

// Starts this test program again, running only `test` (a DISABLED_ test), with `folder` in the
// environment variable `variable`.
class HolderProcess {
 public:
  HolderProcess(const char* variable, const std::string& folder, std::string_view test) {
    std::string filter = "--gtest_filter=" + std::string(test);
    std::string also = "--gtest_also_run_disabled_tests";
#ifdef _WIN32
    _putenv_s(variable, folder.c_str());
    const std::string program = _pgmptr;
    const char* argv[] = {program.c_str(), filter.c_str(), also.c_str(), nullptr};
    process_ = _spawnv(_P_NOWAIT, program.c_str(), argv);
    started_ = process_ != -1;
#else
    setenv(variable, folder.c_str(), 1);
    char program[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0) return;
    char* argv[] = {program, filter.data(), also.data(), nullptr};
    started_ = posix_spawn(&process_, program, nullptr, nullptr, argv, environ) == 0;
#endif
  }
  ~HolderProcess() {
    if (started_ && !waited_) (void)Wait();
  }
  HolderProcess(const HolderProcess&) = delete;
  HolderProcess& operator=(const HolderProcess&) = delete;

  bool started() const { return started_; }

  // The holder's exit code (0 when its test passed).
  int Wait() {
    waited_ = true;
#ifdef _WIN32
    int status = -1;
    if (_cwait(&status, process_, 0) == -1) return -1;
    return status;
#else
    int status = 0;
    if (waitpid(process_, &status, 0) != process_) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  }

 private:
#ifdef _WIN32
  intptr_t process_ = -1;
#else
  pid_t process_ = -1;
#endif
  bool started_ = false;
  bool waited_ = false;
};

// Writes the release marker when it goes out of scope, so that a failed assertion in the first
// process never leaves the holder waiting (and the first process waiting for it).
class ReleaseOnExit {
 public:
  explicit ReleaseOnExit(std::string folder) : marker_(PathJoin(folder, "release")) {}
  ~ReleaseOnExit() { Release(); }
  ReleaseOnExit(const ReleaseOnExit&) = delete;
  ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

  bool Release() { return static_cast<bool>(WriteWholeFile(marker_, "")); }

 private:
  std::string marker_;
};

}  // namespace xb::process_test
