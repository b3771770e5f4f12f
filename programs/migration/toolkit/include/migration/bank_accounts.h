// Spanish bank account codes (entity 4 digits, office 4, account 10): their two check digits and
// the IBAN with its ISO 13616 check digits.
#pragma once

#include <string>
#include <string_view>

namespace migration {

// CDIGITOCONTROL: the two check digits: the first over entity and office (weights 4, 8, 5, 10, 9,
// 7, 3, 6), the second over the account (1, 2, 4, 8, 5, 10, 9, 7, 3, 6); each is 11 minus the
// weighted sum modulo 11, 10 giving 1 and 11 giving 0. A character that is not a digit counts as
// 0. Two blanks when all three parts are empty (trimmed) and `force` is false.
std::string CDIGITOCONTROL(std::string_view entity, std::string_view office,
                           std::string_view account, bool force = false);

// SUPERMOD: the remainder of the number written in `digits` divided by `divisor`, by long
// division digit by digit, so that numbers of any length are exact. Characters that are not
// digits count as 0.
int SUPERMOD(std::string_view digits, int divisor);

// CDIGITOCONTROLIBAN: the IBAN check digits, two digits with a leading zero: entity + office +
// account check digits + account + country + "00", trimmed, each letter replaced by its number
// (A = 10 ... Z = 35), and 98 minus that number modulo 97.
std::string CDIGITOCONTROLIBAN(std::string_view entity, std::string_view office,
                               std::string_view account, std::string_view country);

// CIBAN: "" when entity, office or account is empty (trimmed); otherwise each part padded on the
// left with blanks (entity and office to 4, account to 10, country to 2) and the IBAN: country,
// IBAN check digits, entity, office, account check digits, account.
std::string CIBAN(std::string_view entity, std::string_view office, std::string_view account,
                  std::string_view country = "ES");

}  // namespace migration
