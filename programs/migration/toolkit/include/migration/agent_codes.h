// Codes of agents and employees made by the conversions.
#pragma once

#include <string>
#include <string_view>

namespace migration {

// CCODAGE: the first agent code letter + two digits (leading zero) that "Agentes" (sought in its
// current order) does not hold, counting up from the number; after 99 the next letter and 1.
// "" when no letter up to "Z" has a free code.
std::string CCODAGE(char letter, int number);

// NPOSEMP: the position (from 1) of the employee code in the employee list of the migration
// state (employee_codes); 1 when it is not listed.
int NPOSEMP(std::string_view code);

}  // namespace migration
