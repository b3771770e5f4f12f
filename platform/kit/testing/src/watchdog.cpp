#include "kit/testing/watchdog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "kit/message_loop.h"
#include "kit/testing/capture.h"
#include "kit/testing/find_windows.h"
#include "kit/testing/script.h"

namespace kit::testing {
namespace {

std::map<UINT_PTR, Watchdog*>& Armed() {
  static std::map<UINT_PTR, Watchdog*> armed;
  return armed;
}

// The thread's top-level windows as the failure message lists them: class, title, visible,
// enabled and owner, so that a dialog left hidden or disabled shows in the log.
std::string DescribeThreadWindows() {
  std::string text;
  for (HWND hWnd : ThreadWindows()) {
    char line[160];
    std::snprintf(line, sizeof line, "\n  window %p owner %p %s%s ", static_cast<void*>(hWnd),
                  static_cast<void*>(GetWindow(hWnd, GW_OWNER)),
                  IsWindowVisible(hWnd) ? "visible" : "hidden",
                  IsWindowEnabled(hWnd) ? "" : " disabled");
    text += line + WindowClass(hWnd) + " \"" + WindowText(hWnd) + "\"";
  }
  return text;
}

std::string CurrentTestName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info) return "no-test";
  return std::string(info->test_suite_name()) + "." + info->name();
}

}  // namespace

void EndThreadLoops() {
  EndMenu();
  for (HWND hWnd : ThreadWindows()) {
    if (IsDialogWindow(hWnd)) EndDialog(hWnd, 0);  // 0: what a cancelled common dialog answers
  }
  if (IsLoopRunning()) PostQuitMessage(0);
}

Watchdog::Watchdog(std::chrono::milliseconds limit, std::chrono::milliseconds grace)
    : limit_(limit) {
  timer_ = SetTimer(nullptr, 0, static_cast<UINT>(limit.count()), &Watchdog::OnTimer);
  if (timer_) Armed()[timer_] = this;
  const std::string test = CurrentTestName();
  hard_ = std::thread([this, limit, grace, test] {
    std::unique_lock lock(mutex_);
    if (disarmed_.wait_for(lock, limit + grace, [this] { return done_; })) return;
    const std::string why = "watchdog: " + test + " still runs " + std::to_string(grace.count()) +
                            " ms after its limit of " + std::to_string(limit.count()) +
                            " ms; ending the process\n";
    std::fputs(why.c_str(), stderr);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
  });
}

Watchdog::~Watchdog() {
  if (timer_) {
    KillTimer(nullptr, timer_);
    Armed().erase(timer_);
  }
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  disarmed_.notify_all();
  hard_.join();
}

void CALLBACK Watchdog::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  const auto it = Armed().find(id);
  KillTimer(nullptr, id);
  if (it == Armed().end()) return;
  Watchdog* dog = it->second;
  Armed().erase(it);
  dog->timer_ = 0;
  dog->Fire();
}

void Watchdog::Fire() {
  fired_ = true;
  ADD_FAILURE() << "watchdog: the step did not end within " << limit_.count() << " ms"
                << Script::DescribeRunning() << DescribeThreadWindows();
  const std::string test = CurrentTestName();
  int n = 0;
  for (HWND hWnd : ThreadWindows()) {
    if (IsWindowVisible(hWnd)) SaveFailureShot(hWnd, test + ".watchdog." + std::to_string(++n));
  }
  EndThreadLoops();
}

}  // namespace kit::testing
