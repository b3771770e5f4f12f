// Timer glue: a window timer (SetTimer on an owner window) with its action. Windows sends
// WM_TIMER with the id to the owner; the owner's object hands the id back to RunTimer, which runs
// the action of that owner's timer.
#pragma once

#include <windows.h>

#include <functional>

namespace kit {

// Starts a timer of `interval` milliseconds on the owner window; answers its id (unique in the
// process), 0 when Windows refuses it.
UINT_PTR StartTimer(HWND owner, UINT interval, std::function<void()> action);
// Stops the timer and forgets its action; true when it existed.
bool StopTimer(HWND owner, UINT_PTR id);
// Stops every timer of the owner (its window is going).
void StopTimers(HWND owner);
// Runs the action of the owner's timer `id`; false when there is none (not one of the kit's).
bool RunTimer(HWND owner, UINT_PTR id);

}  // namespace kit
