// The messages of the users tables' steps that the table layer does not show itself.
#pragma once

#include <string>

#include "base/error_policy.h"
#include "kit/message_boxes.h"

namespace users {

// A table that could not be created (the open-error code, when the table layer left one, is
// named and reset).
inline void SayNotCreated(const std::string& file) {
  std::string text = "No se ha podido crear la tabla " + file + ".";
  if (const int code = base::NERRORCODE(); code != 0) {
    text += " (error " + std::to_string(code) + ")";
    base::NERRORCODE(0);
  }
  kit::ShowBox(kit::BoxKind::Stop, text, "Atención");
}

}  // namespace users
