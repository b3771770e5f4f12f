#include "kit/timers.h"

#include <map>
#include <utility>

namespace kit {
namespace {

using TimerKey = std::pair<HWND, UINT_PTR>;

std::map<TimerKey, std::function<void()>>& Actions() {
  static std::map<TimerKey, std::function<void()>> actions;
  return actions;
}

// Ids start high so that they stay clear of the small ids programs pick by hand.
UINT_PTR NextId() {
  static UINT_PTR next = 0x7000;
  return ++next;
}

}  // namespace

UINT_PTR StartTimer(HWND owner, UINT interval, std::function<void()> action) {
  const UINT_PTR id = NextId();
  if (!SetTimer(owner, id, interval, nullptr)) return 0;
  Actions()[{owner, id}] = std::move(action);
  return id;
}

bool StopTimer(HWND owner, UINT_PTR id) {
  KillTimer(owner, id);
  return Actions().erase({owner, id}) != 0;
}

void StopTimers(HWND owner) {
  auto& actions = Actions();
  for (auto it = actions.lower_bound({owner, 0});
       it != actions.end() && it->first.first == owner;) {
    KillTimer(owner, it->first.second);
    it = actions.erase(it);
  }
}

bool RunTimer(HWND owner, UINT_PTR id) {
  const auto it = Actions().find({owner, id});
  if (it == Actions().end()) return false;
  // A copy: the action may stop its own timer.
  const std::function<void()> action = it->second;
  if (action) action();
  return true;
}

}  // namespace kit
