// The report window the error handler shows after writing Error.log. The window lives with the
// controls; until a program installs it (at start-up) nothing is shown and the program just ends.
#pragma once

#include <string>
#include <vector>

#include "kit/seam.h"
#include "xbase/error.h"

namespace base {

class ErrorReportLink {
 public:
  virtual ~ErrorReportLink() = default;
  // Shows the report of the error, with the call lines of the log; returns when it is closed.
  virtual void Show(const xb::Error& error, const std::vector<std::string>& call_lines) {
    (void)error, (void)call_lines;
  }
  // True once a program has installed a window (the start-up check reads it).
  virtual bool Installed() const { return false; }
  static ErrorReportLink& Production();
};

}  // namespace base
