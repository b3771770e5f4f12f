// Finding the report of a family.
#include "reports/report_family.h"

#include "area_fields.h"
#include "reports/dictionary_tables.h"

namespace reports {

// A row without a condition is visible. Otherwise the condition is compiled and evaluated, and a
// result other than logical true hides the row.
bool VisibleRow(std::string_view condition, bool full_access) {
  if (full_access || xb::AllTrim(condition).empty()) return true;
  const xb::Value value = CompileOnAreas(xb::AllTrim(condition))->Eval();
  return value.IsTrue();
}

// Gathers the visible reports of the family as code and description pairs. No row gives nullopt, a
// single row is answered without asking, and several go to `pick`, whose answer is returned as it
// comes. Without a `pick`, several rows also give nullopt.
std::optional<std::string> TI_UFINDINFORME(std::string_view informes_alias, std::string_view code,
                                           const ReportPickList& pick, bool full_access) {
  std::vector<std::pair<std::string, std::string>> rows;
  const std::string key = CodeKey(code);
  WalkKeyed(
      informes_alias, "InfMaster", key,
      [&](xb::WorkArea& a) { return CodeOf(a, "INFMASTER") == key; },
      [&](xb::WorkArea& a) {
        if (VisibleRow(FieldText(a, "PRODUCTOS"), full_access))
          rows.emplace_back(xb::AllTrim(FieldText(a, "INFORME")),
                            xb::AllTrim(FieldText(a, "DESCRIPC")));
      });
  if (rows.empty()) return std::nullopt;
  if (rows.size() == 1) return rows.front().first;
  return pick ? pick(" Seleccione informe", rows) : std::nullopt;
}

}  // namespace reports
