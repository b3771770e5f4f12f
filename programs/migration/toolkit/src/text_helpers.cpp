/*
 * Stateless text helpers: they add seconds to a clock time, take the word at a position and quote
 * a value with its control bytes escaped.
 */
#include "migration/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {

std::string CSUMASEGUNDOS(std::string_view time, double seconds) {
  const double start = xb::Val(xb::SubStr(time, 1, 2)) * 3600 +
                       xb::Val(xb::SubStr(time, 4, 2)) * 60 + xb::Val(xb::SubStr(time, 7, 2));
  // A sum below zero stays at 00:00:00, and hours don't wrap at midnight: "23:59:50" plus 20 gives
  // "24:00:10".
  const double total = std::max(0.0, std::floor(start + seconds));
  const auto hours = static_cast<int64_t>(total / 3600);
  const auto rest = static_cast<int64_t>(total) - hours * 3600;
  auto two = [](int64_t n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); };
  return two(hours) + ":" + two(rest / 60) + ":" + two(rest % 60);
}

std::string CCLAVE(std::string_view text, int position) {
  if (position < 1 || static_cast<size_t>(position) > text.size()) return "";
  const std::string_view from = text.substr(static_cast<size_t>(position) - 1);
  // With no space ahead, find returns npos and the rest is taken; a position on a space gives "".
  return std::string(from.substr(0, from.find(' ')));
}

std::string QuotedValue(std::string_view value) {
  std::string quoted = "\"";
  for (const char c : value) {
    // Unsigned, so that bytes from 0x80 up pass unchanged instead of comparing as negative where
    // char is signed.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      quoted += c;
      continue;
    }
    switch (c) {
      case '\0':
        quoted += "\\0";
        break;
      case '\t':
        quoted += "\\t";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      default: {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        quoted += "\\x";
        // High half first: 0x1B becomes \x1B.
        quoted += kDigits[byte >> 4];
        quoted += kDigits[byte & 0x0F];
      }
    }
  }
  return quoted + "\"";
}

}  // namespace migration
