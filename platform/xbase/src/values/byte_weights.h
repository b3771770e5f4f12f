// Byte tables applied to a run of key bytes in place, eight bytes at a time where they can be:
// the weights a key sorts by and their way back. A table that leaves every byte below some bound
// as it is (digits and blanks under "ESWIN") passes over whole words of such bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace xb {

// A byte below `same_below` (at most 0x80) stays under 0x80 when lifted by this much; any other
// reaches it.
constexpr uint64_t ByteWeightsLift(unsigned same_below) {
  return uint64_t{0x0101010101010101} * (0x80u - same_below);
}

// Whether the eight bytes of `word` are all below the bound `lift` was made for.
constexpr bool ByteWeightsWordBelow(uint64_t word, uint64_t lift) {
  return ((word | (word + lift)) & uint64_t{0x8080808080808080}) == 0;
}

// The first byte value at or after which `table` changes some byte (at most 0x80).
inline unsigned ByteTableSameBelow(const uint8_t* table) {
  unsigned b = 0;
  while (b < 0x80 && table[b] == b) ++b;
  return b;
}

// Whether the `n` bytes at `p` are all below `same_below`, eight at a time.
inline bool AllBytesBelow(const uint8_t* p, size_t n, unsigned same_below) {
  const uint64_t lift = ByteWeightsLift(same_below);
  uint64_t word = 0;
  if (n < 8) {
    for (size_t i = 0; i < n; ++i) {
      if (p[i] >= same_below) return false;
    }
    return true;
  }
  for (size_t i = 0; i + 8 <= n; i += 8) {
    std::memcpy(&word, p + i, 8);
    if (!ByteWeightsWordBelow(word, lift)) return false;
  }
  std::memcpy(&word, p + n - 8, 8);  // the last eight, over bytes seen already
  return ByteWeightsWordBelow(word, lift);
}

// Writes table[byte] to `to` for each of the `n` bytes at `from` (`to` itself, or bytes apart
// from it), passing over the words (eight bytes) of bytes below `same_below` (at most 0x80),
// which the table must leave as they are. With kTell, answers the bits the table changed in any
// byte (else 0).
template <bool kTell>
inline uint8_t MapBytes(const uint8_t* from, uint8_t* to, size_t n, const uint8_t* table,
                        unsigned same_below) {
  const uint64_t lift = ByteWeightsLift(same_below);
  uint8_t changed = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, from + i, 8);
    if (!ByteWeightsWordBelow(word, lift)) {
      uint8_t mapped[8];
      for (size_t j = 0; j < 8; ++j) mapped[j] = table[from[i + j]];
      uint64_t now = 0;
      std::memcpy(&now, mapped, 8);
      if constexpr (kTell) {
        const uint64_t differ = now ^ word;
        changed |= static_cast<uint8_t>(differ | differ >> 8 | differ >> 16 | differ >> 24 |
                                        differ >> 32 | differ >> 40 | differ >> 48 | differ >> 56);
      }
      word = now;
    }
    std::memcpy(to + i, &word, 8);
  }
  if (i < n && n >= 8 && from != to) {
    // The last eight, over bytes mapped already (mapped again from `from`, alike).
    i = n - 8;
    uint64_t word = 0;
    std::memcpy(&word, from + i, 8);
    if (ByteWeightsWordBelow(word, lift)) {
      std::memcpy(to + i, &word, 8);
      return changed;
    }
  }
  for (; i < n; ++i) {
    const uint8_t b = from[i] < same_below ? from[i] : table[from[i]];
    if constexpr (kTell) changed |= static_cast<uint8_t>(b ^ from[i]);
    to[i] = b;
  }
  return changed;
}

// MapBytes over the bytes at `p` in place, at once when they are all below `same_below`.
inline uint8_t MapBytesInPlace(uint8_t* p, size_t n, const uint8_t* table, unsigned same_below) {
  if (AllBytesBelow(p, n, same_below)) return 0;
  return MapBytes<true>(p, p, n, table, same_below);
}

}  // namespace xb
