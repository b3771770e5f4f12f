#include "migration/currency_values.h"

#include <optional>
#include <string>

#include "base/company_parameters.h"
#include "base/currencies.h"
#include "migration/table_lookups.h"
#include "xbase/number_functions.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace migration {
namespace {

// The euro-zone value of the currency in the "Divisas" table; nothing when the table is not open,
// the currency is not listed or not of the euro zone. The table's position is kept.
std::optional<double> EuroZoneValue(const std::string& code) {
  xb::WorkArea* open = AreaOf("Divisas");
  if (open == nullptr) return {};
  xb::WorkArea& divisas = *open;
  const int code_pos = divisas.FieldPos("CCODDIV");
  const int zone_pos = divisas.FieldPos("LZONAEURO");
  if (code_pos == 0 || zone_pos == 0) return {};
  const uint32_t kept = divisas.RecNo();
  std::optional<double> value;
  for (divisas.GoTop(); !divisas.Eof(); divisas.Skip()) {
    if (xb::AllTrim(divisas.FieldGet(code_pos).TextOr()) != code) continue;
    const xb::Value zone = divisas.FieldGet(zone_pos);
    if (zone.IsTrue()) {
      const double rate = FieldNumber(divisas, "NTASACONV");
      value = rate == 0 ? 1 : xb::Round(1 / rate, 20);
    }
    break;
  }
  divisas.GoTo(kept);
  return value;
}

}  // namespace

double NVALEURO(double value, std::string_view currency) {
  const std::string code = xb::AllTrim(currency);
  if (code == "PTS") return 0;
  if (code == "EUR") return 1;
  return xb::Round(value / base::kPesetasPerEuro, 6);
}

double NVALDIV(std::string_view alias) {
  xb::WorkArea* open = AreaOf(alias);
  if (open == nullptr) return 0;
  xb::WorkArea& area = *open;
  if (!base::LEMPEURO()) return FieldNumber(area, "NVALDIV");
  const int code = area.FieldPos("CCODDIV");
  if (code != 0) {
    if (auto zone = EuroZoneValue(xb::AllTrim(area.FieldGet(code).TextOr()))) return *zone;
  }
  return FieldNumber(area, area.FieldPos("NVALEURO99") != 0 ? "NVALEURO99" : "NVALEURO");
}

}  // namespace migration
