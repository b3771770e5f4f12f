// Table-driver registry: the names our one driver answers to, and the default.
#include <algorithm>
#include <array>

#include "xbase/collation.h"
#include "dbf_error.h"
#include "xbase/rdd.h"
#include "xbase/work_area.h"

namespace xb {
namespace {

// Order matters: the first name is the default until RddSetDefault changes it.
constexpr std::array<std::string_view, 2> kNames = {"DBFCDX", "ADS"};

std::string& DefaultName() {
  static std::string name(kNames[0]);
  return name;
}

}  // namespace

std::vector<std::string> RddList() { return {kNames.begin(), kNames.end()}; }

// Gives the spelling in kNames, so "dbfcdx" comes back as "DBFCDX"; an empty result means the name
// is unknown, which RddExists relies on.
std::string RddCanonicalName(std::string_view name) {
  for (std::string_view known : kNames) {
    if (EqualIgnoringAsciiCase(known, name)) return std::string(known);
  }
  return "";
}

bool RddExists(std::string_view name) { return !RddCanonicalName(name).empty(); }

std::string RddDefault() { return DefaultName(); }

std::string RddSetDefault(std::string_view name) {
  const std::string known = RddCanonicalName(name);
  if (known.empty()) {
    // The default stays unchanged here. If raising the error yields a text, that is the result;
    // otherwise it is the current default.
    const Value v = RaiseTableError(GenCode::Unsupported, "",
                                    "table driver " + std::string(name) + " is not available", 0,
                                    "RDDSETDEFAULT");
    return v.IsText() ? v.AsText() : DefaultName();
  }
  // Returns the name being replaced: the first call with "ads" stores "ADS" and returns "DBFCDX".
  return std::exchange(DefaultName(), known);
}

std::string RddName() {
  WorkArea& area = Areas().Current();
  return area.Used() ? area.driver() : RddDefault();
}

}  // namespace xb
