// The kit's errors: 1 a control missing from its dialog resource, 2 a duplicate control id,
// 3 a dialog that cannot be created, 6 a window that cannot be created. They go to the installed
// handler (the application's error handler); without one they are thrown as kit::KitError.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace kit {

class KitError : public std::runtime_error {
 public:
  KitError(int code, const std::string& description)
      : std::runtime_error(description), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

using KitErrorHandler = std::function<void(int code, const std::string& description)>;

// Installs the handler (an empty one: back to throwing) and answers the one it replaces.
KitErrorHandler SetKitErrorHandler(KitErrorHandler handler);
// Hands the error to the handler; throws KitError when none is installed.
void RaiseKitError(int code, const std::string& description);

}  // namespace kit
