// The text an outside component left in a buffer of ours: up to its first zero byte, or the whole
// buffer when it holds none.
#pragma once

#include <cstddef>
#include <string>

namespace services {

std::string TextOfBuffer(const char* buffer, size_t size);

template <size_t N>
std::string TextOfBuffer(const char (&buffer)[N]) {
  return TextOfBuffer(buffer, N);
}

}  // namespace services
