// The text runtime functions (see text_functions.h).
#include "xbase/text_functions.h"

#include <algorithm>

#include "xbase/collation.h"
#include "xbase/error.h"

namespace xb {
namespace {

// Byte-based text primitives: trimming, padding, cutting, searching, replacing and character
// tests. The search helpers work with 0-based offsets and npos, and Position turns these into the
// 1-based positions, 0 for none, that At and RAt answer. Pad, Repeat, StrTran and Stuff work out a
// result's length and hand it to Overflow before appending the bytes that would exceed the limit;
// the error handler's substitute then becomes the whole result. The letter and case functions
// fetch the current CollationTable on each call, so their answers follow the table in force.
constexpr int kStringOverflowSubCode = 1234;

// Raises the string-overflow error when a result would be longer than kMaxTextLength; answers
// the handler's substitute as text in that case, std::nullopt when the length is fine.
std::optional<std::string> Overflow(int64_t length, std::string_view operation) {
  if (length <= kMaxTextLength) return std::nullopt;
  const Value substitute =
      RaiseBaseError(GenCode::StringOverflow, kStringOverflowSubCode, operation);
  // Copied into a string because TextOr's view may point into the local substitute. Callers return
  // it as it is, without measuring it again.
  return std::string(substitute.TextOr());
}

enum class PadSide { Right, Left, Centre };

// A text longer than the wanted length loses its right end whatever the side, so padding "12345"
// on the left to 3 gives "123".
std::string Pad(std::string_view text, int64_t length, char fill, PadSide side,
                std::string_view operation) {
  if (length <= 0) return {};
  if (auto overflow = Overflow(length, operation)) return *overflow;
  const size_t wanted = static_cast<size_t>(length);
  if (text.size() >= wanted) return std::string(text.substr(0, wanted));
  const size_t missing = wanted - text.size();
  size_t before = 0;
  if (side == PadSide::Left) before = missing;
  // Integer division leaves the odd fill byte on the right: "ab" centred in 5 misses 3 bytes, 1
  // goes before and 2 after.
  if (side == PadSide::Centre) before = missing / 2;
  std::string result;
  result.reserve(wanted);
  result.append(before, fill);
  // The length passed is what remains after the left fill. For PadSide::Left that equals the
  // text's size, so nothing is added on the right.
  AppendPadR(result, text, length - static_cast<int64_t>(before), fill);
  return result;
}

// Byte offset of the n-th (1-based) non-overlapping appearance from the left, npos when none.
size_t FindNth(std::string_view search, std::string_view text, int64_t occurrence) {
  // An occurrence below 1 would never equal found, and an empty search would match at the same
  // place each time; both count as not found.
  if (search.empty() || occurrence < 1) return std::string_view::npos;
  size_t from = 0;
  for (int64_t found = 1;; ++found) {
    const size_t pos = text.find(search, from);
    if (pos == std::string_view::npos || found == occurrence) return pos;
    // Continuing behind the whole match keeps matches from overlapping: the second "aa" in "aaaa"
    // is at offset 2, not 1.
    from = pos + search.size();
  }
}

std::string Repeat(std::string_view text, int64_t times, std::string_view operation) {
  if (times <= 0 || text.empty()) return {};
  const auto size = static_cast<int64_t>(text.size());
  // The cap is the smallest count that still exceeds the limit, so Overflow still sees the excess.
  // With a limit of 10 and a 3-byte text it would be 4, giving 12.
  times = std::min(times, kMaxTextLength / size + 1);  // keeps times * size from overflowing
  if (auto overflow = Overflow(times * size, operation)) return *overflow;
  std::string result;
  result.reserve(static_cast<size_t>(times * size));
  for (int64_t i = 0; i < times; ++i) result.append(text);
  return result;
}

int64_t Position(size_t offset) {
  return offset == std::string_view::npos ? 0 : static_cast<int64_t>(offset) + 1;
}

bool FirstByteIs(std::string_view text, bool (CollationTable::*test)(char) const) {
  return !text.empty() && (CollationTable::Current().*test)(text.front());
}

}  // namespace

// Only the space character is trimmed; tabs and line ends stay. The view points into the caller's
// bytes, which must outlive it.
std::string_view RTrimView(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view LTrimView(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string_view() : text.substr(begin);
}

// Both trims work on views, so the text is copied just once, at the end.
std::string AllTrim(std::string_view text) { return std::string(LTrimView(RTrimView(text))); }
std::string Trim(std::string_view text) { return std::string(RTrimView(text)); }
std::string RTrim(std::string_view text) { return std::string(RTrimView(text)); }
std::string LTrim(std::string_view text) { return std::string(LTrimView(text)); }

// Adds exactly the wanted number of bytes to out, cutting or filling the text on its right. A
// length above kMaxTextLength is lowered silently here; Pad raises the error before it gets this
// far.
void AppendPadR(std::string& out, std::string_view text, int64_t length, char fill) {
  if (length <= 0) return;
  const auto wanted = static_cast<size_t>(std::min(length, kMaxTextLength));
  const std::string_view kept = text.substr(0, wanted);
  out.append(kept);
  out.append(wanted - kept.size(), fill);
}

std::string PadR(std::string_view text, int64_t length, char fill) {
  return Pad(text, length, fill, PadSide::Right, "PADR");
}
std::string PadL(std::string_view text, int64_t length, char fill) {
  return Pad(text, length, fill, PadSide::Left, "PADL");
}
std::string PadC(std::string_view text, int64_t length, char fill) {
  return Pad(text, length, fill, PadSide::Centre, "PADC");
}

// A negative start counts from the end: -2 on "abcdef" gives offset 4 and so "ef". One that
// reaches before the beginning is held at offset 0, and a start of 0 acts like 1.
std::string SubStr(std::string_view text, int64_t start, std::optional<int64_t> count) {
  const auto size = static_cast<int64_t>(text.size());
  int64_t offset = 0;
  if (start > 0) offset = start - 1;
  if (start < 0) offset = std::max<int64_t>(size + start, 0);
  if (offset >= size) return {};
  int64_t taken = size - offset;
  if (count) taken = std::min(*count, taken);
  if (taken <= 0) return {};
  return std::string(text.substr(static_cast<size_t>(offset), static_cast<size_t>(taken)));
}

std::string Left(std::string_view text, int64_t count) {
  if (count <= 0) return {};
  return std::string(text.substr(
      0, static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(text.size())))));
}

std::string Right(std::string_view text, int64_t count) {
  if (count <= 0) return {};
  // Limiting the count to the text's size keeps the unsigned subtraction below from wrapping; a
  // larger count gives the whole text.
  const auto taken =
      static_cast<size_t>(std::min<int64_t>(count, static_cast<int64_t>(text.size())));
  return std::string(text.substr(text.size() - taken));
}

int64_t At(std::string_view search, std::string_view text, int64_t occurrence) {
  return Position(FindNth(search, text, occurrence));
}

// Counts non-overlapping matches from the right, which can differ from those At finds: in "aaaaa"
// the second "aa" from the right is at position 2, while At's matches are at 1 and 3.
int64_t RAt(std::string_view search, std::string_view text, int64_t occurrence) {
  if (search.empty() || occurrence < 1) return 0;
  std::string_view rest = text;
  for (int64_t found = 1;; ++found) {
    const size_t pos = rest.rfind(search);
    if (pos == std::string_view::npos) return 0;
    if (found == occurrence) return Position(pos);
    // Dropping the match and all behind it leaves a prefix of text, so later offsets need no
    // correction.
    rest = rest.substr(0, pos);
  }
}

// start is the first occurrence to replace and count the most replacements; without a count all
// the later ones are replaced. Replacing "a" by "b" in "a-a-a" with start 2 and count 1 gives
// "a-b-a". A start below 1 gives an empty text, not the original.
std::string StrTran(std::string_view text, std::string_view search, std::string_view replace,
                    int64_t start, std::optional<int64_t> count) {
  if (start < 1) return {};
  if (search.empty() || (count && *count < 1)) return std::string(text);
  std::string result;
  size_t from = 0;
  int64_t found = 0;
  int64_t replaced = 0;
  while (!count || replaced < *count) {
    const size_t pos = text.find(search, from);
    if (pos == std::string_view::npos) break;
    ++found;
    if (found >= start) {
      // The length if this were the last replacement: the result so far, the gap before the match,
      // the new text and the untouched rest.
      const auto length = static_cast<int64_t>(result.size() + (pos - from) + replace.size() +
                                               (text.size() - pos - search.size()));
      if (auto overflow = Overflow(length, "STRTRAN")) return *overflow;
      result.append(text.substr(from, pos - from));
      result.append(replace);
      ++replaced;
    } else {
      result.append(text.substr(from, pos - from + search.size()));
    }
    from = pos + search.size();
  }
  // Adds what follows the last match handled, which is the whole text when nothing matched.
  result.append(text.substr(from));
  return result;
}

std::string Stuff(std::string_view text, int64_t start, int64_t remove, std::string_view insert) {
  const auto size = static_cast<int64_t>(text.size());
  // A start beyond the end inserts at the end, and the removal is then limited to the bytes that
  // follow. On "abcdef", start 3, remove 2 and insert "X" give offset 2, length 5 and "abXef".
  const int64_t offset = std::clamp<int64_t>(start - 1, 0, size);
  const int64_t removed = std::clamp<int64_t>(remove, 0, size - offset);
  const int64_t length = size - removed + static_cast<int64_t>(insert.size());
  if (auto overflow = Overflow(length, "STUFF")) return *overflow;
  std::string result;
  result.reserve(static_cast<size_t>(length));
  result.append(text.substr(0, static_cast<size_t>(offset)));
  result.append(insert);
  result.append(text.substr(static_cast<size_t>(offset + removed)));
  return result;
}

size_t Len(std::string_view text) { return text.size(); }

std::string Space(int64_t count) { return Repeat(" ", count, "SPACE"); }

std::string Replicate(std::string_view text, int64_t times) {
  return Repeat(text, times, "REPLICATE");
}

std::string Chr(int64_t code) {
  // The double modulo brings negative codes into 0 to 255 as well: -1 becomes 255 and 256 becomes
  // 0.
  return std::string(1, static_cast<char>(static_cast<uint8_t>(((code % 256) + 256) % 256)));
}

int Asc(std::string_view text) {
  // The unsigned cast keeps bytes above 127 from coming out negative. An empty text and a leading
  // zero byte both give 0.
  return text.empty() ? 0 : static_cast<unsigned char>(text.front());
}

bool IsDigit(std::string_view text) { return !text.empty() && IsAsciiDigit(text.front()); }
bool IsAlpha(std::string_view text) { return FirstByteIs(text, &CollationTable::IsLetter); }
bool IsUpper(std::string_view text) { return FirstByteIs(text, &CollationTable::IsUpper); }
bool IsLower(std::string_view text) { return FirstByteIs(text, &CollationTable::IsLower); }

std::string StrCapFirst(std::string_view text) {
  const CollationTable& collation = CollationTable::Current();
  // Everything is lowered first, then only the very first byte is raised, so later words stay in
  // lower case.
  std::string result = collation.Lower(text);
  if (!result.empty()) result.front() = collation.ToUpper(result.front());
  return result;
}

}  // namespace xb
