// The migration's module state: the run's facts while the setup finds them, and what the run
// keeps of the company being converted (its code, options and employee codes). One instance per
// process; the run sets it. Conversion steps get the run's facts as an argument (RunFacts).
#pragma once

#include <string>
#include <vector>

#include "migration/run_facts.h"

namespace migration {

// Options of the company being converted, shared by the conversion steps (initial values).
struct CompanyOptions {
  int price_mode = 1;  // price-entry mode
  bool stock_control = false;
  bool sizes = false;          // sizes in use
  bool ticket_series = false;  // ticket series in use
  std::string unused;
  bool prices_include_vat = false;
  int price_decimals = 0;
  bool copy_record = true;
  double carriage_vat = 0;  // VAT rate of carriage
};

// The run's facts (the setup sets them; the company loop hands a copy to the steps) and the rest.
struct MigrationState : RunFacts {
  bool lBorrarDestino = false;        // "/D": remove the destination's company folders
  std::string current_company = " ";  // CODEMP of the company being migrated
  bool lCopiaLibre = true;            // first-record flag handed to the positional copy
  CompanyOptions options;
  std::vector<std::string> employee_codes;        // the origin's employee codes, in the order found
  std::vector<std::string> employee_agent_codes;  // the agent code each of them became
};

// The process-wide state.
MigrationState& State();
// Back to the initial values (tests, and the start of a run).
void ResetState();

}  // namespace migration
