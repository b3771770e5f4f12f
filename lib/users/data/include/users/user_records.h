// The users window's writes to the users table of the start folder: the user codes, adding and
// changing a user, the refusals of deleting one with the files that go with a user, the release,
// the access map tables, the end-of-window backup and the flags the desktop and web links read.
// The functions that take work areas expect the window's view: Usuarios in order 1 (code),
// GrpUser in order 1 (code).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/registry_fwd.h"

namespace xb {
class WorkArea;
}

namespace users {

inline constexpr std::string_view kUserCodeAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view kSupervisorCode = "00";
inline constexpr std::string_view kAdministratorsGroup = "000";

// The code after `highest`: its second character is the next of the alphabet; after "Z" the
// first one is and the second becomes "0"; "ZZ" stays. A code that is not two characters of the
// alphabet (an empty table) gives "00".
std::string NextUserCode(std::string_view highest);
// CNEWCODIGO: the code after the last one in code order.
std::string CNEWCODIGO(xb::WorkArea& users);
// Whether the code is two characters of the alphabet and no user has it.
bool IsFreeUserCode(xb::WorkArea& users, std::string_view code);
// LNOUSER: IsFreeUserCode, saying "Código de usuario no válido o ya existe" when not.
bool LNOUSER(xb::WorkArea& users, std::string_view code);

// The values of the user dialog. The password and the answer are given only when the dialog
// defined new ones (plain); nullopt keeps the stored ones (an added user without a password is
// stored with none).
struct UserValues {
  std::string code;
  std::string name;
  std::optional<std::string> password;
  std::string group;
  int state = 1;  // 1 enabled, 2 disabled
  bool change_password = true;
  bool password_expires = false;
  int days_valid = 0;
  int days_warning = 0;
  std::string question;
  std::optional<std::string> answer;
  // LVERESCQEL, LPERESCQEL, LEXCLIENT, LQELBRESP, LQELBSUGE
  std::array<bool, 5> flags{true, true, true, true, true};
};

// The values of the current user record (nullopt password and answer: the stored ones stay).
UserValues ReadUserValues(xb::WorkArea& users);

// SAVUSER mode 1: appends the user (scrambled password and answer, LLOGO true, the group's
// code and four permission strings when the group exists, else a blank group and four strings of
// 255 "0"), today's date, TRY 3 when enabled else 0, LOOK2010 false. False when the code is not
// a free one, the key is missing or the record could not be appended (nothing written).
bool AddUser(xb::WorkArea& users, xb::WorkArea& groups, const UserValues& values);
// SAVUSER mode 2 over the current record (locked within 1 second): when an existing group
// differs from the stored one, `keep_current` is asked: no takes the group's permission string
// of `permission_set` (1 to 4) and its expiry settings, yes keeps the stored expiry settings.
// False when the key is missing or the record could not be locked (nothing written).
bool ModifyUser(xb::WorkArea& users, xb::WorkArea& groups, const UserValues& values,
                int permission_set, const std::function<bool()>& keep_current);

// LHEREDA's values: what a group gives the user dialog's expiry controls. With `forced` (the
// expiry box just ticked) the days only, 30 and 7 for a group that does not exist; otherwise,
// when the group differs from `last_seen` and exists, its expiry flag and days. nullopt: nothing
// changes.
struct InheritedExpiry {
  std::optional<bool> password_expires;  // not given when forced
  int days_valid = 0;
  int days_warning = 0;
};
std::optional<InheritedExpiry> InheritExpiry(xb::WorkArea& groups, std::string_view group,
                                             std::string_view last_seen, bool forced);

// LKEYPUSHUSER's seek: the typed text sought in order 1 (code) or 2 (name, upper case) of the
// users; found leaves the users there, not found puts them back where they were.
bool SeekUserTyped(xb::WorkArea& users, int order, std::string_view typed);

// Why a user cannot be deleted by the acting user; nullopt when it may be.
enum class UserDeletionRefusal { kActiveUser, kSupervisor };
std::optional<UserDeletionRefusal> RefuseUserDeletion(std::string_view acting,
                                                      std::string_view user);
// The refusal's text and title.
std::pair<std::string, std::string> RefusalMessage(UserDeletionRefusal refusal);
// Erases the user's files of the start folder: printer and window tables, layout tables, map
// tables (DELMAPAS).
void EraseUserFiles(std::string_view user);
// DELMAPAS: erases MapaCF<user> and MapaCV<user> with their index files and MapnCF<user>.
void DELMAPAS(std::string_view user);
// NTXMAPAS: re-indexes the logged-in user's map tables (unique tags "Cod" and "Nombre" of
// MapaCF, the tag "Cod" of MapaCV), each opened exclusively waiting; a missing table is left.
// False when a table could not be opened or indexed.
bool NTXMAPAS();

// Whether the group is "000".
bool IsAdministratorsGroup(std::string_view group);
// LISADMIN: the user's group (looked up in the users area; order kept) is "000".
bool LISADMIN(xb::WorkArea& users, std::string_view user);
// GETFREE over the users window: the current user released (ReleaseUser) when the acting user
// is an administrator and not that user. False when refused.
bool ReleaseOtherUser(xb::WorkArea& users, std::string_view acting);

// SAVECONFIG: appends the user's record to the config area (in use; nothing otherwise) and
// leaves it current; DELCONFIG: deletes the user's record there (sought in order 1, locked).
// False when nothing was written.
bool SAVECONFIG(xb::WorkArea& config, std::string_view user);
bool DELCONFIG(xb::WorkArea& config, std::string_view user);

// COPIAFINUSUARIOS: Usuarios.dbf to Usuarios.seg and Usuarios.cdx to Usuarios.sgx, replaced.
bool COPIAFINUSUARIOS();

// The flags of a user (the current user by default) read from Usuarios of the start folder
// (shared, 3 seconds, alias "_Usuarios"); false when missing, not opened or no such user.
bool LPUEDEVERESCRITORIOQELB(std::optional<std::string> user = {});
bool LPUEDEPERSONALIZARESCRITORIOQELB(std::optional<std::string> user = {});
bool LPUEDEEXCLUSIVOCLIENTES(std::optional<std::string> user = {});
bool LPUEDEQELBRESPONDE(std::optional<std::string> user = {});
bool LPUEDEQELBSUGERENCIAS(std::optional<std::string> user = {});

void RegisterUserRecordsFunctions(xb::FunctionRegistry& registry);

}  // namespace users
