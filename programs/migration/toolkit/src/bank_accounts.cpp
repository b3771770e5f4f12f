/*
 * Computes the check digits of a bank account and builds its IBAN from entity, office and account
 * number. CIBAN pads the parts to fixed widths, then takes the two IBAN digits from
 * CDIGITOCONTROLIBAN and the two account digits from CDIGITOCONTROL. Nothing is kept between
 * calls.
 */
#include "migration/bank_accounts.h"

#include <array>
#include <span>

#include "xbase/number_functions.h"
#include "xbase/text_functions.h"

namespace migration {
namespace {

// Anything but a digit counts as 0, so the blanks PadL puts in front do not change a sum.
int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// 11 minus the weighted sum modulo 11; 10 gives 1 and 11 gives 0.
char CheckDigit(std::string_view digits, std::span<const int> weights) {
  int sum = 0;
  for (size_t i = 0; i < weights.size() && i < digits.size(); ++i) {
    sum += Digit(digits[i]) * weights[i];
  }
  const int digit = 11 - sum % 11;
  return static_cast<char>('0' + (digit == 10 ? 1 : digit == 11 ? 0 : digit));
}

}  // namespace

std::string CDIGITOCONTROL(std::string_view entity, std::string_view office,
                           std::string_view account, bool force) {
  static constexpr std::array<int, 8> kBankWeights = {4, 8, 5, 10, 9, 7, 3, 6};
  static constexpr std::array<int, 10> kAccountWeights = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
  // Three blank parts give two blanks unless forced; one filled part is enough for the digits to
  // be computed.
  if (!force && xb::AllTrim(entity).empty() && xb::AllTrim(office).empty() &&
      xb::AllTrim(account).empty()) {
    return "  ";
  }
  const std::string bank = xb::PadL(entity, 4) + xb::PadL(office, 4);
  return {CheckDigit(bank, kBankWeights), CheckDigit(xb::PadL(account, 10), kAccountWeights)};
}

int SUPERMOD(std::string_view digits, int divisor) {
  if (divisor <= 0) return 0;
  int remainder = 0;
  // Reducing at each digit keeps the int small however long the text: 123 modulo 97 goes 1, 12,
  // 26.
  for (char c : digits) remainder = (remainder * 10 + Digit(c)) % divisor;
  return remainder;
}

std::string CDIGITOCONTROLIBAN(std::string_view entity, std::string_view office,
                               std::string_view account, std::string_view country) {
  const std::string text = xb::AllTrim(std::string(entity) + std::string(office) +
                                       CDIGITOCONTROL(entity, office, account) +
                                       std::string(account) + std::string(country) + "00");
  std::string digits;
  for (char c : text) {
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper >= 'A' && upper <= 'Z') {
      // A gives 10 and Z gives 35, so a country ES followed by 00 becomes 142800.
      digits += std::to_string(upper - 'A' + 10);
    } else {
      digits += c;
    }
  }
  // The remainder runs from 0 to 96, so the result lies between 02 and 98.
  return xb::StrZero(98 - SUPERMOD(digits, 97), 2);
}

std::string CIBAN(std::string_view entity, std::string_view office, std::string_view account,
                  std::string_view country) {
  if (xb::AllTrim(entity).empty() || xb::AllTrim(office).empty() || xb::AllTrim(account).empty()) {
    return "";
  }
  const std::string e = xb::PadL(entity, 4), o = xb::PadL(office, 4), a = xb::PadL(account, 10);
  const std::string c = xb::PadL(country, 2);
  return c + CDIGITOCONTROLIBAN(e, o, a, c) + e + o + CDIGITOCONTROL(e, o, a) + a;
}

}  // namespace migration
