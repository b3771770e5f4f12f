/*
 * Passes kit errors to the one installed handler, or throws KitError when there is none; after a
 * handler returns, RaiseKitError returns to its caller too.
 */
#include "kit/kit_error.h"

#include <utility>

namespace kit {
namespace {

KitErrorHandler& Handler() {
  static KitErrorHandler handler;
  return handler;
}

}  // namespace

KitErrorHandler SetKitErrorHandler(KitErrorHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

void RaiseKitError(int code, const std::string& description) {
  if (Handler()) {
    Handler()(code, description);
    return;
  }
  throw KitError(code, description);
}

}  // namespace kit
