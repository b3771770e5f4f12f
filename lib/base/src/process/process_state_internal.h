// What the start-up sets in the process state besides the public accessors.
#pragma once

#include <memory>

namespace kit {
class TCursor;
}

namespace base {

void SetHandCursor(std::shared_ptr<kit::TCursor> cursor);
// A new array of three unset menu modes.
void ResetMenuModes();

}  // namespace base
