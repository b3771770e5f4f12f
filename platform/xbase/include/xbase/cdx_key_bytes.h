// Copies and fills of a key's bytes written inline: keys are a few to a few hundred bytes long, and
// a library call for each (with its run-time dispatch on the length) costs more than the copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace xb {

namespace cdx_key_bytes {

// Copies n bytes, sizeof(Word) <= n <= 2 * sizeof(Word), as two words that may overlap.
template <typename Word>
inline void CopyEnds(char* to, const char* from, size_t n) {
  Word head, tail;
  std::memcpy(&head, from, sizeof(Word));
  std::memcpy(&tail, from + n - sizeof(Word), sizeof(Word));
  std::memcpy(to, &head, sizeof(Word));
  std::memcpy(to + n - sizeof(Word), &tail, sizeof(Word));
}

// Sixteen bytes, as two words (each a fixed-size copy the compiler writes inline).
inline void Copy16(char* to, const char* from) {
  uint64_t a, b;
  std::memcpy(&a, from, 8);
  std::memcpy(&b, from + 8, 8);
  std::memcpy(to, &a, 8);
  std::memcpy(to + 8, &b, 8);
}

}  // namespace cdx_key_bytes

// Copies `n` bytes between places that do not overlap, without a library call: sixteen bytes at
// a time, the last sixteen overlapping the ones before.
inline void CdxCopyKeyBytes(char* to, const char* from, size_t n) {
  using namespace cdx_key_bytes;
  if (n > 16) {
    for (size_t i = 0; i + 16 < n; i += 16) Copy16(to + i, from + i);
    Copy16(to + n - 16, from + n - 16);
  } else if (n >= 8) {
    CopyEnds<uint64_t>(to, from, n);
  } else if (n >= 4) {
    CopyEnds<uint32_t>(to, from, n);
  } else if (n > 0) {
    const char first = from[0], middle = from[n / 2], last = from[n - 1];
    to[0] = first;
    to[n / 2] = middle;
    to[n - 1] = last;
  }
}

// Sets `n` bytes to `fill`, the same way.
inline void CdxFillKeyBytes(char* to, char fill, size_t n) {
  const uint64_t word = uint64_t{0x0101010101010101} * static_cast<unsigned char>(fill);
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8) std::memcpy(to + i, &word, 8);
    std::memcpy(to + n - 8, &word, 8);
  } else if (n >= 4) {
    std::memcpy(to, &word, 4);
    std::memcpy(to + n - 4, &word, 4);
  } else if (n > 0) {
    to[0] = to[n / 2] = to[n - 1] = fill;
  }
}

}  // namespace xb
