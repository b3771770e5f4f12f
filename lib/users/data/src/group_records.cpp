// The groups of users.
#include "users/group_records.h"

#include <array>

#include "base/kept_position.h"
#include "base/table_access.h"
#include "record_fields.h"
#include "xbase/area_guard.h"
#include "users/user_records.h"
#include "xbase/cdx_orders.h"
#include "xbase/collation.h"
#include "xbase/text_functions.h"
#include "xbase/work_area.h"

namespace users {
namespace {

// Keeps the group records and carries their settings over to the users who belong to them. A user
// belongs to a group when GRUPO equals the group's CODIGO, both trimmed and in upper case.
// AddGroup does not check the code it is given, so RefuseGroupCode has to be asked first. Reading,
// modifying and carrying work on the current record of the groups table, which the caller must
// have placed.
constexpr std::array<const char*, 4> kGroupRecordsStrings{"ACCESOS1", "ACCESOS2", "ACCESOS3",
                                                          "ACCESOS4"};

void PutGroupExpiry(xb::WorkArea& groups, const GroupValues& values) {
  FieldPut(groups, "CADUCAPAS", xb::Value(values.password_expires));
  FieldPut(groups, "DIASVIGEN", xb::Value(values.days_valid));
  FieldPut(groups, "PREAVISO", xb::Value(values.days_warning));
}

// The lock call works on the selected area, so this one is selected for the call while the guard
// holds the caller's selection.
bool LockGroupRecord(xb::WorkArea& area) {
  xb::AreaGuard keep;
  xb::Areas().Select(area.number());
  return base::LNETRECLOCK(1);
}

}  // namespace

std::optional<GroupCodeRefusal> RefuseGroupCode(xb::WorkArea& groups, std::string_view code) {
  const std::string trimmed = xb::AllTrim(code);
  if (trimmed.size() != 3) return GroupCodeRefusal::kNotThreeCharacters;
  // The seek moves the table, so the caller's record is noted here and restored before answering.
  // Order 1 stays active afterwards.
  const uint32_t recno = groups.RecNo();
  xb::OrderSetFocus(groups, 1);
  // Sought in upper case because AddGroup stores codes that way: " ab1 " is refused when "AB1"
  // exists.
  const bool exists = groups.Seek(xb::Value(xb::Upper(trimmed)));
  groups.GoTo(recno);
  if (exists) return GroupCodeRefusal::kExists;
  return std::nullopt;
}

GroupValues ReadGroupValues(xb::WorkArea& groups) {
  return {xb::AllTrim(FieldText(groups, "CODIGO")), xb::RTrim(FieldText(groups, "DESCRIPC")),
          FieldFlag(groups, "CADUCAPAS"), static_cast<int>(FieldNumber(groups, "DIASVIGEN")),
          static_cast<int>(FieldNumber(groups, "PREAVISO"))};
}

bool AddGroup(xb::WorkArea& groups, const GroupValues& values) {
  xb::AreaGuard keep;
  xb::Areas().Select(groups.number());
  if (!base::LNETRECADD(1)) return false;
  FieldPut(groups, "CODIGO", xb::Value(xb::Upper(xb::AllTrim(values.code))));
  FieldPut(groups, "DESCRIPC", xb::Value(values.description));
  for (const char* field : kGroupRecordsStrings) {
    // A new group starts with 255 characters '0' in each of the four strings instead of blanks.
    FieldPut(groups, field, xb::Value(std::string(255, '0')));
  }
  PutGroupExpiry(groups, values);
  groups.Commit();
  groups.Unlock(groups.RecNo());
  return true;
}

bool ModifyGroup(xb::WorkArea& groups, const GroupValues& values) {
  if (!LockGroupRecord(groups)) return false;
  FieldPut(groups, "DESCRIPC", xb::Value(values.description));
  // The administrators' group keeps its stored expiry settings whatever was passed in; only its
  // description changes, and the answer is still true.
  if (!IsAdministratorsGroup(FieldText(groups, "CODIGO"))) {
    PutGroupExpiry(groups, values);
  }
  groups.Commit();
  groups.Unlock(groups.RecNo());
  return true;
}

std::optional<GroupDeletionRefusal> RefuseGroupDeletion(xb::WorkArea& users,
                                                        std::string_view group) {
  const std::string code = xb::Upper(xb::AllTrim(group));
  // Comes before the scan, so this group is refused even when it has no members.
  if (code == kAdministratorsGroup) return GroupDeletionRefusal::kAdministrators;
  const base::KeptPosition kept(users);
  xb::OrderSetFocus(users, 0);
  for (users.GoTop(); !users.Eof(); users.Skip(1)) {
    if (!users.Deleted() && xb::Upper(xb::AllTrim(FieldText(users, "GRUPO"))) == code) {
      return GroupDeletionRefusal::kHasMembers;
    }
  }
  return std::nullopt;
}

std::pair<std::string, std::string> RefusalMessage(GroupDeletionRefusal refusal) {
  if (refusal == GroupDeletionRefusal::kAdministrators) {
    return {"El grupo Administradores no puede eliminarse", "Atención"};
  }
  return {
      "No es posible eliminar este grupo de usuarios.\n\rExisten usuarios asignados a este grupo",
      "Atención"};
}

int CarryGroupToMembers(xb::WorkArea& users, xb::WorkArea& groups, const GroupCarry& carry) {
  const std::string code = xb::Upper(xb::AllTrim(FieldText(groups, "CODIGO")));
  // A blank code would match the users who have no group and overwrite their settings.
  if (code.empty()) return 0;
  std::vector<std::pair<const char*, xb::Value>> fields;
  if (carry.everything) {
    // The group's values are read once, before the walk, so every member written gets the same
    // ones.
    for (const char* field : kGroupRecordsStrings)
      fields.emplace_back(field, FieldValue(groups, field));
    for (const char* field : {"CADUCAPAS", "DIASVIGEN", "PREAVISO"}) {
      fields.emplace_back(field, FieldValue(groups, field));
    }
  } else {
    // Sets are numbered from 1 to 4 and the array from 0, so set 3 takes ACCESOS3 at index 2. A
    // number outside the range counts as set 1.
    const int set =
        carry.permission_set >= 1 && carry.permission_set <= 4 ? carry.permission_set : 1;
    const char* field = kGroupRecordsStrings[static_cast<size_t>(set - 1)];
    fields.emplace_back(field, FieldValue(groups, field));
  }
  const base::KeptPosition kept(users);
  xb::OrderSetFocus(users, 0);
  int written = 0;
  for (users.GoTop(); !users.Eof(); users.Skip(1)) {
    if (users.Deleted() || xb::Upper(xb::AllTrim(FieldText(users, "GRUPO"))) != code) continue;
    // A member whose record is locked elsewhere is passed over and keeps the old settings, so the
    // count can be lower than the number of members.
    if (!users.RLock(users.RecNo(), true)) continue;
    for (const auto& [name, value] : fields) FieldPut(users, name, value);
    users.Commit();
    users.Unlock(users.RecNo());
    ++written;
  }
  return written;
}

}  // namespace users
