// Errors raised while an outside text runs (a desktop action, a panel expression) come back as
// exceptions (xb::ErrorException) instead of ending the program through the error handler.
#pragma once

#include "xbase/error_layer.h"

namespace desktop {

class PropagatingErrors : public xb::ErrorLayer {
 public:
  PropagatingErrors() : ErrorLayer([](xb::Error&) { return xb::ErrorAnswer::Propagate(); }) {}
};

}  // namespace desktop
