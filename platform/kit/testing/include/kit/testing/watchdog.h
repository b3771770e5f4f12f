// kit::testing::Watchdog: bounds a test step that runs a message loop, so that a test fails
// instead of hanging. Two tiers:
//   - after `limit`, on the GUI thread (a thread timer, so inside any loop that dispatches
//     messages: dialogs, boxes, WINRUN): the test fails with what the running scripts wait for,
//     the thread's windows are saved as BMP files, and every loop is ended (menus closed, dialogs
//     ended with 0, WINRUN sent WM_QUIT);
//   - after `limit` + `grace`, from its own thread (for a loop that dispatches nothing): the
//     process prints why and ends with exit code 3.
// Destroying the watchdog disarms both. One at a time per thread.
#pragma once

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kit::testing {

class Watchdog {
 public:
  explicit Watchdog(std::chrono::milliseconds limit,
                    std::chrono::milliseconds grace = std::chrono::seconds(20));
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // True once the GUI tier has fired.
  bool Fired() const { return fired_; }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
  void Fire();

  std::chrono::milliseconds limit_;
  UINT_PTR timer_ = 0;
  bool fired_ = false;
  std::mutex mutex_;
  std::condition_variable disarmed_;
  bool done_ = false;
  std::thread hard_;
};

// Ends every loop of this thread as the watchdog does: closes menus, ends the dialogs and
// message boxes, and posts WM_QUIT when a WINRUN loop runs.
void EndThreadLoops();

}  // namespace kit::testing
