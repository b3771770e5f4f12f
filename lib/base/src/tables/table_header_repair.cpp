// REWRITETABLEINFO.
#include "base/table_header_repair.h"

#include "xbase/dbf_header_repair.h"
#include "xbase/registry.h"

namespace base {

// Lets callers reach the DBF header repair and the index-flag reset by name. The repair report
// comes back as a five-element array whose positions callers rely on: rewritten flag, record
// count, record length, expected size, actual size.
xb::ArrayPtr REWRITETABLEINFO(std::string_view file) {
  const xb::DbfHeaderRepair report = xb::RepairDbfHeader(file);
  auto answer = std::make_shared<xb::Array>();
  answer->push_back(report.rewritten);
  answer->push_back(static_cast<double>(report.count));
  answer->push_back(static_cast<double>(report.record_length));
  answer->push_back(static_cast<double>(report.expected_size));
  answer->push_back(static_cast<double>(report.actual_size));
  return answer;
}

bool DELDBFMDX(std::string_view file) { return xb::ClearDbfIndexFlag(file); }

void RegisterTableHeaderRepairFunctions(xb::FunctionRegistry& registry) {
  registry.Add("DELDBFMDX", &DELDBFMDX);
  registry.Add("REWRITETABLEINFO", &REWRITETABLEINFO);
}

}  // namespace base
