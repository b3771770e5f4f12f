// Collations over code page 1252: the weight of each byte for comparison and index-key order, the
// upper/lower case mapping and which bytes are letters.
//
// "ESWIN" (Collation::Eswin), as other engines have it: one weight per byte. Bytes 0x00-0x40 in
// code-page order (blank, digits, punctuation), then the upper-case letters
// "AÁÀÄBCÇDEÉÈËFGHIÍÌÏJKLMNÑOÓÒÖPQRSTUÚÙÜVWXYZ", then "[\]^_`", the lower-case letters likewise,
// 0x7B-0xBF in code-page order, and last the other bytes from 0xC0 in code-page order (Â Ã Å Æ
// Ê Î Ð Ô Õ × Ø Û Ý Þ ß â ã ...). Its letters are the ASCII letters and the 17 accented pairs of
// that list (à/À ... ü/Ü); every other byte (Â, Š, Œ, Ÿ, ß ...) is no letter and is its own upper
// and lower case. Comparison is case-sensitive, and two texts compare equal only when their
// bytes are equal: "AB" < "ÁA" < "B".
//
// "EN" (Collation::Bytes) is byte order with ASCII-only case mapping and ASCII letters.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "xbase/settings.h"

namespace xb {

// The first place before `n` where the two texts differ (n when none), found eight bytes at a
// time.
inline size_t FirstDifference(const char* a, const char* b, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x = 0;
    uint64_t y = 0;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) {
      if constexpr (std::endian::native == std::endian::little) {
        return i + static_cast<size_t>(std::countr_zero(x ^ y)) / 8;
      }
      break;
    }
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

class CollationTable {
 public:
  // The tables of a collation, and of the one the settings select (SET COLLATION).
  static const CollationTable& Of(Collation collation);
  static const CollationTable& Current();

  uint8_t Weight(char c) const { return weight_[Byte(c)]; }
  char ToUpper(char c) const { return static_cast<char>(upper_[Byte(c)]); }
  char ToLower(char c) const { return static_cast<char>(lower_[Byte(c)]); }
  bool IsLetter(char c) const { return (flags_[Byte(c)] & kLetter) != 0; }
  bool IsUpper(char c) const { return (flags_[Byte(c)] & kUpper) != 0; }
  bool IsLower(char c) const { return (flags_[Byte(c)] & kLower) != 0; }

  // Byte by byte by weight; a text that is the beginning of the other is less. Negative, 0 or
  // positive. Allocation-free. Equal bytes weigh the same: only the first byte that differs is
  // weighed.
  int Compare(std::string_view left, std::string_view right) const {
    const size_t n = left.size() < right.size() ? left.size() : right.size();
    const size_t i = FirstDifference(left.data(), right.data(), n);
    if (i < n) return int{Weight(left[i])} - int{Weight(right[i])};
    if (left.size() == right.size()) return 0;
    return left.size() < right.size() ? -1 : 1;
  }
  // As Compare after trailing blanks of both texts are dropped (SET EXACT ON, padded keys).
  int CompareTrimmed(std::string_view left, std::string_view right) const;
  // Over the length of `right` only (SET EXACT OFF): "" on the right equals every text, "abc"
  // equals "ab", and "ab" is less than "abc".
  int ComparePrefix(std::string_view left, std::string_view right) const;

  void UpperInPlace(std::string& text) const;
  void LowerInPlace(std::string& text) const;
  std::string Upper(std::string_view text) const;
  std::string Lower(std::string_view text) const;

  // Byte tables, built at compile time (see collation.cpp).
  using ByteTable = std::array<uint8_t, 256>;
  static constexpr uint8_t kLetter = 1;
  static constexpr uint8_t kUpper = 2;
  static constexpr uint8_t kLower = 4;
  constexpr CollationTable(const ByteTable& weight, const ByteTable& upper, const ByteTable& lower,
                           const ByteTable& flags)
      : weight_(weight), upper_(upper), lower_(lower), flags_(flags) {}

 private:
  static constexpr size_t Byte(char c) { return static_cast<unsigned char>(c); }

  ByteTable weight_;  // a permutation of 0..255
  ByteTable upper_;
  ByteTable lower_;
  ByteTable flags_;  // kLetter | kUpper | kLower
};

// UPPER and LOWER under the selected collation.
std::string Upper(std::string_view text);
std::string Lower(std::string_view text);

// ASCII-only case folding and classes, for names that are ASCII by rule (fields, variables,
// functions, aliases) and for the digits of stored numbers and dates.
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool EqualIgnoringAsciiCase(std::string_view left, std::string_view right);
// A copy with the ASCII letters upper-cased (names of fields, aliases, functions, variables).
std::string AsciiUpperText(std::string_view text);

}  // namespace xb
