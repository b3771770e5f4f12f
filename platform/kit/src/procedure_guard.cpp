#include "kit/procedure_guard.h"

#include <utility>

namespace kit {
namespace {

ProcedureErrorHandler& Handler() {
  static ProcedureErrorHandler handler;
  return handler;
}

std::exception_ptr& Pending() {
  static std::exception_ptr pending;
  return pending;
}

}  // namespace

ProcedureErrorHandler SetProcedureErrorHandler(ProcedureErrorHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

bool HandProcedureError(std::exception_ptr error) noexcept {
  if (Handler()) {
    try {
      const ProcedureErrorHandler handler = Handler();  // the route may replace itself
      handler(error);
      return false;
    } catch (...) {
      error = std::current_exception();
    }
  }
  // The first error is the one to report; a later one is usually its consequence.
  if (!Pending()) Pending() = error;
  return true;
}

void RethrowPendingError() {
  if (!Pending()) return;
  std::rethrow_exception(std::exchange(Pending(), nullptr));
}

bool HasPendingError() { return static_cast<bool>(Pending()); }

}  // namespace kit
