// TTimer: a window timer with an action. The timer belongs to an owner window, whose WM_TIMER
// runs the action (TWindow::Timer hands the id to the kit). Activate starts it, DeActivate stops
// it; End stops it for good. A timer is stopped when the object goes. The action may end its own
// timer and let the last holder of the object go (the object lives until the action returns).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "window/twindow.h"

namespace stock {

class TTimer : public std::enable_shared_from_this<TTimer> {
 public:
  // A timer of nInterval milliseconds on the owner's window, not yet running.
  static std::shared_ptr<TTimer> New(UINT nInterval, std::function<void()> bAction,
                                     window::TWindow* oWnd);
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  // Starts (or restarts) the timer; false when Windows refuses it or the owner has no window.
  bool Activate();
  void DeActivate();
  void End() { DeActivate(); }
  // A new interval, applied at once when the timer runs.
  void SetInterval(UINT nNewInterval);
  bool lActive() const { return nId_ != 0; }
  UINT_PTR nId() const { return nId_; }

  UINT nInterval = 0;
  std::function<void()> bAction;
  window::TWindow* oWnd = nullptr;  // the owner (not owned)

 private:
  TTimer() = default;
  UINT_PTR nId_ = 0;
  HWND hOwner_ = nullptr;
};

}  // namespace stock
