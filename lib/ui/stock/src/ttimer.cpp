#include "stock/ttimer.h"

#include "kit/timers.h"

namespace stock {

std::shared_ptr<TTimer> TTimer::New(UINT nInterval, std::function<void()> bAction,
                                    window::TWindow* oWnd) {
  std::shared_ptr<TTimer> o(new TTimer());
  o->nInterval = nInterval;
  o->bAction = std::move(bAction);
  o->oWnd = oWnd;
  return o;
}

TTimer::~TTimer() { DeActivate(); }

bool TTimer::Activate() {
  DeActivate();
  if (!oWnd || !oWnd->hWnd) return false;
  hOwner_ = oWnd->hWnd;
  // The action is looked up on every tick, so that a changed bAction takes effect. The tick
  // holds the object and a copy of the action while it runs: the action may end the timer.
  nId_ = kit::StartTimer(hOwner_, nInterval, [weak = weak_from_this()] {
    const std::shared_ptr<TTimer> self = weak.lock();
    if (!self || !self->bAction) return;
    const std::function<void()> action = self->bAction;
    action();
  });
  return nId_ != 0;
}

void TTimer::DeActivate() {
  if (nId_) kit::StopTimer(hOwner_, nId_);
  nId_ = 0;
  hOwner_ = nullptr;
}

void TTimer::SetInterval(UINT nNewInterval) {
  nInterval = nNewInterval;
  if (nId_) Activate();
}

}  // namespace stock
