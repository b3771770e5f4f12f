// What the users window's steps share: the area made current for the base's steps that work on
// the current one (and the previous one current again afterwards), and a field of the current
// record as text.
#pragma once

#include <string>
#include <string_view>

#include "xbase/work_area.h"

namespace users_ui {

class SelectedForAdministration {
 public:
  explicit SelectedForAdministration(xb::WorkArea& area) : previous_(xb::Areas().CurrentArea()) {
    xb::Areas().Select(area.number());
  }
  ~SelectedForAdministration() { xb::Areas().Select(previous_); }
  SelectedForAdministration(const SelectedForAdministration&) = delete;
  SelectedForAdministration& operator=(const SelectedForAdministration&) = delete;

 private:
  int previous_;
};

inline std::string AdministrationField(xb::WorkArea& area, std::string_view name) {
  const int pos = area.FieldPos(name);
  return pos ? std::string(area.FieldGet(pos).TextOr()) : std::string();
}

}  // namespace users_ui
