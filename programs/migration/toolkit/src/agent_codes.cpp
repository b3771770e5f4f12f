/*
 * Hands out the first agent code not yet taken in the Agentes table, and turns an employee code
 * into its place in the run's list.
 */
#include "migration/agent_codes.h"

#include <algorithm>

#include "migration/migration_state.h"
#include "migration/table_lookups.h"
#include "xbase/number_functions.h"

namespace migration {

std::string CCODAGE(char letter, int number) {
  xb::WorkArea* agents = AreaOf("Agentes");
  const uint32_t kept = agents ? agents->RecNo() : 0;
  std::string code;
  // A99 is followed by B01: the reset to 0 still passes through ++n. Past Z the code stays empty.
  for (int n = std::max(number, 0); letter <= 'Z'; ++n) {
    if (n > 99) {
      ++letter;
      n = 0;
      continue;
    }
    const std::string candidate = std::string(1, letter) + xb::StrZero(n, 2);
    if (agents == nullptr || !SeekKey(*agents, candidate)) {
      code = candidate;
      break;
    }
  }
  if (agents) agents->GoTo(kept);
  return code;
}

int NPOSEMP(std::string_view code) {
  const auto& codes = State().employee_codes;
  const auto found = std::find(codes.begin(), codes.end(), code);
  // An unlisted code answers 1, the same as the first in the list.
  return found == codes.end() ? 1 : static_cast<int>(found - codes.begin()) + 1;
}

}  // namespace migration
