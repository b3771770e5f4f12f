// Families of related reports.
#include "reports/designer_family.h"

#include <algorithm>

#include "area_fields.h"
#include "dict_rows.h"
#include "reports/dictionary_tables.h"
#include "reports/report_family.h"
#include "reports/report_restore.h"

namespace reports {
namespace {

// Sets INFMASTER of the report's row; true when written (or the report is not there).
bool SetFamilyOf(xb::WorkArea& informes, std::string_view code, std::string_view head) {
  bool ok = true;
  ForEachDictRow(informes, [&](xb::WorkArea& row) {
    // The match returns false to end the walk and any other row returns true to go on, so only the
    // first row with this code is rewritten.
    if (!SameCode(row, "INFORME", code)) return true;
    ok = RewriteDictRow(row, {{"INFMASTER", xb::Value(xb::Upper(xb::AllTrim(head)))}});
    return false;
  });
  return ok;
}

}  // namespace

// Looks at most one step up: a report flagged MAESTRO is its own head, otherwise the report named
// in its INFMASTER counts if that one is flagged. For example, "a1" without the flag and with
// INFMASTER "b2" gives "B2" when B2 is flagged, and nothing when it is not.
std::optional<std::string> FamilyHead(std::string_view informes_alias, std::string_view code) {
  xb::WorkArea* informes = AreaOf(informes_alias);
  if (informes == nullptr) return std::nullopt;
  const base::KeptPosition place(*informes);
  const auto head_flag = [&](std::string_view report, std::string* master) {
    bool head = false;
    ForEachDictRow(*informes, [&](xb::WorkArea& row) {
      if (!SameCode(row, "INFORME", report)) return true;
      head = FieldFlag(row, "MAESTRO");
      if (master != nullptr) *master = xb::AllTrim(FieldText(row, "INFMASTER"));
      return false;
    });
    return head;
  };
  std::string master;
  if (head_flag(code, &master)) return xb::Upper(xb::AllTrim(code));
  // An empty master means that the report has no row or names no family, so there is nothing to
  // look up.
  if (!master.empty() && head_flag(master, nullptr)) return xb::Upper(master);
  return std::nullopt;
}

FamilyLists FamilyMembers(std::string_view informes_alias, std::string_view head,
                          bool full_access) {
  FamilyLists lists;
  xb::WorkArea* informes = AreaOf(informes_alias);
  if (informes == nullptr) return lists;
  const base::KeptPosition place(*informes);
  ForEachDictRow(*informes, [&](xb::WorkArea& row) {
    // Rows the user may not see go into neither list.
    if (!VisibleRow(FieldText(row, "PRODUCTOS"), full_access)) return true;
    auto entry = std::make_pair(xb::AllTrim(FieldText(row, "INFORME")),
                                xb::AllTrim(FieldText(row, "DESCRIPC")));
    (SameCode(row, "INFMASTER", head) ? lists.inside : lists.outside).push_back(std::move(entry));
    return true;
  });
  // Upper case on both sides makes the order ignore case, and the stable sort leaves reports with
  // equal descriptions in the order of the walk.
  const auto by_description = [](const auto& a, const auto& b) {
    return xb::Upper(a.second) < xb::Upper(b.second);
  };
  std::stable_sort(lists.outside.begin(), lists.outside.end(), by_description);
  std::stable_sort(lists.inside.begin(), lists.inside.end(), by_description);
  return lists;
}

bool SaveFamily(std::string_view informes_alias, std::string_view head,
                const std::vector<std::string>& former, const std::vector<std::string>& members) {
  xb::WorkArea* informes = AreaOf(informes_alias);
  if (informes == nullptr) return false;
  const base::KeptPosition place(*informes);
  bool ok = true;
  // Former members go back to being their own family before the new ones are set, so a code in
  // both lists ends under the head. With former A, B and members B, C under H, A gets A while B
  // and C get H. The call stands before "&& ok" so that one failed row does not stop the rest.
  for (const std::string& code : former) ok = SetFamilyOf(*informes, code, code) && ok;
  for (const std::string& code : members) ok = SetFamilyOf(*informes, code, head) && ok;
  // The head names itself too, which puts it in the inside list of FamilyMembers.
  ok = SetFamilyOf(*informes, head, head) && ok;
  return ok;
}

}  // namespace reports
