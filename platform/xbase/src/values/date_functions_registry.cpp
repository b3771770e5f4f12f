// Registers the date and clock functions by name for stored expressions.
#include "xbase/clock.h"
#include "xbase/date_functions.h"
#include "xbase/registry.h"

namespace xb {
namespace {

// CToD and DToC are overloaded; these wrappers give the registry a single signature to point at.
// They read the date format, and CToD the epoch, at the time of each call.
Date CToDNow(std::string_view text) { return CToD(text); }
std::string DToCNow(Date date) { return DToC(date); }
// Carries two decimals and no fixed width.
Value SecondsValue() { return Value::Number(Seconds(), Value::kNoWidth, 2); }

}  // namespace

void RegisterDateFunctions(FunctionRegistry& registry) {
  registry.Add("CTOD", &CToDNow);
  registry.Add("DTOC", &DToCNow);
  registry.Add("DTOS", &DToS);
  registry.Add("STOD", &SToD);
  registry.Add("DAY", &Day);
  registry.Add("MONTH", &Month);
  registry.Add("YEAR", &Year);
  registry.Add("DOW", &Dow);
  registry.Add("CDOW", &CDow);
  registry.Add("CMONTH", &CMonth);
  registry.Add("LASTDAY", &LastDay);
  registry.Add("DATE", &Today);
  registry.Add("TIME", &Time);
  registry.Add("SECONDS", &SecondsValue);
}

}  // namespace xb
