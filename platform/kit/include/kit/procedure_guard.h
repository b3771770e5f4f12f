// No exception ever leaves a window or dialog procedure: Windows' own frames lie between the
// procedure and the code that sent the message, and they cannot be unwound. A procedure runs its
// handlers inside GuardProcedure, which catches whatever they throw and hands it to the installed
// route (the application's error handler); without a route, or when the route throws in turn, the
// error is kept and thrown again by RethrowPendingError once control is back in the kit's own
// frames (after a modal dialog, after a dispatched message).
#pragma once

#include <exception>
#include <functional>

namespace kit {

using ProcedureErrorHandler = std::function<void(std::exception_ptr error)>;

// Installs the route (an empty one: errors are only kept) and answers the one it replaces.
ProcedureErrorHandler SetProcedureErrorHandler(ProcedureErrorHandler handler);

// Hands an error caught in a procedure to the route; never throws. Answers true when the error
// is still pending (no route, or the route threw), false when the route took it.
bool HandProcedureError(std::exception_ptr error) noexcept;

// Throws the kept error, if any, and forgets it.
void RethrowPendingError();
// Whether an error is kept.
bool HasPendingError();

// Runs body; whatever it throws is handed on (HandProcedureError) and `fallback` is answered, or
// `on_pending` runs first when the error stays pending (for instance to end a modal dialog).
template <typename Result, typename Body>
Result GuardProcedure(Result fallback, Body&& body,
                      const std::function<void()>& on_pending = {}) noexcept {
  try {
    return body();
  } catch (...) {
    if (HandProcedureError(std::current_exception()) && on_pending) {
      try {
        on_pending();
      } catch (...) {
      }
    }
    return fallback;
  }
}

}  // namespace kit
