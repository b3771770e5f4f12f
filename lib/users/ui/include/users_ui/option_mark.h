// The check mark of a menu option's item while its window is open: how the main menu knows the
// option's window exists (LCHKMENU refuses to open it again, LFREEMENU refuses exclusive options).
#pragma once

#include <string>
#include <string_view>

#include "kit/seam.h"

namespace users_ui {

// The production mark sets it on the main menu's item of the option (found as the rights find
// it); without a main menu, or for an option it does not hold, nothing is marked. Tests install
// their own.
class OptionMark {
 public:
  virtual ~OptionMark() = default;
  virtual void Mark(std::string_view option, bool on);
  static OptionMark& Production();
};

// The option's item checked for the life of the object.
class ScopedOptionMark {
 public:
  explicit ScopedOptionMark(std::string option);
  ~ScopedOptionMark();
  ScopedOptionMark(const ScopedOptionMark&) = delete;
  ScopedOptionMark& operator=(const ScopedOptionMark&) = delete;

 private:
  std::string option_;
};

}  // namespace users_ui
