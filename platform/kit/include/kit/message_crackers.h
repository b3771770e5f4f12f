// Message crackers: the values Windows packs into a message's wParam and lParam, read in one way
// everywhere. A word is one of the two 16-bit halves of the parameter's low 32 bits (on 64-bit
// Windows the upper half of a parameter is never part of them): unsigned for ids, notification
// codes, sizes and scroll positions; signed for coordinates (a point left of or above a window
// is negative).
#pragma once

#include <cstdint>

namespace kit {

// The low and high words, 0 to 65535.
constexpr int LoWord(uintptr_t value) { return static_cast<int>(value & 0xFFFF); }
constexpr int HiWord(uintptr_t value) { return static_cast<int>((value >> 16) & 0xFFFF); }

// The same words signed, -32768 to 32767.
constexpr int SignedLoWord(uintptr_t value) { return static_cast<int16_t>(value & 0xFFFF); }
constexpr int SignedHiWord(uintptr_t value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }

// The row (y, high word) and column (x, low word) of the point of a mouse or move message.
constexpr int PointRow(intptr_t lParam) { return SignedHiWord(static_cast<uintptr_t>(lParam)); }
constexpr int PointCol(intptr_t lParam) { return SignedLoWord(static_cast<uintptr_t>(lParam)); }

}  // namespace kit
