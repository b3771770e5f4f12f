// Reading CampoRes.
#include "reports/coded_values.h"

#include "area_fields.h"
#include "xbase/registry.h"

namespace reports {

// Reads the coded values of a table's field from a keyed list and hands them to stored
// expressions. CodedValues collects the value and text of each row matching the table and field;
// ARESULTA keeps one half of each pair as an array, and the registered function supplies defaults
// for absent arguments before calling it.
std::vector<std::pair<std::string, std::string>> CodedValues(std::string_view alias,
                                                             std::string_view table,
                                                             std::string_view field) {
  // CAMPO is 15 wide in CampoRes.
  constexpr int kFieldWidth = 15;
  // Each part is padded before joining, exactly as the walk rebuilds it from a row; a difference
  // in width or case would end the walk at its first row.
  const std::string key = xb::Upper(xb::PadR(xb::AllTrim(table), kCodeWidth) +
                                    xb::PadR(xb::AllTrim(field), kFieldWidth));
  std::vector<std::pair<std::string, std::string>> pairs;
  WalkKeyed(
      alias, "TCampo", key,
      [&](xb::WorkArea& a) {
        return xb::Upper(xb::PadR(FieldText(a, "TABLA"), kCodeWidth) +
                         xb::PadR(FieldText(a, "CAMPO"), kFieldWidth)) == key;
      },
      [&](xb::WorkArea& a) {
        pairs.emplace_back(xb::AllTrim(FieldText(a, "VALOR")),
                           xb::AllTrim(FieldText(a, "RESULTA")));
      });
  return pairs;
}

xb::ArrayPtr ARESULTA(std::string_view alias, std::string_view table, std::string_view field,
                      bool texts) {
  auto list = std::make_shared<xb::Array>();
  for (const auto& [value, text] : CodedValues(alias, table, field))
    list->emplace_back(texts ? text : value);
  return list;
}

void RegisterCodedValueFunctions(xb::FunctionRegistry& registry) {
  registry.Register("ARESULTA", [](std::span<const xb::Value> a) {
    auto text = [&](size_t i) { return i < a.size() ? a[i].TextOr() : std::string_view{}; };
    // Only a logical false as fourth argument selects the values; an absent or non-logical one
    // selects the texts.
    const bool texts = a.size() < 4 || !a[3].IsLogical() || a[3].AsLogical();
    return xb::Value(ARESULTA(text(0), text(1), text(2), texts));
  });
}

}  // namespace reports
