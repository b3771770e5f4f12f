// Errors raised while an outside text runs (a desktop action, a panel expression) come back as
// exceptions (xb::ErrorException) instead of ending the program through the error handler.
#pragma once

#include "xbase/error.h"

namespace desktop {

class PropagatingErrors {
 public:
  PropagatingErrors()
      : previous_(xb::SetErrorHandler([](xb::Error&) { return xb::ErrorAnswer::Propagate(); })) {}
  ~PropagatingErrors() { xb::SetErrorHandler(previous_); }
  PropagatingErrors(const PropagatingErrors&) = delete;
  PropagatingErrors& operator=(const PropagatingErrors&) = delete;

 private:
  xb::ErrorHandler previous_;
};

}  // namespace desktop
