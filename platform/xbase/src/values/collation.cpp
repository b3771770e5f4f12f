// The byte tables of the collations "ESWIN" and "EN" (see collation.h), built at compile time.
#include "xbase/collation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace xb {
namespace {

using ByteTable = CollationTable::ByteTable;

// The upper-case letters in ESWIN order: the ASCII letters with the 17 accented capitals that
// have a lower case under ESWIN, each after its base letter.
constexpr unsigned char kEswinUpperOrder[] = {
    'A',          0xC1 /* Á */, 0xC0 /* À */, 0xC4 /* Ä */, 'B',          'C',
    0xC7 /* Ç */, 'D',          'E',          0xC9 /* É */, 0xC8 /* È */, 0xCB /* Ë */,
    'F',          'G',          'H',          'I',          0xCD /* Í */, 0xCC /* Ì */,
    0xCF /* Ï */, 'J',          'K',          'L',          'M',          'N',
    0xD1 /* Ñ */, 'O',          0xD3 /* Ó */, 0xD2 /* Ò */, 0xD6 /* Ö */, 'P',
    'Q',          'R',          'S',          'T',          'U',          0xDA /* Ú */,
    0xD9 /* Ù */, 0xDC /* Ü */, 'V',          'W',          'X',          'Y',
    'Z'};

// Each upper-case letter's lower case is 0x20 above it (a-z, and à/À ... ü/Ü).
constexpr unsigned kLowerOffset = 0x20;

struct Tables {
  ByteTable weight{};
  ByteTable upper{};
  ByteTable lower{};
  ByteTable flags{};
};

constexpr void SetCasePair(Tables& t, unsigned upper, unsigned lower) {
  t.upper[lower] = static_cast<uint8_t>(upper);
  t.lower[upper] = static_cast<uint8_t>(lower);
  t.flags[upper] = CollationTable::kLetter | CollationTable::kUpper;
  t.flags[lower] = CollationTable::kLetter | CollationTable::kLower;
}

constexpr Tables IdentityWithAsciiCase() {
  Tables t;
  for (unsigned b = 0; b < 256; ++b) {
    t.weight[b] = t.upper[b] = t.lower[b] = static_cast<uint8_t>(b);
  }
  for (unsigned c = 'A'; c <= 'Z'; ++c) SetCasePair(t, c, c + kLowerOffset);
  return t;
}

constexpr Tables BuildBytes() { return IdentityWithAsciiCase(); }

// Weights: 0x00-0x40, the upper-case letters, 0x5B-0x60, the lower-case letters, 0x7B-0xBF, and
// the code page's other bytes from 0xC0 (accented letters without an ESWIN case pair, × ÷ ß)
// last, each run in byte order.
constexpr Tables BuildEswin() {
  Tables t = IdentityWithAsciiCase();
  for (unsigned char u : kEswinUpperOrder) SetCasePair(t, u, u + kLowerOffset);

  std::array<bool, 256> placed{};
  unsigned next = 0;
  auto place = [&](unsigned b) {
    t.weight[b] = static_cast<uint8_t>(next++);
    placed[b] = true;
  };
  for (unsigned b = 0; b < 'A'; ++b) place(b);
  for (unsigned char u : kEswinUpperOrder) place(u);
  for (unsigned b = 'Z' + 1; b < 'a'; ++b) place(b);
  for (unsigned char u : kEswinUpperOrder) place(u + kLowerOffset);
  for (unsigned b = 'z' + 1; b < 256; ++b) {
    if (!placed[b]) place(b);
  }
  return t;
}

constexpr Tables kEswin = BuildEswin();
constexpr Tables kBytes = BuildBytes();

constexpr bool IsPermutation(const ByteTable& weight) {
  std::array<bool, 256> seen{};
  for (uint8_t w : weight) {
    if (seen[w]) return false;
    seen[w] = true;
  }
  return true;
}
static_assert(IsPermutation(kEswin.weight), "every byte needs a weight of its own");

const CollationTable kEswinTable(kEswin.weight, kEswin.upper, kEswin.lower, kEswin.flags);
const CollationTable kBytesTable(kBytes.weight, kBytes.upper, kBytes.lower, kBytes.flags);

std::string_view DropTrailingBlanks(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

const CollationTable& CollationTable::Of(Collation collation) {
  return collation == Collation::Eswin ? kEswinTable : kBytesTable;
}

const CollationTable& CollationTable::Current() { return Of(settings::CurrentCollation()); }

int CollationTable::CompareTrimmed(std::string_view left, std::string_view right) const {
  return Compare(DropTrailingBlanks(left), DropTrailingBlanks(right));
}

int CollationTable::ComparePrefix(std::string_view left, std::string_view right) const {
  return Compare(left.substr(0, std::min(left.size(), right.size())), right);
}

void CollationTable::UpperInPlace(std::string& text) const {
  for (char& c : text) c = ToUpper(c);
}

void CollationTable::LowerInPlace(std::string& text) const {
  for (char& c : text) c = ToLower(c);
}

std::string CollationTable::Upper(std::string_view text) const {
  std::string result(text);
  UpperInPlace(result);
  return result;
}

std::string CollationTable::Lower(std::string_view text) const {
  std::string result(text);
  LowerInPlace(result);
  return result;
}

std::string AsciiUpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

bool EqualIgnoringAsciiCase(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (size_t i = 0; i < left.size(); ++i) {
    if (AsciiUpper(left[i]) != AsciiUpper(right[i])) return false;
  }
  return true;
}

std::string Upper(std::string_view text) { return CollationTable::Current().Upper(text); }
std::string Lower(std::string_view text) { return CollationTable::Current().Lower(text); }

}  // namespace xb
