// Valid clauses.
#include "base/valid_clauses.h"

#include "call_args.h"
#include "kit/message_boxes.h"
#include "xbase/cdx_orders.h"
#include "xbase/conversions.h"
#include "xbase/work_area.h"

namespace base {

// Answers true when the value may be accepted, which includes the case where there is no open
// table to search.
bool LNOTEXIST(const xb::Value& key, std::string_view alias, int order,
               const std::string& message) {
  const int number = alias.empty() ? xb::Areas().CurrentArea() : xb::Areas().AreaOfAlias(alias);
  if (number == 0 || !xb::Areas().Area(number).Used()) return true;
  xb::WorkArea& area = xb::Areas().Area(number);
  // Seek moves the record pointer and needs its own order, so both are noted here and put back
  // before any box is shown.
  const uint32_t record = area.RecNo();
  const int previous_order = xb::OrderNumber(area);
  bool found = false;
  // If the order cannot be selected, nothing is sought and the value counts as new.
  if (xb::OrderSetFocus(area, order)) found = area.Seek(key);
  xb::OrderSetFocus(area, previous_order);
  area.GoTo(record);
  if (!found) return true;
  kit::ShowBox(kit::BoxKind::Stop, message, "Valor no aceptado");
  return false;
}

bool LNOTEMPTY(const xb::Value& value, const std::string& message) {
  // What counts as empty is decided by xb::Empty for the value's type, so this is not limited to
  // text.
  if (!xb::Empty(value)) return true;
  kit::ShowBox(kit::BoxKind::Stop, message, "Valor no Aceptado");
  return false;
}

void RegisterValidClauseFunctions(xb::FunctionRegistry& registry) {
  registry.Register("LNOTEXIST", [](std::span<const xb::Value> a) {
    // Without a numeric third argument the search uses order 1.
    const int order = Arg(a, 2).IsNumber() ? static_cast<int>(a[2].AsNumber()) : 1;
    const std::string message(TextArg(a, 3, "Este valor ya existe en ficheros"));
    return xb::Value(LNOTEXIST(Arg(a, 0), TextArg(a, 1, ""), order, message));
  });
  registry.Register("LNOTEMPTY", [](std::span<const xb::Value> a) {
    const std::string message(TextArg(a, 1, "Este valor no puede quedar vacío"));
    return xb::Value(LNOTEMPTY(Arg(a, 0), message));
  });
}

}  // namespace base
