// The compatibility scramblers.
#include "base/scramblers.h"

#include <cstdint>

#include "process/call_args.h"
#include "xbase/clock.h"
#include "xbase/registry.h"
#include "xbase/text_functions.h"

namespace base {
namespace {

// Holds two reversible byte scramblers. ENCRYPT mixes each byte with the text length, its position
// and a repeating key, and DECRYPT takes the same steps backwards. CENCRIPTA works on a fixed nine
// characters plus one seed byte, adding to each byte a value from its right neighbour, which
// CDESENCRIPTA subtracts again.
constexpr size_t kPlainLength = 9;
constexpr int kStep = 87;

// Bits pushed out on the left return on the right: 0x81 by one place gives 0x03.
uint8_t RotateLeft(uint8_t byte, unsigned places) {
  places %= 8;
  return places == 0 ? byte : static_cast<uint8_t>((byte << places) | (byte >> (8 - places)));
}
uint8_t RotateRight(uint8_t byte, unsigned places) {
  places %= 8;
  return places == 0 ? byte : static_cast<uint8_t>((byte >> places) | (byte << (8 - places)));
}
uint8_t Byte(char c) { return static_cast<uint8_t>(c); }

}  // namespace

std::string ENCRYPT(std::string_view text, std::string_view key) {
  std::string out(text.size(), '\0');
  // The length is part of the scrambling, so DECRYPT needs the whole text; a shortened one decodes
  // wrongly throughout.
  const auto length = static_cast<uint8_t>(text.size() % 256);
  for (size_t j = 0; j < text.size(); ++j) {
    uint8_t t = RotateLeft(static_cast<uint8_t>(Byte(text[j]) ^ length), static_cast<unsigned>(j));
    if (!key.empty()) t = static_cast<uint8_t>(t ^ Byte(key[j % key.size()]));
    out[j] = static_cast<char>(t);
  }
  return out;
}

std::string DECRYPT(std::string_view scrambled, std::string_view key) {
  std::string out(scrambled.size(), '\0');
  const auto length = static_cast<uint8_t>(scrambled.size() % 256);
  for (size_t j = 0; j < scrambled.size(); ++j) {
    uint8_t u = Byte(scrambled[j]);
    if (!key.empty()) u = static_cast<uint8_t>(u ^ Byte(key[j % key.size()]));
    // The rotation is undone before the length is removed, because ENCRYPT applied the length
    // first.
    out[j] = static_cast<char>(RotateRight(u, static_cast<unsigned>(j)) ^ length);
  }
  return out;
}

int RANDOM255() {
  const xb::LocalTime now = xb::Now();
  // At 12:37:45 this is 7 * 100 + 45 = 745, and 745 % 256 = 233. Calls within the same second
  // return the same number.
  return ((now.minute % 10) * 100 + now.second) % 256;
}

std::string CENCRIPTA(std::string_view text, std::optional<int> extra) {
  std::string out = xb::PadR(text, kPlainLength);
  out += static_cast<char>(static_cast<uint8_t>(extra.value_or(RANDOM255())));
  // Runs from right to left, so each byte uses its neighbour's scrambled value. With seed 233 a
  // final blank becomes 32 + 233 % 87 = 91.
  for (size_t i = kPlainLength; i-- > 0;) {
    out[i] = static_cast<char>(static_cast<uint8_t>(Byte(out[i]) + Byte(out[i + 1]) % kStep));
  }
  return out;
}

std::string CDESENCRIPTA(std::string_view scrambled) {
  std::string out(scrambled.substr(0, kPlainLength + 1));
  // Short input is filled up to ten bytes so that out[i + 1] exists for the last character.
  out.resize(kPlainLength + 1, ' ');
  // Runs left to right so that the neighbour is still scrambled when it is used: 91 - 59 gives the
  // blank, 32, back.
  for (size_t i = 0; i < kPlainLength; ++i) {
    out[i] = static_cast<char>(static_cast<uint8_t>(Byte(out[i]) - Byte(out[i + 1]) % kStep));
  }
  return out.substr(0, kPlainLength);
}

void RegisterScramblerFunctions(xb::FunctionRegistry& registry) {
  registry.Register("ENCRYPT", [](std::span<const xb::Value> a) {
    return xb::Value(ENCRYPT(TextArg(a, 0, ""), TextArg(a, 1, "")));
  });
  registry.Register("DECRYPT", [](std::span<const xb::Value> a) {
    return xb::Value(DECRYPT(TextArg(a, 0, ""), TextArg(a, 1, "")));
  });
  registry.Add("RANDOM255", &RANDOM255);
  registry.Register("CENCRIPTA", [](std::span<const xb::Value> a) {
    return xb::Value(CENCRIPTA(TextArg(a, 0, "")));
  });
  registry.Register("CDESENCRIPTA", [](std::span<const xb::Value> a) {
    return xb::Value(CDESENCRIPTA(TextArg(a, 0, "")));
  });
}

}  // namespace base
