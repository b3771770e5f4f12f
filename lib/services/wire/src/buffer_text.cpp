/*
 * Copies a fixed buffer into a string, never reading past its size; a null pointer gives empty
 * text.
 */
#include "services/buffer_text.h"

#include <cstring>

namespace services {

std::string TextOfBuffer(const char* buffer, size_t size) {
  if (!buffer) return {};
  const void* zero = std::memchr(buffer, '\0', size);
  const size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - buffer) : size;
  return std::string(buffer, length);
}

}  // namespace services
