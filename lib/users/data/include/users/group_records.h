// The groups of users (GrpUser of the start folder): adding, changing, the refusals of deleting
// one, and carrying a group's rights and expiry settings to its members in the users table.
// Areas as the users window holds them: GrpUser in order 1, Usuarios in any order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace xb {
class WorkArea;
}

namespace users {

struct GroupValues {
  std::string code;
  std::string description;
  bool password_expires = false;
  int days_valid = 0;
  int days_warning = 0;
};

// Why a code cannot be a new group's: not three characters (blanks count as none), or taken.
enum class GroupCodeRefusal { kNotThreeCharacters, kExists };
std::optional<GroupCodeRefusal> RefuseGroupCode(xb::WorkArea& groups, std::string_view code);

// The current group record's values.
GroupValues ReadGroupValues(xb::WorkArea& groups);
// Appends the group (code in upper case) with 255 "0" in each permission string; false when not
// appended.
bool AddGroup(xb::WorkArea& groups, const GroupValues& values);
// Writes description and expiry settings into the current group (locked within 1 second); the
// administrators' group keeps its expiry settings. False when not locked.
bool ModifyGroup(xb::WorkArea& groups, const GroupValues& values);

// Why a group cannot be deleted: the administrators' group, or one that users (not deleted)
// belong to.
enum class GroupDeletionRefusal { kAdministrators, kHasMembers };
std::optional<GroupDeletionRefusal> RefuseGroupDeletion(xb::WorkArea& users,
                                                        std::string_view group);
// The refusal's text and title.
std::pair<std::string, std::string> RefusalMessage(GroupDeletionRefusal refusal);

// What is carried from the current group into its members: the four permission strings with the
// expiry settings (a changed group), or the one permission string of a set (a changed map).
struct GroupCarry {
  bool everything = true;
  int permission_set = 1;  // 1 to 4, when not everything
};
// Writes the group's values into every user of the group (each record locked; one that cannot
// be locked is left as it was). The number of users written. The users' position is kept.
int CarryGroupToMembers(xb::WorkArea& users, xb::WorkArea& groups, const GroupCarry& carry);

}  // namespace users
