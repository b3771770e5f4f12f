// Copies and fills of the few bytes of a field, a record or an index key, made with moves the
// compiler puts inline. Under the Windows C runtime as wine provides it a call to memcpy, memmove
// or memset costs more than the copy of a 10- to 100-byte field, record or key itself, and the
// tables and index pages make several such copies for every record or key they read or write.
#pragma once

#include <cstddef>
#include <cstring>

namespace xb {

// Copies `n` bytes between buffers that do not overlap.
[[gnu::always_inline]] inline void CopyBytes(void* to, const void* from, size_t n) {
  auto* d = static_cast<unsigned char*>(to);
  const auto* s = static_cast<const unsigned char*>(from);
  if (n > 512) {
    std::memcpy(d, s, n);  // the library's copy wins over long runs
  } else if (n >= 16) {
    // Blocks of 16, the last one ending at the end (it may overlap the one before).
    const size_t last = n - 16;
    for (size_t i = 0; i < last; i += 16) std::memcpy(d + i, s + i, 16);
    std::memcpy(d + last, s + last, 16);
  } else if (n >= 8) {
    std::memcpy(d, s, 8);
    std::memcpy(d + n - 8, s + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(d, s, 4);
    std::memcpy(d + n - 4, s + n - 4, 4);
  } else if (n > 0) {
    d[0] = s[0];
    d[n / 2] = s[n / 2];
    d[n - 1] = s[n - 1];
  }
}

// Sets `n` bytes to `byte`.
[[gnu::always_inline]] inline void FillBytes(void* to, unsigned char byte, size_t n) {
  auto* d = static_cast<unsigned char*>(to);
  if (n > 512) {
    std::memset(d, byte, n);
    return;
  }
  unsigned char block[16];
  for (unsigned char& b : block) b = byte;
  if (n >= 16) {
    const size_t last = n - 16;
    for (size_t i = 0; i < last; i += 16) std::memcpy(d + i, block, 16);
    std::memcpy(d + last, block, 16);
  } else if (n >= 8) {
    std::memcpy(d, block, 8);
    std::memcpy(d + n - 8, block, 8);
  } else if (n >= 4) {
    std::memcpy(d, block, 4);
    std::memcpy(d + n - 4, block, 4);
  } else if (n > 0) {
    d[0] = byte;
    d[n / 2] = byte;
    d[n - 1] = byte;
  }
}

}  // namespace xb
