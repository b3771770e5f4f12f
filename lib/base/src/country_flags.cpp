// The flag names in the order of their resource numbers.
#include "base/country_flags.h"

#include <array>

namespace base {
namespace {

// The number of the first name; the others follow without gaps, up to 30083 for the last of the
// 83.
constexpr int kFirstFlag = 30001;

// A name's position decides its number, so inserting, removing or reordering names shifts the
// numbers after that point away from their resources. Keep the array size equal to the count of
// names: a larger size would leave empty entries at the end, which an empty name would match.
constexpr std::array<std::string_view, 83> kFlagNames = {
    "BAN_PORT", "BAN_USA",  "BAN_EURO", "BAN_ESPA", "BAN_FRAN", "BAN_GRBR", "BAN_ALEM", "BAN_ITAL",
    "BAN_BELG", "BAN_HOLA", "BAN_LUXE", "BAN_AUT",  "BAN_DINA", "BAN_GREC", "BAN_FINL", "BAN_SUEC",
    "BAN_IRLA", "BAN_SURA", "BAN_ARGE", "BAN_AUST", "BAN_BOLI", "BAN_BRAS", "BAN_CANA", "BAN_CHIL",
    "BAN_CHIN", "BAN_COLO", "BAN_RICA", "BAN_CUBA", "BAN_SALV", "BAN_ECUA", "BAN_INDI", "BAN_JAPO",
    "BAN_MARR", "BAN_MEJI", "BAN_MONG", "BAN_NORU", "BAN_PERU", "BAN_POLO", "BAN_RPDO", "BAN_SUIZ",
    "BAN_URUG", "BAN_VENE", "BAN_SING", "BAN_EMIR", "BAN_ISLA", "BAN_ISRA", "BAN_PANA", "BAN_ANGO",
    "BAN_CABO", "BAN_GUIN", "BAN_MOZA", "BAN_REST", "BAN_ALB",  "BAN_AND",  "BAN_ARM",  "BAN_AZB",
    "BAN_BOS",  "BAN_BULG", "BAN_CHIP", "BAN_CRO",  "BAN_VAT",  "BAN_EST",  "BAN_GEOR", "BAN_GUAT",
    "BAN_HOND", "BAN_HUNG", "BAN_LIEC", "BAN_LIT",  "BAN_MALT", "BAN_MOLD", "BAN_MONC", "BAN_NIC",
    "BAN_NORM", "BAN_PARG", "BAN_RUM",  "BAN_RUS",  "BAN_SMAR", "BAN_SLK",  "BAN_SLN",  "BAN_TURQ",
    "BAN_TURK", "BAN_UZB",  "BAN_YUG",
};

}  // namespace

// Compares whole names, case included: "BAN_EURO" at index 2 gives 30003. An unknown name gives 0,
// which no flag uses.
int CBA2NBA(std::string_view name) {
  for (size_t i = 0; i < kFlagNames.size(); ++i) {
    if (kFlagNames[i] == name) return kFirstFlag + static_cast<int>(i);
  }
  return 0;
}

void RegisterCountryFlagFunctions(xb::FunctionRegistry& registry) {
  registry.Add("CBA2NBA", &CBA2NBA);
}

}  // namespace base
