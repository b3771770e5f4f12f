// The get/set pattern of the state accessors: stores the value when one is given and answers
// the slot (the NEW value).
#pragma once

#include <optional>
#include <utility>

namespace base {

template <class T>
T GetSet(T& slot, std::optional<T> value) {
  if (value) slot = std::move(*value);
  return slot;
}

}  // namespace base
