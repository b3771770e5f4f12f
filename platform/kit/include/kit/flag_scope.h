// kit::FlagScope: a flag set for the life of a scope and cleared when the scope ends, however it
// ends (a re-entry guard around an action that may fail or end its own window).
#pragma once

namespace kit {

class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace kit
