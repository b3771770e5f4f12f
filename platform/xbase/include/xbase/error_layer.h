// ErrorLayer: for its lifetime, an error handler installed over the one that was there; the one
// below is put back when the layer ends, however its scope is left. A handler that takes only some
// errors hands the others on with Below. Layers nest: each puts back the one it found.
#pragma once

#include <utility>

#include "xbase/error.h"

namespace xb {

class ErrorLayer {
 public:
  // An empty handler sets the installed one aside: errors then propagate as exceptions.
  explicit ErrorLayer(ErrorHandler handler) : below_(SetErrorHandler(std::move(handler))) {}
  ~ErrorLayer() { SetErrorHandler(std::move(below_)); }
  ErrorLayer(const ErrorLayer&) = delete;
  ErrorLayer& operator=(const ErrorLayer&) = delete;

  // The answer of the handler below to the error; propagate when there was none.
  ErrorAnswer Below(Error& error) const {
    return below_ ? below_(error) : ErrorAnswer::Propagate();
  }

 private:
  ErrorHandler below_;
};

}  // namespace xb
